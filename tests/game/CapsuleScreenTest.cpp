// The capsule page and the boost indicators as a player sees them in a game in progress: the page,
// with some perks held and one running, passes the screen check in all nine languages and its list
// scrolls to its last bar; the indicators of every kind fit between the HUD's pieces and the UFO's
// band; a buy the batteries do not cover is drawn apart from one they cover. With
// HALVORA_SCREENSHOT_DIR set, the pictures are kept there as capsule-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CapsuleFixture.h"
#include "ScratchDir.h"
#include "ScreenPixels.h"
#include "engine/core/Camera.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPerk.h"
#include "stage/UFO.h"
#include "stage/UFOManager.h"
#include "ui/kit/ScreenCheck.h"

namespace {
using zuGame::CaptainCommandDef;
using zuGame::GRCaptain;
using zuGame::GRPerk;
using zuGame::kit::ScreenCheck;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class CapsuleScreenTest : public CapsuleFixture {
protected:
    void SetUp() override {
        CapsuleFixture::SetUp();
        auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
        ASSERT_NE(renderer, nullptr);
        offscreen = renderer.get();
        pending = std::move(renderer);
        dir = PictureFolder(scratch.path());
    }
    // Three crew members, some perks held, one power capsule and one command running.
    void StartInProgress() {
        Start([] {
            zuGame::GRInventory::SetMineral(1e12);
            GRCaptain::CaptainLevelUp(39);
            for (int i = 0; i < 3; ++i) zuGame::GRCrew::BuildCrew();
            zuGame::GRInventory::SetMineral(2.5e6);
            zuGame::GRInventory::SetBattery(120);
            GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_Inspiration, 1);
            GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Inspiration);
            GRPerk::AddPerk(Perk::Perk_RecoveryEnergy, 1);
            GRPerk::AddPerk(Perk::Perk_DoubleDamage_10, 1);
            GRPerk::UsePerk(Perk::Perk_DoubleDamage_10);
            GRPerk::AddPerk(Perk::Perk_DoubleDamage_30, 2);
            GRPerk::AddPerk(Perk::Perk_HalfEnemyNum_60, 3);
        });
        engine->SetRenderer(std::move(pending));
        // Only the last frame of each stretch is rendered, the one a picture is kept from.
        engine->SetRenderEveryFrame(false);
    }
    void Picture(const std::string& name) { KeepPictures(*offscreen, dir, "capsule-" + name, 0); }
    static engine::Rect ScreenRect(const std::string& name) {
        engine::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    // Where a UFO may stand: its box around every stop of its band.
    static engine::Rect UfoBand() {
        auto ufo = engine::Resources::Load<engine::ObjectTemplate>(zuGame::UFOManager::s_prefabNameUFO);
        engine::GameObject* go = engine::Engine::Current().Instantiate(*ufo, nullptr, false);
        const zuGame::UFO* range = go->GetComponent<zuGame::UFO>();
        const engine::Vector2 size = go->GetComponent<engine::BoxCollider2D>()->size();
        engine::Vector3 low, high;
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMin, low);
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(range->m_viewportMoveRangeMax, high);
        engine::Destroy(go);
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 a = camera->WorldToScreenPoint({low.x - size.x / 2, low.y - size.y / 2, 0});
        const engine::Vector3 b = camera->WorldToScreenPoint({high.x + size.x / 2, high.y + size.y / 2, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    engine::SdlRenderer* offscreen = nullptr;
    std::unique_ptr<engine::Renderer> pending;
    ScratchDir scratch;
    std::filesystem::path dir;
};

TEST_F(CapsuleScreenTest, ThePagePassesTheCheckInEveryLanguageAndItsListScrollsToTheLastBar) {
    StartInProgress();
    Open("FooterCapsule");
    const zuGame::UITabMainPerk* page = Page();
    ASSERT_NE(page, nullptr);
    const auto faults = ScreenCheck::Run(*Find("CanvasMainTabBase"),
                                         {{"prefabCapsuleBarItem", bool(page->prefabCapsuleBarItem)},
                                          {"m_content", bool(page->m_content)},
                                          {"m_spriteDisableDefault", bool(page->m_spriteDisableDefault)},
                                          {"m_spriteDisableHave", bool(page->m_spriteDisableHave)},
                                          {"m_spriteOnDefault", bool(page->m_spriteOnDefault)},
                                          {"m_spriteOnHave", bool(page->m_spriteOnHave)}});
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    Picture("page");

    // The last bar lies below the list until the list is dragged up.
    const Perk last = Perk::Perk_HalfEnemyNum_60;
    const engine::Rect list = ScreenRect("PageCapsuleList");
    const auto inList = [&] {
        const engine::Rect bar = ScreenRect(ButtonOf(last));
        return bar.y >= list.y && bar.y + bar.height <= list.y + list.height;
    };
    EXPECT_FALSE(inList());
    for (int i = 0; i < 12 && !inList(); ++i) Drag("PageCapsuleList", 300);
    ASSERT_TRUE(inList());
    Tap(ButtonOf(last));
    EXPECT_EQ(GRPerk::GetPerkRemain(last), 2);
    EXPECT_TRUE(IndicatorShown(Buff::ENEMY_NUM));
    Picture("page-scrolled");
}

TEST_F(CapsuleScreenTest, TheIndicatorsOfEveryKindFitBetweenTheHudAndTheUfoBand) {
    StartInProgress();
    // The fever gauge shows itself with a fever under way; its place is what matters here.
    Find("CanvasComboFever")->GetComponent<engine::Canvas>()->SetEnabled(true);
    using zuGame::GameBuffManager;
    for (int kind = 0; kind < GameBuffManager::kBuffNum; ++kind) {
        const auto buff = static_cast<Buff>(kind);
        if (!IndicatorShown(buff)) GameBuffManager::EnableBuff(buff, false);
    }
    RunFrames(2);
    std::vector<std::pair<std::string, engine::Rect>> keepClear = {{"the UFO's band", UfoBand()}};
    for (const char* name : {"EnergyInfo", "MineralCounter", "BatteryCounter", "DpsInfo", "MissionButton",
                             "ColorChangeButton", "ComboFeverInfo", "EnemyProgress", "CaptainCommand"})
        keepClear.emplace_back(name, ScreenRect(name));
    const engine::Rect screen{0, 0, 750, 1334};
    for (int kind = 0; kind < GameBuffManager::kBuffNum; ++kind) {
        const engine::GameObject* indicator = GameBuffManager::instance()->indicator(static_cast<Buff>(kind));
        ASSERT_TRUE(indicator && indicator->activeInHierarchy()) << kind;
        const engine::Rect r = indicator->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(r.x >= screen.x && r.x + r.width <= screen.width && r.y >= 0 &&
                    r.y + r.height <= screen.height)
            << indicator->name() << " leaves the screen";
        for (const auto& [name, area] : keepClear)
            EXPECT_FALSE(Overlap(r, area)) << indicator->name() << " covers " << name;
    }
    const auto faults = ScreenCheck::Run(*Find("CanvasBuff"));
    EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    Picture("battle-all");
}

TEST_F(CapsuleScreenTest, TheBattleShowsTheRunningBoostsIndicators) {
    StartInProgress();
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_CRITICAL));
    EXPECT_FALSE(IndicatorShown(Buff::ENEMY_NUM));
    Picture("battle");
    // A boost starting plays its appear effect on its indicator.
    zuGame::GameBuffManager::EnableBuff(Buff::ENEMY_NUM, true);
    RunFrames(3);
    Picture("battle-starting");
}

