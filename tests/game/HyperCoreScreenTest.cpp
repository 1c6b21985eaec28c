// The hyper core page, menu and scrap panel as a player sees them over a game in progress: each
// passes the screen check in all nine languages, and the page's list scrolls. With
// HALVORA_SCREENSHOT_DIR set, each is kept there as hypercore-<screen>-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/HyperCoreMenuController.h"

namespace {
using zuGame::GRHyperCore;
using zuGame::HyperCoreMenuController;
using zuGame::kit::ScreenCheck;

class HyperCoreScreenTest : public MainTabFixture {
protected:
    void TearDown() override {
        renderer = nullptr;
        MainTabFixture::TearDown();
    }
    // Every core but one, at assorted levels, and enough batteries to scrap.
    void StartInProgress() {
        Start([] {
            zuGame::GRInventory::SetCircuit(1e12);
            for (int i = 0; i < GRHyperCore::kHyperCoreNum - 1; ++i) GRHyperCore::BuildHyperCore();
            int n = 0;
            for (zuGame::HyperCoreTypeDef type : GRHyperCore::haveHyperCoreList())
                GRHyperCore::HyperCoreLevelUp(type, 3 * (n++ % 5));
            GRHyperCore::discountHyperCore(false);
            zuGame::GRInventory::SetCircuit(4.2e4);
            zuGame::GRInventory::SetBattery(500);
        });
    }
    void Keep(const std::string& screen) {
        const std::filesystem::path dir = PictureFolder(scratch.path());
        KeepPictures(*offscreen, dir, "hypercore-" + screen, 1);
    }
    static std::vector<ScreenCheck::Reference> References(const HyperCoreMenuController& m) {
        return {{"m_canvasMain", bool(m.m_canvasMain)},
                {"m_canvasResolve", bool(m.m_canvasResolve)},
                {"m_canvasNextLevel", bool(m.m_canvasNextLevel)},
                {"m_canvasMaxLevel", bool(m.m_canvasMaxLevel)},
                {"m_coreInfo.tlEffect1", bool(m.m_coreInfo.tlEffect1)},
                {"m_coreInfo.tlEffectValue1", bool(m.m_coreInfo.tlEffectValue1)},
                {"m_coreInfo.tlEffectValue2", bool(m.m_coreInfo.tlEffectValue2)},
                {"m_coreNextInfo.tlEffect1", bool(m.m_coreNextInfo.tlEffect1)},
                {"m_coreNextInfo.tlEffectValue1", bool(m.m_coreNextInfo.tlEffectValue1)},
                {"m_coreNextInfo.tlEffectValue2", bool(m.m_coreNextInfo.tlEffectValue2)},
                {"m_tlCoreName", bool(m.m_tlCoreName)},
                {"m_tlCoreLevelValue", bool(m.m_tlCoreLevelValue)},
                {"m_imageIcon", bool(m.m_imageIcon)},
                {"m_tlResolveInfo", bool(m.m_tlResolveInfo)},
                {"m_tlDoResolve", bool(m.m_tlDoResolve)},
                {"m_tlResolveBatteryNum", bool(m.m_tlResolveBatteryNum)},
                {"m_tlResolveCircuitNum", bool(m.m_tlResolveCircuitNum)},
                {"m_btnResolve", bool(m.m_btnResolve)},
                {"m_tfShowScaleAnimation", bool(m.m_tfShowScaleAnimation)}};
    }
    void Check(engine::GameObject& root, const std::vector<ScreenCheck::Reference>& references = {}) {
        const auto faults = ScreenCheck::Run(root, references);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }

    ScratchDir scratch;
    engine::SdlRenderer* offscreen = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(HyperCoreScreenTest, PageMenuAndScrapPanelPassTheCheckInEveryLanguage) {
    auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(made, nullptr);
    offscreen = made.get();
    const LogCapture log;
    StartInProgress();
    engine->SetRenderer(std::move(made));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    Open("FooterHyperCore");
    // The bars are laid out from their templates without a fault.
    for (const std::string& message : log.messages(engine::LogLevel::Error))
        EXPECT_FALSE(message.starts_with("layout")) << message;
    auto* page = engine::FindObjectOfType<zuGame::UITabMainHyperCore>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->barDataList().size(), 19u);
    const std::vector<ScreenCheck::Reference> pageReferences = {
        {"m_content", bool(page->m_content)},
        {"prefabHyperCoreBar", bool(page->prefabHyperCoreBar)},
        {"prefabHyperCoreBuildBar", bool(page->prefabHyperCoreBuildBar)},
        {"m_scrollRect", bool(page->m_scrollRect)}};
    Check(*Find("CanvasMainTabBase"), pageReferences);
    Keep("page");

    // The list scrolls: a drag upward brings the lower bars and the build bar into view.
    auto* content = page->m_content->GetComponent<engine::RectTransform>();
    const float top = content->anchoredPosition().y;
    Drag("PageHyperCoreList", 2400);
    EXPECT_NE(content->anchoredPosition().y, top);
    Keep("page-scrolled");
    // The last core is built from the bottom of the list, and the build bar goes.
    Tap("HyperCoreBuild");
    ASSERT_EQ(page->barDataList().size(), 20u);
    EXPECT_FALSE(page->barBuild()->gameObject()->activeSelf());
    Check(*Find("CanvasMainTabBase"), pageReferences);
    Drag("PageHyperCoreList", -2400);
    EXPECT_NEAR(content->anchoredPosition().y, top, 0.5f);

    // The menu of the first core (no maximum or not at it), and one at its maximum.
    const zuGame::HyperCoreTypeDef first = GRHyperCore::haveHyperCoreList()[0];
    Tap(zuGame::GamedataManager::GDHyperCore()->GetData(first)->name);
    RunSeconds(0.4f);
    HyperCoreMenuController* menu = HyperCoreMenuController::instance();
    ASSERT_TRUE(HyperCoreMenuController::IsShow());
    Check(*menu->gameObject(), References(*menu));
    Keep("menu");
    // Every core's texts fit the menu.
    Tap("HyperCoreCloseButton");
    for (const zuGame::HyperCoreTypeDef type : GRHyperCore::haveHyperCoreList()) {
        SCOPED_TRACE(static_cast<int>(type));
        HyperCoreMenuController::Show(type);
        RunSeconds(0.4f);
        Check(*menu->gameObject(), References(*menu));
        HyperCoreMenuController::Hide();
    }
    // At the maximum, the note instead of the next level.
    GRHyperCore::HyperCoreLevelUp(zuGame::HyperCoreTypeDef::HyperCore_001, 100);
    HyperCoreMenuController::Show(zuGame::HyperCoreTypeDef::HyperCore_001);
    RunSeconds(0.4f);
    ASSERT_TRUE(menu->m_canvasMaxLevel->enabled());
    Keep("menu-max");
    HyperCoreMenuController::Hide();
    Tap(zuGame::GamedataManager::GDHyperCore()->GetData(first)->name);
    RunSeconds(0.4f);

    Tap("HyperCoreScrapButton");
    ASSERT_TRUE(menu->resolveShown());
    Check(*menu->gameObject(), References(*menu));
    Keep("scrap");
    // Refused: the red note and the grey caption.
    zuGame::GRInventory::SetBattery(0);
    Tap("HyperCoreScrapCloseButton");
    Tap("HyperCoreScrapButton");
    Check(*menu->gameObject(), References(*menu));
    Keep("scrap-refused");
}

}  // namespace
