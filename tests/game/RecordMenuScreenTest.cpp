// The records screen as a player sees it: it passes the screen check in all nine languages at the
// top, the middle and the bottom of its list, over a game in progress with a crew member. With
// HALVORA_SCREENSHOT_DIR set, each is kept there as records-<place>-<language>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "ui/guide/RecordMenuController.h"
#include "ui/kit/ScreenCheck.h"

namespace {
using zuGame::GRPlaylog;
using zuGame::RecordMenuController;
using zuGame::kit::ScreenCheck;

class RecordMenuScreenTest : public MainTabFixture {
protected:
    void TearDown() override {
        renderer = nullptr;
        MainTabFixture::TearDown();
    }
    void Keep(const std::string& end) {
        KeepPictures(*offscreen, PictureFolder(scratch.path()), "records-" + end, 1);
    }
    void Check(engine::GameObject& root, const std::vector<ScreenCheck::Reference>& references) {
        const auto faults = ScreenCheck::Run(root, references);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }

    ScratchDir scratch;
    engine::SdlRenderer* offscreen = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(RecordMenuScreenTest, TheListsTopMiddleAndBottomPassTheCheckInEveryLanguage) {
    auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(made, nullptr);
    offscreen = made.get();
    // Long records: many days of play and counts in the big-number range.
    Start([] {
        GRPlaylog::playGameTime(engine::TimeSpan::FromDays(123) + engine::TimeSpan::FromMinutes(59));
        GRPlaylog::maxCaptainLevel(9999);
        GRPlaylog::maxCrewLevel(9999);
        GRPlaylog::maxStageNo(99999);
        GRPlaylog::collectMineralNum(987.65e45);
        GRPlaylog::collectCircuitNum(123.45e12);
        GRPlaylog::enemyDeadNum(2000000000);
        zuGame::GRInventory::SetMineral(1e12);
        zuGame::GRCrew::BuildCrew();
    });
    engine->SetRenderer(std::move(made));
    RunSeconds(0.5f);

    // The record button stands in the strip over an open page.
    Open("FooterCaptain");
    Tap("RecordButton");
    RunSeconds(0.4f);
    RecordMenuController* menu = RecordMenuController::instance();
    ASSERT_TRUE(RecordMenuController::IsShow());
    std::vector<ScreenCheck::Reference> references = {
        {"m_content", bool(menu->m_content)}, {"m_tfShowScaleAnimation", bool(menu->m_tfShowScaleAnimation)}};
    for (std::size_t i = 0; i < menu->m_prefabItem.size(); ++i)
        references.push_back({"m_prefabItem[" + std::to_string(i) + "]", bool(menu->m_prefabItem[i])});
    EXPECT_EQ(menu->m_prefabItem.size(), static_cast<std::size_t>(RecordMenuController::kPrefabNum));
    Check(*menu->gameObject(), references);
    Keep("top");

    // The captain's and the crew's groups, with the crew member's icons.
    auto* content = menu->rtfContent();
    Drag("RecordList", 700);
    EXPECT_GT(content->anchoredPosition().y, 0);
    Check(*menu->gameObject(), references);
    Keep("middle");

    // Down to the last group.
    Drag("RecordList", 3000);
    EXPECT_GT(content->anchoredPosition().y, 0);
    Check(*menu->gameObject(), references);
    Keep("bottom");
}

}  // namespace