// Two offers drawn side by side in one frame, 20 and 30 batteries, with 29 and with 30 batteries:
// the refused one shows the disabled sprite with a grey caption and price, plainly apart from the
// covered one, and once covered the two look alike but for their prices.
TEST_F(CapsuleScreenTest, ABuyTheBatteriesDoNotCoverIsDrawnApartFromOneTheyCover) {
    const Perk cheap = Perk::Perk_RecoveryEnergy;
    const Perk perk = Perk::Perk_DoubleDamage_10;
    Start([] { zuGame::GRInventory::SetBattery(29); });
    engine->SetRenderer(std::move(pending));
    Open("FooterCapsule");
    // The distance between the two buy buttons as drawn now.
    const auto apart = [&] {
        RunFrames(2);
        return screen_pixels::Distance(screen_pixels::Inside(*offscreen, ScreenRect(ButtonOf(cheap))),
                                       screen_pixels::Inside(*offscreen, ScreenRect(ButtonOf(perk))));
    };
    ASSERT_EQ(ActionState(cheap), zuSystem::zuButton2::State::OFF);
    ASSERT_EQ(ActionState(perk), zuSystem::zuButton2::State::DISABLE);
    const zuGame::kit::Theme& theme = zuGame::kit::Theme::Default();
    EXPECT_EQ(Text(perk, Slot::TEXT_ACTION)->color(), theme.refusedCaption);
    EXPECT_EQ(Text(perk, Slot::TEXT_AMOUNT)->color(), theme.refusedCaption);
    EXPECT_GT(apart(), 0.1f);
    Picture("buy-refused");

    zuGame::GRInventory::SetBattery(30);
    ASSERT_EQ(ActionState(perk), zuSystem::zuButton2::State::OFF);
    EXPECT_EQ(Text(perk, Slot::TEXT_ACTION)->color(), theme.caption.color);
    EXPECT_EQ(Text(perk, Slot::TEXT_AMOUNT)->color(), theme.price.color);
    EXPECT_LT(apart(), 0.03f);
    Picture("buy-covered");
}

}  // namespace
