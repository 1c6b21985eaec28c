// The main tabs' rewarded-video buttons in the whole game, played by taps: each pays once for a
// finished video and then cools down; a skipped or failed video pays nothing and leaves the offer;
// with no video to show the empty-video dialog starts the cool-down; the skip pass grants without a
// video; the cool-down survives a save and a restart; and when each button may offer at all.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "RewardButtonFixture.h"
#include "data/gValue.h"
#include "engine/core/Time.h"
#include "rules/GRPerk.h"
#include "rules/save/SaveDataManager.h"
#include "stage/GamePause.h"
#include "ui/hud/PerkRewardButton.h"
#include "ui/hud/UIComboFeverInfo.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/hud/UITabMainPerk.h"

namespace {

using zuGame::GRHyperCore;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::UIRewardButton;
using State = zuSystem::zuButton2::State;

constexpr const char* kEmptyVideo = "TL_DIALOG_LIMIT_OVER_REWARD_TEXT_001";

// What each button grants, as the game shows it.
bool Granted(const RewardMember& member, int perksBefore) {
    const std::string name = member.name;
    if (name == kCrewReward.name) return zuGame::CrewComboAttack::IsCrewCombFever();
    if (name == kHyperCoreReward.name) return GRHyperCore::discountHyperCore();
    if (name == kModuleReward.name) return GRStage::tapFever();
    return RewardButtonFixture::RunningRewardPerks() == perksBefore + 1;
}

// The label's minutes and seconds as seconds; -1 when it shows none.
int Shown(const RewardMember& member) {
    const std::string text = RewardButtonFixture::RemainText(member);
    if (!std::regex_match(text, std::regex(R"(\d\d:\d\d)"))) return -1;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3));
}

const char* RewardDialogKey(const RewardMember& member) {
    const std::string name = member.name;
    if (name == kCrewReward.name) return "TL_DIALOG_CREW_REWARD_TEXT_001";
    if (name == kHyperCoreReward.name) return "TL_DIALOG_HYPERCORE_REWARD_TEXT_001";
    if (name == kModuleReward.name) return "TL_DIALOG_MODULE_REWARD_TEXT_001";
    return "TL_DIALOG_PERK_REWARD_TEXT_001";
}

class RewardButtonGameTest : public RewardButtonFixture {};

TEST_F(RewardButtonGameTest, AFinishedVideoPaysOnceAndStartsTheCoolDown) {
    env.Set("HALVORA_AD_OUTCOME", "finished");
    StartOffering();
    for (const RewardMember& member : kRewardMembers) {
        SCOPED_TRACE(member.name);
        Open(member.footer);
        UIRewardButton* button = Reward(member);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->state(), State::ON);
        EXPECT_EQ(RemainText(member), "");
        const int perks = RunningRewardPerks();

        Tap(member.name);
        EXPECT_TRUE(zuSystem::zuAdService::isShowing());
        EXPECT_FALSE(Granted(member, perks));
        RunSeconds(1);
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());
        EXPECT_EQ(DialogKey(), RewardDialogKey(member));
        EXPECT_FALSE(Granted(member, perks)) << "the grant waits for the dialog";
        if (&member == &kRewardMembers[3]) {
            // The drawn capsule's effect for the trial's three minutes, in the player's language.
            const zuSystem::zuGlyphTextPanel* text =
                zuGame::DialogMenuController::instance()->m_imageData.tlMain.get();
            ASSERT_NE(text, nullptr);
            EXPECT_NE(text->glyphText()->text().find("for 3\u00a0min"), std::string::npos)
                << text->glyphText()->text();
        }
        TapOk();
        EXPECT_FALSE(zuGame::DialogMenuController::IsShow());
        EXPECT_TRUE(Granted(member, perks));

        // The cool-down: the label counts from the cool-down less a second, the play log keeps its
        // end, and the button takes no taps.
        EXPECT_EQ(button->state(), State::DISABLE);
        const double left = SecondsUntil(member.nextTime());
        EXPECT_LE(left, member.cooldown - 1);
        EXPECT_GE(left, member.cooldown - 4);
        ASSERT_TRUE(std::regex_match(RemainText(member), std::regex(R"(\d\d:\d\d)"))) << RemainText(member);
        EXPECT_NEAR(Shown(member), left, 2) << RemainText(member);

        // The same video's outcome reported again pays nothing more, nor does a tap while cooling.
        zuSystem::zuAdService::HandleShowResult(zuSystem::zuAdService::ShowResult::Finished);
        Tap(member.name);
        RunSeconds(1);
        EXPECT_FALSE(zuGame::DialogMenuController::IsShow()) << DialogKey();
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());
    }
    // The hyper core button's badge shows while the discount waits for a build, and the page's
    // build bar already asks the discounted price.
    auto* hyperCore = static_cast<zuGame::HyperCoreRewardButton*>(Reward(kHyperCoreReward));
    EXPECT_TRUE(hyperCore->m_subIcon->gameObject()->activeSelf());
    ASSERT_NE(hyperCore->m_tabHyperCore.get(), nullptr);
    EXPECT_EQ(Label(hyperCore->m_tabHyperCore->barBuild(), 0),
              zuGame::gValue::Parse(GRHyperCore::ComputeBuildHyperCoreCost(), "F2"));
    GRHyperCore::discountHyperCore(false);
    RunFrames(1);
    EXPECT_FALSE(hyperCore->m_subIcon->gameObject()->activeSelf());
}

