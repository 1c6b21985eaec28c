// The reward buttons as a player sees them on their pages: offered and cooling down, each page's
// overlay passes the screen check in all nine languages, and the button stands clear of the strip's
// other controls and of the HUD above the panel. With HALVORA_SCREENSHOT_DIR set, each page is kept
// there as reward-<page>-<ready|cooling>-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RewardButtonFixture.h"
#include "ScratchDir.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "rules/GROption.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::kit::ScreenCheck;
using State = zuSystem::zuButton2::State;

struct Page {
    const RewardMember* member;
    const char* overlay;
    const char* name;
};

class RewardButtonScreenTest : public RewardButtonFixture {
protected:
    static engine::Rect RectOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    static bool Apart(const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    }
    void Check(const Page& page) {
        zuGame::UIRewardButton* button = Reward(*page.member);
        std::vector<ScreenCheck::Reference> references = {{"m_tlRemainTime", bool(button->m_tlRemainTime)},
                                                          {"m_tlCaption", bool(button->m_tlCaption)}};
        if (page.member == &kHyperCoreReward) references.push_back({"m_subIcon", bool(button->m_subIcon)});
        const auto faults = ScreenCheck::Run(*Find(page.overlay), references);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }
    void Pictures(const std::filesystem::path& dir, const Page& page, const char* state) {
        KeepPictures(*offscreen, dir, std::string("reward-") + page.name + "-" + state, 2);
    }

    engine::SdlRenderer* offscreen = nullptr;
};

TEST_F(RewardButtonScreenTest, EachPagesButtonPassesTheCheckOfferedAndCoolingAndKeepsClear) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    offscreen = renderer.get();
    StartOffering();
    engine->SetRenderer(std::move(renderer));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    ScratchDir scratch;
    const std::filesystem::path dir = PictureFolder(scratch.path());

    for (const Page page :
         {Page{&kCrewReward, "OverlayCrew", "crew"}, Page{&kModuleReward, "OverlayModule", "module"},
          Page{&kHyperCoreReward, "OverlayHyperCore", "hypercore"},
          Page{&kPerkReward, "OverlayCapsule", "capsule"}}) {
        SCOPED_TRACE(page.name);
        Open(page.member->footer);
        ASSERT_EQ(Reward(*page.member)->state(), State::ON);
        EXPECT_TRUE(Reward(*page.member)->m_tlCaption->enabled());
        Check(page);
        const engine::Rect mine = RectOf(page.member->name);
        for (const char* other : {"Counter", "ComboFeverInfo", "EnemyProgress", "MissionButton",
                                  "ColorChangeButton", "CaptainCommand", "EnergyInfo"})
            EXPECT_TRUE(Apart(mine, RectOf(other))) << "the button lies over " << other;
        const char* corner = page.member == &kModuleReward ? "LoupeButton" : "LevelNumsButton";
        EXPECT_TRUE(Apart(mine, RectOf(corner))) << "the button lies over " << corner;
        Pictures(dir, page, "ready");

        TapReward(*page.member);
        TapOk();
        ASSERT_EQ(Reward(*page.member)->state(), State::DISABLE);
        ASSERT_NE(RemainText(*page.member), "");
        EXPECT_FALSE(Reward(*page.member)->m_tlCaption->enabled())
            << "the time left takes the caption's place";
        Check(page);
        Pictures(dir, page, "cooling");
    }
}

// The capsule button's reward dialog names the drawn capsule's three-minute effect in the player's
// language; kept as reward-capsule-dialog-<language>.png.
TEST_F(RewardButtonScreenTest, TheCapsuleTrialDialogNamesTheEffectInThePlayersLanguage) {
    struct Language {
        zuSystem::LanguageCode code;
        const char* effect;
    };
    for (const Language language : {Language{zuSystem::LanguageCode::en, "for 3\u00a0min"},
                                    Language{zuSystem::LanguageCode::ja, "3分間"}}) {
        SCOPED_TRACE(zuSystem::LanguageCodeName(language.code));
        auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(renderer, nullptr);
        offscreen = renderer.get();
        StartOffering([&] { zuGame::GROption::SetLanguage(language.code); });
        engine->SetRenderer(std::move(renderer));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
        ScratchDir scratch;
        const std::filesystem::path dir = PictureFolder(scratch.path());
        Open(kPerkReward.footer);
        TapReward(kPerkReward);
        RunSeconds(1);
        ASSERT_EQ(DialogKey(), "TL_DIALOG_PERK_REWARD_TEXT_001");
        const std::string text =
            zuGame::DialogMenuController::instance()->m_imageData.tlMain->glyphText()->text();
        EXPECT_NE(text.find(language.effect), std::string::npos) << text;
        const std::string file = std::string("reward-capsule-dialog-") +
                                 std::string(zuSystem::LanguageCodeName(language.code)) + ".png";
        EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
        TearDown();
        SetUp();
    }
}

}  // namespace
