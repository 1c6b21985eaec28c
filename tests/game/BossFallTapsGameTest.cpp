// Taps on the footer tabs and the command buttons around a boss's fall, at every frame from just
// before the killing hit until the next stage's first enemy is in and the screen is clear, by a
// quick finger (down and up in one frame) and by one that lifts a few frames later, as a mouse
// click does: each does what it points at. A sector's last boss brings the stage-change card,
// which takes the taps only while its background hides the battle: before it has faded in and
// from the start of its fade-out, what shows is what is tapped.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "data/CaptainCommandDef.h"
#include "engine/ui/Image.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/AttackCharacterType.h"
#include "stage/Enemy.h"
#include "ui/hud/UITabMain.h"
#include "ui/menus/StageChangeMenuController.h"

namespace {

using zuGame::GRCaptain;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::StageChangeMenuController;
using zuGame::UITabMain;
using TabState = zuSystem::zuTab::STATE;

// Frames before the killing hit (frame 0) that the first press may come.
constexpr int kLead = 6;

struct Case {
    const char* name;
    int stage;  // the boss's stage; 100's fall starts sector 101 behind the card
    int hold;   // frames from the press to the lift (two frames are 67 ms here)
};

const Case kCases[] = {
    {"QuickTapsInASector", 101, 0},
    {"HeldTapsInASector", 101, 2},
    {"QuickTapsAtASectorsEnd", 100, 0},
    {"HeldTapsAtASectorsEnd", 100, 2},
};

// A button tapped in a turn and what it should do: a footer tab shows its page (or switches to
// it, or closes it when it is the open one); a command (page INVALID) runs.
struct Target {
    std::string button;
    int page;
};

class BossFallTapsTest : public MainTabFixture, public ::testing::WithParamInterface<Case> {
protected:
    // A fresh game from a save of its own, with the boss of `stage` on and the six commands
    // before the warp unlocked and affordable.
    void StartAtBoss(int stage) {
        if (zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance()) saves->WaitForWriter();
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            std::filesystem::remove_all(entry.path());
        Start([&] {
            GRStage::stageNo(stage);
            GRPlaylog::maxStageNo(stage);
            GRStage::enemyNo(GRStage::ComputeEnemyNum(stage) + 1);
            zuGame::GRInventory::SetMineral(1e30);
            GRCaptain::CaptainLevelUp(199);
            for (const zuGame::CaptainCommandDef command : kCommands)
                GRCaptain::CaptainCommandLevellUp(command, 1);
            zuGame::GRInventory::SetMineral(0);
            GRPlaylog::doneGuideShipCommand(true);
        });
        ASSERT_TRUE(RunUntil([] { return Alive() && Alive()->boss(); }));
        GRCaptain::energy(1000);
        RunFrames(10);
        boss = Alive();
        ASSERT_NE(boss, nullptr);
        settled = -1;
        liftAt = INT_MIN;
    }
    static zuGame::Enemy* Alive() {
        zuGame::Enemy* enemy = GRStage::spawnEnemy().get();
        return enemy && enemy->life() > 0 && enemy->gameObject()->activeInHierarchy() ? enemy : nullptr;
    }
    // The stage-change card hides the battle: shown, its background opaque.
    static bool Covered() {
        if (!StageChangeMenuController::IsShow()) return false;
        const auto* card = engine::FindObjectOfType<StageChangeMenuController>();
        const auto* bg = card ? card->GetComponent<engine::Image>() : nullptr;
        return bg && bg->color.a >= 1;
    }
    // A press on the named button's centre at frame `f`, lifted `hold` frames later.
    void Press(const std::string& name, int f) {
        const engine::RectTransform* rt = Find(name)->GetComponent<engine::RectTransform>();
        const engine::Rect r = rt->screenRect();
        at = {r.x + r.width / 2, r.y + r.height / 2};
        engine->pointerInput().PointerDown(at);
        liftAt = GetParam().hold > 0 ? f + GetParam().hold : INT_MIN;
        if (GetParam().hold == 0) engine->pointerInput().PointerUp(at);
    }
    // Frame `f` of the run: the boss's killing hit at frame 0, a due lift, and the moment the
    // next stage is in play with the screen clear.
    void Frame(int f) {
        if (f == 0) boss->OnDamage(boss->life() * 2, zuGame::AttackCharacterType::crew);
        if (f == liftAt) engine->pointerInput().PointerUp(at);
        RunFrames(1);
        if (settled < 0 && f > 0 && GRStage::stageNo() == GetParam().stage + 1 && Alive() &&
            !StageChangeMenuController::IsShow())
            settled = f;
    }
    bool Card() const { return GetParam().stage % 5 == 0; }
    void TapInTurn(const std::vector<Target>& targets);

