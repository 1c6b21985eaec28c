// The captain command bar in the booted stage scene, reached by taps: a tap on an available
// command charges its energy once and starts its effect, the ring drains and refills and the button
// comes back when the cool-down ends; a tap the rules would refuse (not learned, running, cooling
// down, short of energy) changes nothing; unlocking shows the energy need at once with the unlock
// bonus; a warp locks every button; the three looks drawn tell apart; the screen check in every
// language.
#include <gtest/gtest.h>

#include <string>

#include "ScreenPixels.h"
#include "StageSceneFixture.h"
#include "data/CaptainCommandDef.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "ui/hud/CaptainCommandButton.h"
#include "ui/hud/UICaptainCommand.h"
#include "ui/kit/Icons.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/CaptainCommandMenuController.h"

namespace {

using zuGame::CaptainCommandButton;
using zuGame::CaptainCommandDef;
using zuGame::GRCaptain;
using State = zuSystem::zuButton2::State;

constexpr CaptainCommandDef kAttack = CaptainCommandDef::CaptainCmd_MotherShipAttack;
constexpr const char* kAttackButton = "CommandMotherShipAttack";

class CaptainCommandPanelTest : public StageSceneFixture {
protected:
    void SetUp() override {
        StageSceneFixture::SetUp();
        Boot();
        bar = engine::FindObjectOfType<zuGame::UICaptainCommand>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->commandButtons.size(), 7u);
    }
    CaptainCommandButton& Button(CaptainCommandDef type) {
        return *bar->commandButtons[static_cast<std::size_t>(type) - 1];
    }
    // Learns the command and fills the energy (the unlock bonus raises the maximum next frame). The
    // command lesson is taught already, so its dialog does not pause the game.
    void Learn(CaptainCommandDef type) {
        zuGame::GRPlaylog::doneGuideShipCommand(true);
        zuGame::GRInventory::SetMineral(1e9);
        GRCaptain::CaptainCommandLevellUp(type, 1);
        Step(2);
        GRCaptain::FullRecoveryEnergy();
        Step(2);
    }
    zuGame::CaptainCommandAccessor& Live(CaptainCommandDef type) {
        return *GRCaptain::GetCaptainCommandData(type);
    }

    zuGame::UICaptainCommand* bar = nullptr;
};

TEST_F(CaptainCommandPanelTest, ATapChargesTheEnergyOnceRunsTheEffectAndTheCoolDownAndComesBack) {
    Learn(kAttack);
    CaptainCommandButton& button = Button(kAttack);
    const int need = GRCaptain::CaptainCommandNeedEnergy(kAttack);
    ASSERT_GT(need, 0);
    EXPECT_EQ(button.m_textNeedEnergyValue->text(), std::to_string(need));
    ASSERT_EQ(button.state(), State::ON);
    ASSERT_TRUE(button.interactable());
    const float energy = GRCaptain::energy();
    const int uses = zuGame::GRPlaylog::useCaptainCommandNum();

    Tap(kAttackButton);
    // The regeneration gives a step now and then: compare without it.
    EXPECT_NEAR(GRCaptain::energy(), energy - static_cast<float>(need), 0.01f);
    EXPECT_EQ(zuGame::GRPlaylog::useCaptainCommandNum(), uses + 1);
    EXPECT_FALSE(button.interactable()) << "unavailable while it runs";
    EXPECT_EQ(button.m_textNeedEnergyValue->color(), CaptainCommandButton::s_colorTextOff);

    // The effect (1 s) passes; the cool-down refills the ring.
    Step(90);
    ASSERT_TRUE(Live(kAttack).executeCoolDown);
    const float cooldown = GRCaptain::CaptainCommandCoolDownTime(kAttack);
    EXPECT_NEAR(button.m_imageProgress->fillAmount(), 1 - Live(kAttack).remainCooldownTime / cooldown, 0.02f);
    Tap(kAttackButton);
    EXPECT_EQ(zuGame::GRPlaylog::useCaptainCommandNum(), uses + 1) << "no second run while cooling down";

    Step(static_cast<int>(cooldown) + 2, 1.0f);
    EXPECT_FALSE(Live(kAttack).executeCoolDown);
    EXPECT_EQ(button.m_imageProgress->fillAmount(), 1);
    EXPECT_TRUE(button.interactable());
    Tap(kAttackButton);
    EXPECT_EQ(zuGame::GRPlaylog::useCaptainCommandNum(), uses + 2);
}

// The button still looks available (its look follows energy changes, not the rules' other state),
// so each tap reaches the bar, which tests again and refuses.
TEST_F(CaptainCommandPanelTest, ATapTheRulesWouldRefuseChangesNothing) {
    struct Case {
        const char* reason;
        void (*make)(zuGame::CaptainCommandAccessor&);
    };
    const Case cases[] = {
        {"not learned", [](zuGame::CaptainCommandAccessor& c) { c.level = 0; }},
        {"running",
         [](zuGame::CaptainCommandAccessor& c) {
             c.executeCommand = true;
             c.remainEffectTime = 1000;
         }},
        {"cooling down",
         [](zuGame::CaptainCommandAccessor& c) {
             c.executeCoolDown = true;
             c.remainCooldownTime = 1000;
         }},
    };
    Learn(kAttack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        zuGame::CaptainCommandAccessor& live = Live(kAttack);
        const zuGame::CaptainCommandAccessor before = live;
        c.make(live);
        const zuGame::CaptainCommandAccessor made = live;
        ASSERT_TRUE(Button(kAttack).interactable());
        const float energy = GRCaptain::energy();
        const int uses = zuGame::GRPlaylog::useCaptainCommandNum();
        Tap(kAttackButton);
        EXPECT_EQ(GRCaptain::energy(), energy);
        EXPECT_EQ(zuGame::GRPlaylog::useCaptainCommandNum(), uses);
        EXPECT_EQ(live.level, made.level);
        EXPECT_EQ(live.executeCommand, made.executeCommand);
        EXPECT_EQ(live.executeCoolDown, made.executeCoolDown);
        live = before;
        Button(kAttack).ChangeState_ON();
    }
    // Short of energy: the look turns unavailable with the energy, and a tap does nothing either.
    GRCaptain::energy(static_cast<float>(GRCaptain::CaptainCommandNeedEnergy(kAttack)) - 1);
    Step();
    EXPECT_FALSE(Button(kAttack).interactable());
    const float energy = GRCaptain::energy();
    const int uses = zuGame::GRPlaylog::useCaptainCommandNum();
    Tap(kAttackButton);
    EXPECT_EQ(zuGame::GRPlaylog::useCaptainCommandNum(), uses);
    EXPECT_GE(GRCaptain::energy(), energy);
    EXPECT_FALSE(Live(kAttack).executeCommand);
    EXPECT_GE(GRCaptain::energy(), 0);
}