// On a device without rewarded video the buttons are gone and their pages still open.
TEST_F(RewardButtonGameTest, WithoutRewardedVideoTheButtonsRemoveThemselves) {
    env.Set("HALVORA_AD_SUPPORTED", "false");
    StartOffering();
    for (const RewardMember& member : kRewardMembers) {
        SCOPED_TRACE(member.name);
        Open(member.footer);
        EXPECT_EQ(Find(member.name), nullptr);
    }
}

class RewardButtonUnpaidTest : public RewardButtonFixture,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(RewardButtonUnpaidTest, AVideoThatDoesNotFinishPaysNothingAndLeavesTheOffer) {
    env.Set("HALVORA_AD_OUTCOME", GetParam());
    StartOffering();
    for (const RewardMember& member : kRewardMembers) {
        SCOPED_TRACE(member.name);
        Open(member.footer);
        const engine::DateTime next = member.nextTime();
        const int perks = RunningRewardPerks();
        TapReward(member);
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());
        EXPECT_FALSE(zuGame::DialogMenuController::IsShow()) << DialogKey();
        EXPECT_FALSE(Granted(member, perks));
        EXPECT_EQ(Reward(member)->state(), State::ON);
        EXPECT_EQ(RemainText(member), "");
        EXPECT_EQ(member.nextTime(), next);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardButtonUnpaidTest, ::testing::Values("skipped", "failed"));

TEST_F(RewardButtonGameTest, WithNoVideoToShowTheEmptyVideoDialogStartsTheCoolDownWithoutAGrant) {
    env.Set("HALVORA_AD_READY_DELAY", "100000");
    StartOffering();
    for (const RewardMember& member : kRewardMembers) {
        SCOPED_TRACE(member.name);
        Open(member.footer);
        const int perks = RunningRewardPerks();
        TapReward(member);
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());
        EXPECT_EQ(DialogKey(), kEmptyVideo);
        EXPECT_TRUE(zuGame::GamePause::IsPause());
        TapOk();
        EXPECT_FALSE(Granted(member, perks));
        EXPECT_EQ(Reward(member)->state(), State::DISABLE);
        EXPECT_LE(SecondsUntil(member.nextTime()), member.cooldown - 1);
        EXPECT_GE(SecondsUntil(member.nextTime()), member.cooldown - 4);
        EXPECT_NEAR(Shown(member), SecondsUntil(member.nextTime()), 2) << RemainText(member);
    }
}

TEST_F(RewardButtonGameTest, WithEveryRewardCapsuleRunningTheCapsuleButtonShowsTheEmptyVideoDialog) {
    StartOffering();
    for (const zuGame::PerkEffectNameDef perk : zuGame::GRPerk::rewardRandomPerks)
        zuGame::GRPerk::UseTrialPerk(perk, 10);
    Open(kPerkReward.footer);
    TapReward(kPerkReward);
    EXPECT_FALSE(zuSystem::zuAdService::isShowing()) << "no video for nothing to give";
    EXPECT_EQ(DialogKey(), kEmptyVideo);
    TapOk();
    EXPECT_EQ(Reward(kPerkReward)->state(), State::DISABLE);
    EXPECT_GT(SecondsUntil(GRPlaylog::nextPerkRewardTime()), 0);
}