    static constexpr zuGame::CaptainCommandDef kCommands[] = {
        zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack,
        zuGame::CaptainCommandDef::CaptainCmd_Inspiration,
        zuGame::CaptainCommandDef::CaptainCmd_MineralDrop,
        zuGame::CaptainCommandDef::CaptainCmd_BlasterSafetyRelease,
        zuGame::CaptainCommandDef::CaptainCmd_BusterCall,
        zuGame::CaptainCommandDef::CaptainCmd_Jamming,
    };
    zuGame::Enemy* boss = nullptr;
    int settled = -1;
    int liftAt = INT_MIN;
    engine::Vector2 at;
};

// The captain page is open or opening.
bool CaptainOpen() {
    const UITabMain* panel = engine::FindObjectOfType<UITabMain>();
    return panel->selectedID() == UITabMain::TAB_CAPTAIN &&
           (panel->state() == TabState::SHOW || panel->state() == TabState::SHOWING);
}

// The Captain tab tapped at every frame: each run taps it every kEvery frames (room for the
// click and the page's slide), each run one frame later than the last, until the next stage is
// in play; each tap must open the page, or close it when open.
TEST_P(BossFallTapsTest, TheCaptainTabOpensOrClosesItsPageAtEveryFrame) {
    constexpr int kEvery = 24;
    int covered = 0;
    for (int phase = 0; phase < kEvery; ++phase) {
        SCOPED_TRACE("run " + std::to_string(phase));
        StartAtBoss(GetParam().stage);
        int pressed = INT_MIN;
        bool wasOpen = false;
        bool wasCovered = false;
        for (int f = -kLead;; ++f) {
            if ((f + kLead - phase) % kEvery == 0 && f + kLead >= phase) {
                if (pressed > INT_MIN) {
                    EXPECT_EQ(CaptainOpen(), wasCovered ? wasOpen : !wasOpen)
                        << "the tap at frame " << pressed << (wasCovered ? ", under the card" : "");
                }
                if (settled >= 0) break;
                pressed = f;
                wasOpen = CaptainOpen();
                wasCovered = Covered();
                covered += wasCovered;
                Press("FooterCaptain", f);
            }
            Frame(f);
            ASSERT_LT(f, 60 * 30) << "the next stage never came";
        }
    }
    EXPECT_EQ(covered > 0, Card());
}

// The targets in turn, one tap every kEvery frames, runs starting one frame apart so that every
// frame from before the killing hit to the next stage's play gets a tap.
void BossFallTapsTest::TapInTurn(const std::vector<Target>& targets) {
    constexpr int kEvery = 6;
    const int span = kEvery * static_cast<int>(targets.size());
    int covered = 0;
    bool reachedTheNextStage = false;
    for (int first = -kLead; !reachedTheNextStage; first += span) {
        for (int phase = 0; phase < kEvery; ++phase) {
            SCOPED_TRACE("run from frame " + std::to_string(first + phase));
            StartAtBoss(GetParam().stage);
            const UITabMain* panel = engine::FindObjectOfType<UITabMain>();
            std::size_t next = 0;
            int pressed = INT_MIN;
            int page = UITabMain::INVALID;  // the selection the tap should leave
            bool closes = false;            // and with it the page sliding away
            int uses = 0;
            bool wasCovered = false;
            const auto judge = [&] {
                const Target& t = targets[next - 1];
                const std::string what = t.button + " tapped at frame " + std::to_string(pressed) +
                                         (wasCovered ? ", under the card" : "");
                if (t.page == UITabMain::INVALID) {
                    EXPECT_EQ(GRPlaylog::useCaptainCommandNum(), uses + (wasCovered ? 0 : 1)) << what;
                    return;
                }
                EXPECT_EQ(panel->selectedID(), page) << what;
                if (closes) {
                    EXPECT_EQ(panel->state(), TabState::HIDING) << what;
                }
            };
            for (int f = -kLead;; ++f) {
                if (f >= first + phase && (f - first - phase) % kEvery == 0) {
                    if (next > 0) judge();
                    if (next == targets.size()) break;
                    const Target& t = targets[next++];
                    pressed = f;
                    wasCovered = Covered();
                    covered += wasCovered;
                    uses = GRPlaylog::useCaptainCommandNum();
                    // The selection of a page being closed goes only when its slide ends.
                    page = wasCovered ? panel->selectedID() : t.page;
                    closes = !wasCovered && panel->IsTabShowed(t.page);
                    Press(t.button, f);
                }
                Frame(f);
                ASSERT_LT(f, 60 * 30) << "the next stage never came";
            }
            if (settled >= 0 && settled < first + span) reachedTheNextStage = true;
        }
    }
    EXPECT_EQ(covered > 0, Card());
}

// Each tap shows its page, switching from the last one while that still slides in or shows; a tab
// that finds its own page open (the taps between went under the card) closes it.
TEST_P(BossFallTapsTest, TheOtherTabsShowTheirPagesAtEveryFrame) {
    TapInTurn({{"FooterModule", UITabMain::TAB_MODULE},
               {"FooterHyperCore", UITabMain::TAB_HYPER_CORE},
               {"FooterCapsule", UITabMain::TAB_CAPSULE},
               {"FooterModule", UITabMain::TAB_MODULE},
               {"FooterHyperCore", UITabMain::TAB_HYPER_CORE},
               {"FooterCapsule", UITabMain::TAB_CAPSULE}});
}

// With no page over them, the six commands before the warp, each once a run.
TEST_P(BossFallTapsTest, TheCommandsRunAtEveryFrame) {
    TapInTurn({{"CommandMotherShipAttack", UITabMain::INVALID},
               {"CommandInspiration", UITabMain::INVALID},
               {"CommandMineralDrop", UITabMain::INVALID},
               {"CommandBlasterSafetyRelease", UITabMain::INVALID},
               {"CommandBusterCall", UITabMain::INVALID},
               {"CommandJamming", UITabMain::INVALID}});
}

INSTANTIATE_TEST_SUITE_P(Fingers, BossFallTapsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