TEST_F(CaptainCommandPanelTest, UnlockingShowsTheNeedAtOnceCountingTheBonusAndAWarpLocksEveryButton) {
    zuGame::GRInventory::SetMineral(1e9);
    Step();
    for (const auto& button : bar->commandButtons) EXPECT_EQ(button->state(), State::DISABLE);
    // Short of the need by 8 with an unlock bonus of 10: available at once, before the energy grows.
    const int need = GRCaptain::CaptainCommandNeedEnergy(kAttack, 1);
    GRCaptain::energy(static_cast<float>(need) - 8);
    Step();
    GRCaptain::CaptainCommandLevellUp(kAttack, 1);
    EXPECT_EQ(Button(kAttack).state(), State::ON);
    EXPECT_TRUE(Button(kAttack).interactable());
    EXPECT_TRUE(Button(kAttack).m_goSubParts->activeSelf());
    GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_FTL, 1);
    EXPECT_EQ(Button(CaptainCommandDef::CaptainCmd_FTL).state(), State::ON);

    zuGame::GameEvents::beginWarpEvent.Invoke();
    for (const auto& button : bar->commandButtons) {
        EXPECT_EQ(button->state(), State::DISABLE);
        EXPECT_EQ(button->commandLevel(), 0);
        EXPECT_FALSE(button->m_goSubParts->activeSelf());
    }
}

// Drawn: a command not learned shows the lock alone (no picture, ring or need), an unavailable one
// is greyed and an available one bright, each look plainly apart from the others; a warp locks the
// reset commands in the next frame drawn.
TEST_F(CaptainCommandPanelTest, TheThreeLooksAreDrawnApartAndAWarpShowsTheLockAtOnce) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(engine->screenWidth(), engine->screenHeight());
    ASSERT_NE(renderer, nullptr);
    const engine::SdlRenderer* offscreen = renderer.get();
    engine->SetRenderer(std::move(renderer));
    // Clear of the guide's pointer at the first tab.
    constexpr CaptainCommandDef kType = CaptainCommandDef::CaptainCmd_BusterCall;
    CaptainCommandButton& button = Button(kType);
    const auto drawn = [&] {
        Step(2, kFrame);
        return screen_pixels::Inside(*offscreen, button.GetComponent<engine::RectTransform>()->screenRect());
    };
    const auto lockedLook = [&] {
        EXPECT_EQ(button.state(), State::DISABLE);
        EXPECT_FALSE(button.interactable());
        EXPECT_EQ(button.btnImage()->sprite,
                  zuGame::kit::Icons::Get(zuGame::CaptainCommandMenuController::kLockIcon));
        EXPECT_FALSE(button.m_imageIcon->gameObject()->activeInHierarchy());
        EXPECT_FALSE(button.m_imageProgress->gameObject()->activeInHierarchy());
        EXPECT_FALSE(button.m_textNeedEnergyValue->gameObject()->activeInHierarchy());
    };
    lockedLook();
    const auto locked = drawn();
    ASSERT_FALSE(locked.empty());

    Learn(kType);
    ASSERT_EQ(button.state(), State::ON);
    ASSERT_TRUE(button.interactable());
    const auto available = drawn();
    GRCaptain::energy(static_cast<float>(GRCaptain::CaptainCommandNeedEnergy(kType)) - 1);
    Step();
    ASSERT_FALSE(button.interactable());
    EXPECT_TRUE(button.m_imageIcon->gameObject()->activeInHierarchy());
    EXPECT_EQ(button.m_imageIcon->color, CaptainCommandButton::s_colorBaseOff);
    const auto unavailable = drawn();
    EXPECT_GT(screen_pixels::Distance(locked, available), 0.1f);
    EXPECT_GT(screen_pixels::Distance(locked, unavailable), 0.1f);
    EXPECT_GT(screen_pixels::Distance(available, unavailable), 0.1f);

    zuGame::GameEvents::beginWarpEvent.Invoke();
    lockedLook();
    EXPECT_LT(screen_pixels::Distance(locked, drawn()), 0.02f);
}

TEST_F(CaptainCommandPanelTest, TheBarPassesTheScreenCheckInEveryLanguage) {
    zuGame::GRInventory::SetMineral(1e15);
    for (int type = 1; type <= 7; ++type)
        GRCaptain::CaptainCommandLevellUp(static_cast<CaptainCommandDef>(type), 20);
    Step(2);
    const auto faults = zuGame::kit::ScreenCheck::Run(*bar->gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
}

}  // namespace