// With the video skip pass every tap opens the reward dialog at once; closing it without OK (the
// back key) grants all the same.
TEST_F(RewardButtonGameTest, TheSkipPassGrantsWithoutAVideo) {
    StartOffering([] { GRPlaylog::recieveShopGifts()[UIRewardButton::kSkipVideoVIPRank - 1] = true; });
    for (const RewardMember& member : kRewardMembers) {
        SCOPED_TRACE(member.name);
        Open(member.footer);
        const int perks = RunningRewardPerks();
        Tap(member.name);
        EXPECT_FALSE(zuSystem::zuAdService::isShowing());
        EXPECT_EQ(DialogKey(), RewardDialogKey(member));
        RunSeconds(0.7f);
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunSeconds(0.7f);
        EXPECT_FALSE(zuGame::DialogMenuController::IsShow());
        EXPECT_TRUE(Granted(member, perks));
        EXPECT_EQ(Reward(member)->state(), State::DISABLE);
    }
}

TEST_F(RewardButtonGameTest, TheCoolDownSurvivesASaveAndARestart) {
    StartOffering();
    Open(kPerkReward.footer);
    TapReward(kPerkReward);
    TapOk();
    const engine::DateTime next = GRPlaylog::nextPerkRewardTime();
    ASSERT_GT(SecondsUntil(next), 1000);
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->WaitForWriter());

    // The next run reads it back: the button waits, its label counting from the saved time. The
    // device clock stood still, so the time left is what was left at the save.
    StartOffering();
    EXPECT_EQ(GRPlaylog::nextPerkRewardTime(), next);
    Open(kPerkReward.footer);
    EXPECT_EQ(Reward(kPerkReward)->state(), State::DISABLE);
    EXPECT_NEAR(Shown(kPerkReward), SecondsUntil(next), 2) << RemainText(kPerkReward);
    // The other buttons were not offered and still are.
    Open(kCrewReward.footer);
    EXPECT_EQ(Reward(kCrewReward)->state(), State::ON);
}

// The game's HUD, recording the capsule page's refreshes the capsule button asks for.
// The capsule page shows the trial's effect running, with its time left, on the bars of its kind the
// moment it is granted (a trial's own bar without stock stays on sale: the trial is no use of it).
TEST_F(RewardButtonGameTest, TheCapsuleTrialShowsRunningOnTheCapsulePageOnceItIsGranted) {
    StartOffering();
    Open(kPerkReward.footer);
    auto* button = static_cast<zuGame::PerkRewardButton*>(Reward(kPerkReward));
    ASSERT_NE(button->m_tabPerk.get(), nullptr);
    TapReward(kPerkReward);
    const zuGame::PerkEffectNameDef drawn = button->trialPerkType();
    // One held, so its bar has a running look to take.
    zuGame::GRPerk::AddPerk(drawn, 1);
    zuGame::PerkBarItem* bar = button->m_tabPerk->bar(drawn);
    ASSERT_NE(bar, nullptr);
    const auto& time = bar->texts()[zuGame::UITabMainPerk::TEXT_TIME];
    ASSERT_NE(time.get(), nullptr);
    EXPECT_FALSE(time->gameObject()->activeInHierarchy() && time->enabled())
        << "not running before the grant";
    TapOk();
    EXPECT_TRUE(time->gameObject()->activeInHierarchy() && time->enabled());
    EXPECT_TRUE(std::regex_match(time->label(), std::regex(R"(0[23]:\d\d)"))) << time->label();
}

// A saved next-offer time two hours ahead shows the minutes within the hour only; the button comes
// back when the time has passed, counted in unscaled time while the game stands paused.
TEST_F(RewardButtonGameTest, ALongCoolDownDropsItsHoursAndEndsInUnscaledTime) {
    StartOffering([] {
        GRPlaylog::nextModuleRewardTime(zuSystem::zuGameTime::GameTime().AddSeconds(7199.5));
        GRPlaylog::nextCrewRewardTime(zuSystem::zuGameTime::GameTime().AddSeconds(30));
    });
    Open(kModuleReward.footer);
    EXPECT_EQ(Reward(kModuleReward)->state(), State::DISABLE);
    EXPECT_EQ(RemainText(kModuleReward).substr(0, 3), "59:");
    Open(kCrewReward.footer);
    EXPECT_EQ(Reward(kCrewReward)->state(), State::DISABLE);
    zuGame::GamePause::PauseGame(false);
    RunSeconds(30);
    zuGame::GamePause::ResumeGame();
    RunFrames(2);
    EXPECT_EQ(RemainText(kCrewReward), "");
    EXPECT_EQ(Reward(kCrewReward)->state(), State::ON);
}

// The tap fever the module button grants ends after its length in real time, also while the game
// stands paused.
TEST_F(RewardButtonGameTest, TheModuleButtonsTapFeverEndsInRealTime) {
    StartOffering();
    Open(kModuleReward.footer);
    TapReward(kModuleReward);
    TapOk();
    ASSERT_TRUE(GRStage::tapFever());
    auto* module = static_cast<zuGame::ModuleRewardButton*>(Reward(kModuleReward));
    const float length = module->tapFeverRemainTime();
    ASSERT_GT(length, 0);
    zuGame::GamePause::PauseGame(false);
    RunSeconds(length - 0.5f);
    EXPECT_TRUE(GRStage::tapFever());
    RunSeconds(1);
    EXPECT_FALSE(GRStage::tapFever());
    EXPECT_EQ(module->tapFeverRemainTime(), -1);
    zuGame::GamePause::ResumeGame();
}

// When each button may offer: the table of its conditions, each case in a game of its own. `saved`
// changes the save the game starts from, `live` the running game.
struct OfferCase {
    const char* name;
    const RewardMember* member;
    bool offered;
    void (*saved)() = nullptr;
    void (*live)() = nullptr;
    bool joinCrew = true;
    bool buildCore = true;
};

class RewardButtonOfferTest : public RewardButtonFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardButtonOfferTest, TheButtonIsOfferedOnlyWhenItsConditionsHold) {
    const OfferCase& c = GetParam();
    StartOffering(c.saved, c.joinCrew, c.buildCore);
    if (c.live) c.live();
    Open(c.member->footer);
    UIRewardButton* button = Reward(*c.member);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->CanReward(), c.offered);
    EXPECT_EQ(button->state(), c.offered ? State::ON : State::DISABLE);
}

void CoolingCrew() {
    GRPlaylog::nextCrewRewardTime(zuSystem::zuGameTime::GameTime().AddSeconds(100));
}
void CoolingCapsule() {
    GRPlaylog::nextPerkRewardTime(zuSystem::zuGameTime::GameTime().AddSeconds(100));
}
void NoStarStorm() {
    zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_StarStorm)->level = 0;
}
void ComboFever() {
    engine::FindObjectOfType<zuGame::UIComboFeverInfo>()->OnComboFever(10, true);
}
void NoCircuits() {
    zuGame::GRInventory::SetCircuit(0);
}
void DiscountPending() {
    GRHyperCore::discountHyperCore(true);
}
void MemoryGuideNotDone() {
    GRPlaylog::doneGuideMemory(false);
}
void TapFever() {
    GRStage::tapFever(true);
}

INSTANTIATE_TEST_SUITE_P(
    Members, RewardButtonOfferTest,
    ::testing::Values(
        OfferCase{"CrewOffered", &kCrewReward, true},
        OfferCase{"CrewNobodyJoined", &kCrewReward, false, nullptr, nullptr, false},
        OfferCase{"CrewWithoutStarStorm", &kCrewReward, false, &NoStarStorm},
        OfferCase{"CrewDuringComboFever", &kCrewReward, false, nullptr, &ComboFever},
        OfferCase{"CrewCoolingDown", &kCrewReward, false, &CoolingCrew},
        OfferCase{"HyperCoreOffered", &kHyperCoreReward, true},
        OfferCase{"HyperCoreNoCircuits", &kHyperCoreReward, false, &NoCircuits},
        OfferCase{"HyperCoreNoneBuilt", &kHyperCoreReward, false, nullptr, nullptr, true, false},
        OfferCase{"HyperCoreDiscountPending", &kHyperCoreReward, false, nullptr, &DiscountPending},
        OfferCase{"ModuleOffered", &kModuleReward, true},
        OfferCase{"ModuleBeforeTheMemoryGuide", &kModuleReward, false, &MemoryGuideNotDone},
        OfferCase{"ModuleDuringTapFever", &kModuleReward, false, nullptr, &TapFever},
        OfferCase{"CapsuleOffered", &kPerkReward, true},
        OfferCase{"CapsuleCoolingDown", &kPerkReward, false, &CoolingCapsule}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
