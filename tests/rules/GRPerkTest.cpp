/*
 * Exercises the perk rules: a stock per perk, one slot per kind of effect, and the calls they make
 * to the recorded characters and hud. A test reaches its state by filling an SDPerk and calling
 * Load and then PostLoad, or by a Reset with PostLoad followed by AddPerk and UsePerk. Load brings
 * in stock and slots, and PostLoad turns the saved end times into countdowns, so the order
 * matters. Time has two sides that tests move separately: Advance shifts the clock that end times
 * refer to, and GRPerk::Update takes seconds off the countdowns.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "RulesFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/GRCaptain.h"
#include "rules/GRPerk.h"
#include "rules/save/SDPerk.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using zuGame::GRPerk;
using zuGame::PerkEffectDef;
using zuGame::PerkEffectNameDef;
using zuGame::SDPerk;

// Stands in for the perk page. It needs no behaviour, because the rules are tested on whether the
// referenced component exists.
class PerkTab : public engine::Behaviour {};

class GRPerkTest : public rulestest::RulesFixture {
protected:
    // A record whose DoubleDamage slot was started by _name and ends _seconds after now.
    static SDPerk DoubleDamageEndingIn(double _seconds,
                                       PerkEffectNameDef _name = PerkEffectNameDef::Perk_DoubleDamage_30) {
        SDPerk record;
        // Slots are indexed from 0 while kinds count from 1, so double damage, which the hud log
        // reports as kind 2, sits at index 1.
        SDPerk::PerkEffect& slot = (*record.m_perkEffectDatas)[1];
        // A negative number of seconds gives an end that has already passed, as after a long time
        // with the game closed.
        slot.m_endTime = CurrentTime().Add(TimeSpan::FromSeconds(_seconds));
        slot.m_nameType = _name;
        slot.m_effectType = PerkEffectDef::DoubleDamage;
        return record;
    }

    // Both steps are needed: after Load alone no effect runs, because the countdowns do not exist
    // yet.
    static void LoadAndPostLoad(SDPerk& _record) {
        _record.Load();
        _record.PostLoad();
    }

    // Saves the rule state, as at a quit, and loads it again, as at the next start.
    static void Restart() {
        // A fresh record, so the next start sees just what Save wrote. The clock does not move
        // here; a test that wants time to pass calls Advance itself.
        SDPerk saved;
        saved.Save();
        LoadAndPostLoad(saved);
    }

    // Clears stock and slots in the rules through a record. The table tests call it per row, so
    // nothing left by one row can affect the next.
    static void NewGame() {
        SDPerk record;
        record.Reset();
        record.PostLoad();
    }

    // A kind that is not running has a null text. Mapping it to "none" lets tables compare plain
    // strings and keeps the null from being dereferenced.
    static std::string Text(PerkEffectDef _type) {
        const std::string* text = GRPerk::GetRemainEffectTimeText(_type);
        return text != nullptr ? *text : "none";
    }

    // Indicator holds taken minus those given back.
    int BuffHolds(int _buff) const {
        // EnableBuff is logged with a second argument of 1 or 0, and both forms count as one hold
        // taken. Two enables and one disable give 2 - 1 = 1, an indicator still held once.
        const std::string type = std::to_string(_buff);
        return characters.log.Count("EnableBuff(" + type + ",1)") +
               characters.log.Count("EnableBuff(" + type + ",0)") -
               characters.log.Count("DisableBuff(" + type + ")");
    }

    // Until this runs, the rules have no page to notify and the hud log stays empty, which some
    // tests rely on.
    void RegisterTab() {
        tabObject = engine::GameObject::Create("perkTab");
        GRPerk::uiTabMainPerk(engine::Ref<engine::Component>(tabObject->AddComponent<PerkTab>()));
    }

    // Kept so that a test can destroy the page while the rules still hold their reference to it.
    engine::GameObject* tabObject = nullptr;
};

TEST_F(GRPerkTest, NewGameHasNoStockAndNoRunningEffect) {
    SDPerk record;
    record.Reset();
    record.PostLoad();
    // The loops begin at 1 because Unknown has no entry; the lookups after them confirm that it
    // gives null and does not run.
    for (int n = 1; n <= GRPerk::kPerkNum; ++n) {
        ASSERT_NE(GRPerk::GetPerkData(static_cast<PerkEffectNameDef>(n)), nullptr);
        EXPECT_EQ(GRPerk::GetPerkRemain(static_cast<PerkEffectNameDef>(n)), 0);
    }
    for (int n = 1; n <= GRPerk::kPerkEffectNum; ++n) {
        const auto type = static_cast<PerkEffectDef>(n);
        const zuGame::PerkEffectAccessor* slot = GRPerk::GetPerkEffect(type);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->endTime, DateTime::MinValue());
        EXPECT_EQ(slot->nameType, PerkEffectNameDef::Unknown);
        EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(type));
        EXPECT_EQ(GRPerk::GetRemainEffectTimeText(type), nullptr);
    }
    EXPECT_EQ(GRPerk::GetPerkData(PerkEffectNameDef::Unknown), nullptr);
    EXPECT_EQ(GRPerk::GetPerkEffect(PerkEffectDef::Unknown), nullptr);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::Unknown));
}

TEST_F(GRPerkTest, CheckLoadDataCreatesMissingArraysAndLoadCopesWithoutThem) {
    SDPerk record;
    record.m_perkDatas.reset();
    record.m_perkEffectDatas.reset();
    // Loading comes before CheckLoadData on purpose: Load itself has to treat missing arrays as
    // empty stock and idle slots. CheckLoadData then creates the arrays in the record, not in the
    // rules.
    LoadAndPostLoad(record);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_RecoveryEnergy), 0);
    ASSERT_NE(GRPerk::GetPerkEffect(PerkEffectDef::HalfEnemyNum), nullptr);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::HalfEnemyNum));

    record.CheckLoadData();
    // Stops the test if either array is still missing, since the loops below dereference both.
    ASSERT_TRUE(record.m_perkDatas && record.m_perkEffectDatas);
    for (const SDPerk::PerkData& data : *record.m_perkDatas) EXPECT_EQ(data.m_remain, 0);
    for (const SDPerk::PerkEffect& slot : *record.m_perkEffectDatas) {
        EXPECT_EQ(slot.m_endTime, DateTime::MinValue());
        EXPECT_EQ(slot.m_nameType, PerkEffectNameDef::Unknown);
        EXPECT_EQ(slot.m_effectType, PerkEffectDef::Unknown);
    }
}

TEST_F(GRPerkTest, AnEffectRunsForWhatIsLeftOfItAfterALoad) {
    struct Case {
        double endsIn;
        PerkEffectNameDef name;
        bool running;
        const char* text;
    };
    // The text is minutes and seconds of what is left: 90 s give "01:30", and 3600 s wrap to
    // "00:00". An effect with nothing left still counts as running, because it is Update that ends
    // it, not the load.
    const Case cases[] = {
        {90, PerkEffectNameDef::Perk_DoubleDamage_30, true, "01:30"},
        {0, PerkEffectNameDef::Perk_DoubleDamage_30, true, "00:00"},
        {59, PerkEffectNameDef::Perk_DoubleDamage_30, true, "00:59"},
        {60, PerkEffectNameDef::Perk_DoubleDamage_30, true, "01:00"},
        {3599, PerkEffectNameDef::Perk_DoubleDamage_30, true, "59:59"},
        // Hours are not shown.
        {3600, PerkEffectNameDef::Perk_DoubleDamage_60, true, "00:00"},
        // Ended while the game was closed: runs with 0 s until the first frame.
        {-3600, PerkEffectNameDef::Perk_DoubleDamage_10, true, "00:00"},
        // A trial has no name and does not survive a restart.
        {120, PerkEffectNameDef::Unknown, false, "none"},
    };
    // Every row loads over the one before. The last row therefore also shows that a load stops an
    // effect that was running, since its trial has to leave nothing behind.
    for (const Case& c : cases) {
        SDPerk record = DoubleDamageEndingIn(c.endsIn, c.name);
        LoadAndPostLoad(record);
        EXPECT_EQ(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage), c.running) << c.endsIn;
        EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), c.text) << c.endsIn;
        EXPECT_EQ(GRPerk::IsUsingPerk(c.name, PerkEffectDef::DoubleDamage), c.running) << c.endsIn;
    }
}

TEST_F(GRPerkTest, AnEffectWhoseEndHasPassedEndsOnTheFirstFrame) {
    SDPerk record = DoubleDamageEndingIn(-3600, PerkEffectNameDef::Perk_DoubleDamage_10);
    LoadAndPostLoad(record);
    // The countdown starts at 0 for an end in the past, so a single short frame is enough to
    // finish it.
    GRPerk::Update(1.0f / 60.0f);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_EQ(GRPerk::GetRemainEffectTimeText(PerkEffectDef::DoubleDamage), nullptr);
    const zuGame::PerkEffectAccessor& slot = *GRPerk::GetPerkEffect(PerkEffectDef::DoubleDamage);
    // The slot is emptied of name and kind, which is what marks it as idle for the next save.
    EXPECT_EQ(slot.nameType, PerkEffectNameDef::Unknown);
    EXPECT_EQ(slot.effectType, PerkEffectDef::Unknown);
    // The end time stays: the reward draw goes by it.
    EXPECT_EQ(slot.endTime, CurrentTime().Add(TimeSpan::FromSeconds(-3600)));
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 1);
}

TEST_F(GRPerkTest, CountdownFollowsTheUnscaledFrameTime) {
    // Two slots run side by side with different time left. The 0.6 s frame outlasts the 0.5 s of
    // the mineral effect, while double damage drops from 90 to 89.4 s and shows "01:29", rounded
    // down.
    SDPerk record = DoubleDamageEndingIn(90);
    (*record.m_perkEffectDatas)[3] = {CurrentTime().Add(TimeSpan::FromSeconds(0.5)),
                                      PerkEffectNameDef::Perk_MineralDrop_10, PerkEffectDef::MineralDrop};
    LoadAndPostLoad(record);
    GRPerk::Update(0.6f);
    EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "01:29");
    EXPECT_TRUE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::MineralDrop));
    // Indicator numbers differ from kind numbers: the mineral effect uses 4 and double damage uses
    // 0. Checking both shows that the ended effect gave back its own indicator and not its
    // neighbour's.
    EXPECT_EQ(characters.log.Count("DisableBuff(4)"), 1);
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 0);
}

TEST_F(GRPerkTest, SaveThenLoadGivesTheSameStockAndSlotsEachTime) {
    SDPerk original = DoubleDamageEndingIn(1800);
    (*original.m_perkDatas)[7].m_remain = 2;
    LoadAndPostLoad(original);
    // Added after the load, so the original record does not know of it; the 3 checked below can
    // only come from Save reading the rules.
    GRPerk::AddPerk(PerkEffectNameDef::Perk_HalfEnemyNum_60, 3);
    SDPerk saved;
    saved.Save();
    // The second pass loads over a running effect and a filled stock. Loading has to replace, not
    // add: the stocks stay 2 and 3 instead of becoming 4 and 6.
    for (int load = 0; load < 2; ++load) {
        saved.Load();
        // Until the post-load step rebuilds the countdowns, nothing runs, as on the first load.
        EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
        saved.PostLoad();
        EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_DoubleDamage_30), 2);
        EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_HalfEnemyNum_60), 3);
        EXPECT_TRUE(
            GRPerk::IsUsingPerk(PerkEffectNameDef::Perk_DoubleDamage_30, PerkEffectDef::DoubleDamage));
        EXPECT_FALSE(
            GRPerk::IsUsingPerk(PerkEffectNameDef::Perk_DoubleDamage_10, PerkEffectDef::DoubleDamage));
        EXPECT_EQ(GRPerk::GetPerkEffect(PerkEffectDef::DoubleDamage)->endTime,
                  CurrentTime().Add(TimeSpan::FromSeconds(1800)));
        EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "30:00");
    }
}

TEST_F(GRPerkTest, StockIgnoresUnknownAndSaturates) {
    NewGame();
    GRPerk::AddPerk(PerkEffectNameDef::Unknown, 5);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Unknown), 0);
    SDPerk saved;
    saved.Save();
    // Looks at every saved entry, because a perk without an entry must not end up in another
    // perk's stock.
    for (const SDPerk::PerkData& data : *saved.m_perkDatas) EXPECT_EQ(data.m_remain, 0);

    constexpr int kMax = std::numeric_limits<int>::max();
    GRPerk::AddPerk(PerkEffectNameDef::Perk_AttackSpeed_60, kMax);
    // The stock is already at the limit, so the sum would overflow an int; it has to stay at kMax.
    GRPerk::AddPerk(PerkEffectNameDef::Perk_AttackSpeed_60, kMax);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_AttackSpeed_60), kMax);
}

TEST_F(GRPerkTest, UseTakesOneFromStockAndStartsTheTableDuration) {
    // The expected seconds follow from the perk's minutes, so thirty minutes are 1800. A null
    // buffOn marks rows that start no effect: the refill, which acts at once, and the rows without
    // a positive stock.
    struct Case {
        const char* what;
        PerkEffectNameDef perk;
        int stock;
        int stockAfter;
        PerkEffectDef runs;
        double seconds;
        const char* buffOn;
    };
    const Case cases[] = {
        {"thirty minutes of double damage", PerkEffectNameDef::Perk_DoubleDamage_30, 2, 1,
         PerkEffectDef::DoubleDamage, 1800, "EnableBuff(0,1)"},
        {"ten minutes of half the enemies", PerkEffectNameDef::Perk_HalfEnemyNum_10, 1, 0,
         PerkEffectDef::HalfEnemyNum, 600, "EnableBuff(8,1)"},
        {"an hour of faster cooldown", PerkEffectNameDef::Perk_CoolDownSpeed_60, 1, 0,
         PerkEffectDef::CaptainCommandCoolDown, 3600, "EnableBuff(6,1)"},
        {"the energy refill acts at once", PerkEffectNameDef::Perk_RecoveryEnergy, 1, 0,
         PerkEffectDef::Unknown, 0, nullptr},
        {"no stock", PerkEffectNameDef::Perk_DoubleDamage_30, 0, 0, PerkEffectDef::Unknown, 0, nullptr},
        {"a stock below zero", PerkEffectNameDef::Perk_MineralDrop_10, -1, -1, PerkEffectDef::Unknown, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        // Drops whatever NewGame logged, so the full log can be compared with the one call
        // expected from UsePerk.
        characters.log.calls.clear();
        // Energy starts empty, so a full reading afterwards can only come from the refill perk,
        // and only if it was in stock.
        zuGame::GRCaptain::energy(0);
        GRPerk::AddPerk(c.perk, c.stock);
        GRPerk::UsePerk(c.perk);
        EXPECT_EQ(GRPerk::GetPerkRemain(c.perk), c.stockAfter);
        EXPECT_EQ(zuGame::GRCaptain::IsFullEnergy(),
                  c.perk == PerkEffectNameDef::Perk_RecoveryEnergy && c.stock > 0);
        // Checks the other kinds too, so a perk that started the wrong slot or a second one would
        // fail. Unknown matches none of them, which makes those rows expect that nothing runs.
        for (int n = 1; n <= GRPerk::kPerkEffectNum; ++n) {
            const auto kind = static_cast<PerkEffectDef>(n);
            EXPECT_EQ(GRPerk::IsUsingPerkEffectType(kind), kind == c.runs) << n;
        }
        if (c.buffOn == nullptr) {
            EXPECT_TRUE(characters.log.calls.empty());
            continue;
        }
        EXPECT_EQ(characters.log.calls, std::vector<std::string>{c.buffOn});
        EXPECT_TRUE(GRPerk::IsUsingPerk(c.perk, c.runs));
        EXPECT_EQ(GRPerk::GetPerkEffectEndTime(c.runs), CurrentTime().Add(TimeSpan::FromSeconds(c.seconds)));
        EXPECT_EQ(GRPerk::GetPerkEffect(c.runs)->effectType, c.runs);
    }
    // The thirty-minute perk runs in its kind's slot; the ten-minute perk of that kind did not start it.
    NewGame();
    GRPerk::AddPerk(PerkEffectNameDef::Perk_DoubleDamage_30, 1);
    GRPerk::UsePerk(PerkEffectNameDef::Perk_DoubleDamage_30);
    EXPECT_FALSE(GRPerk::IsUsingPerk(PerkEffectNameDef::Perk_DoubleDamage_10, PerkEffectDef::DoubleDamage));
    // No check follows this call: using Unknown just has to return without starting anything or
    // stopping the test.
    GRPerk::UsePerk(PerkEffectNameDef::Unknown);
}

TEST_F(GRPerkTest, UseRunsTheStepOnceMoreSoRunningCountdownsAdvanceTwiceThatFrame) {
    SDPerk record = DoubleDamageEndingIn(90);
    LoadAndPostLoad(record);
    RegisterTab();
    // The frame is paused: the countdowns still run on unscaled time.
    engine::Time::SetTimeScale(0);
    // Sets the frame time to 0.6 s. The countdown does not move until Update is called by hand on
    // the next line.
    Step(1, 0.6f);
    GRPerk::Update(engine::Time::unscaledDeltaTime());
    EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "01:29");
    GRPerk::AddPerk(PerkEffectNameDef::Perk_MineralDrop_10, 1);
    // UsePerk runs the step again with the same frame time, so double damage goes from 89.4 to
    // 88.8 s. The new effect loses its first 0.6 s as well: 600 becomes 599.4 and shows "09:59".
    // Each step tells the page once, which makes two.
    GRPerk::UsePerk(PerkEffectNameDef::Perk_MineralDrop_10);
    EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "01:28");
    EXPECT_EQ(Text(PerkEffectDef::MineralDrop), "09:59");
    EXPECT_EQ(hud.log.Count("UpdatePerkEffectTime()"), 2);
}

TEST_F(GRPerkTest, ARestartedEffectOfOneKindHoldsItsIndicatorOnce) {
    NewGame();
    RegisterTab();
    GRPerk::AddPerk(PerkEffectNameDef::Perk_DoubleDamage_10, 1);
    GRPerk::AddPerk(PerkEffectNameDef::Perk_DoubleDamage_30, 1);
    GRPerk::UsePerk(PerkEffectNameDef::Perk_DoubleDamage_10);
    // Clock and countdown are moved by the same 100 s, as in play; moving just one would leave the
    // end time and the text in disagreement.
    Advance(TimeSpan::FromSeconds(100));
    GRPerk::Update(100);
    GRPerk::UsePerk(PerkEffectNameDef::Perk_DoubleDamage_30);
    // The new duration counts from now and the slot names the later perk.
    EXPECT_TRUE(GRPerk::IsUsingPerk(PerkEffectNameDef::Perk_DoubleDamage_30, PerkEffectDef::DoubleDamage));
    EXPECT_EQ(GRPerk::GetPerkEffectEndTime(PerkEffectDef::DoubleDamage),
              CurrentTime().Add(TimeSpan::FromSeconds(1800)));
    // The 500 s left from the first perk are dropped, not added to the new 1800. No frame with a
    // length has run in this test, so the extra step in UsePerk takes nothing off.
    EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "30:00");
    // Two enables with one hold left means that the restart gave the first hold back. Without
    // that, the indicator would stay on after the effect ends.
    EXPECT_EQ(characters.log.Count("EnableBuff(0,1)"), 2);
    EXPECT_EQ(BuffHolds(0), 1);
    // Not ended on the way: the page hears of one end only, the last perk's.
    EXPECT_EQ(hud.log.Count("EndPerkUse(2,2)"), 0);
    GRPerk::Update(1800);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_EQ(BuffHolds(0), 0);
    // The arguments are the perk's number and its kind: thirty minutes of double damage is perk 8
    // of kind 2.
    EXPECT_EQ(hud.log.Count("EndPerkUse(8,2)"), 1);
}

TEST_F(GRPerkTest, ATrialRunsWithoutStockAndNotBeyondARestart) {
    NewGame();
    // The second argument is the length in minutes and replaces the ten minutes of the perk
    // itself.
    GRPerk::UseTrialPerk(PerkEffectNameDef::Perk_AttackSpeed_10, 3);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_AttackSpeed_10), 0);
    EXPECT_TRUE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::AttackSpeed));
    // The slot of a trial keeps no perk name, so asking by kind finds it and asking by name does
    // not. The missing name is also why it is dropped at the restart below.
    EXPECT_FALSE(GRPerk::IsUsingPerk(PerkEffectNameDef::Perk_AttackSpeed_10, PerkEffectDef::AttackSpeed));
    EXPECT_EQ(GRPerk::GetPerkEffectEndTime(PerkEffectDef::AttackSpeed),
              CurrentTime().Add(TimeSpan::FromMinutes(3)));
    EXPECT_EQ(Text(PerkEffectDef::AttackSpeed), "03:00");
    EXPECT_EQ(characters.log.Count("EnableBuff(2,1)"), 1);

    Advance(TimeSpan::FromMinutes(1));
    // One of the three minutes has passed, so the saved end time still lies two minutes ahead
    // although the effect itself is gone.
    Restart();
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::AttackSpeed));
    // Nothing runs in the slot, so ending it gives back no indicator hold.
    GRPerk::EndUsePerk(PerkEffectDef::AttackSpeed);
    EXPECT_EQ(characters.log.Count("DisableBuff(2)"), 0);

    // The reward draw goes by the end time: the attack-speed kind stays out for two more minutes.
    std::set<PerkEffectNameDef> drawn;
    // The draw is random, so it is repeated often enough for each perk still in the pool to turn
    // up.
    for (int i = 0; i < 200; ++i) drawn.insert(GRPerk::GetPerkRandom_RewardBonus());
    EXPECT_EQ(drawn,
              (std::set<PerkEffectNameDef>{
                  PerkEffectNameDef::Perk_DoubleDamage_10, PerkEffectNameDef::Perk_MineralDrop_10,
                  PerkEffectNameDef::Perk_RegenEnergySpeed_10, PerkEffectNameDef::Perk_CoolDownSpeed_10}));
    // The extra second puts the clock past the end time instead of exactly on it, and the kind
    // returns to the draw.
    Advance(TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(1));
    drawn.clear();
    for (int i = 0; i < 200; ++i) drawn.insert(GRPerk::GetPerkRandom_RewardBonus());
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn.count(PerkEffectNameDef::Perk_AttackSpeed_10), 1u);
}

TEST_F(GRPerkTest, TheRewardDrawIsEmptyWhileEveryRewardKindRuns) {
    NewGame();
    // Trials occupy the slots without touching stock, so the zero stock checked at the end also
    // shows that the draw itself hands nothing out.
    for (const PerkEffectNameDef perk : GRPerk::rewardRandomPerks) GRPerk::UseTrialPerk(perk, 3);
    EXPECT_EQ(GRPerk::GetPerkRandom_RewardBonus(), PerkEffectNameDef::Unknown);
    for (const PerkEffectNameDef perk : GRPerk::rewardRandomPerks) EXPECT_EQ(GRPerk::GetPerkRemain(perk), 0);
}

TEST_F(GRPerkTest, TableReadsAndEndTimesAnswerNeutrallyOutsideTheirRange) {
    NewGame();
    EXPECT_EQ(GRPerk::GetPerkEffectMinitue(PerkEffectNameDef::Perk_DoubleDamage_30), 30);
    EXPECT_EQ(GRPerk::GetPerkEffectValue(PerkEffectNameDef::Perk_HalfEnemyNum_10), 50);
    EXPECT_EQ(GRPerk::GetPerkEffectMinitue(PerkEffectNameDef::Unknown), 0);
    // The number 20 lies outside the table and reads as 0, just like Unknown.
    EXPECT_EQ(GRPerk::GetPerkEffectValue(static_cast<PerkEffectNameDef>(20)), 0);
    GRPerk::UseTrialPerk(PerkEffectNameDef::Perk_HalfEnemyNum_60, 3);
    // The overload taking an int counts slots from 0, so 6 is the half-enemies slot and the last
    // valid index. Both -1 and 7 fall outside and give the minimum date.
    EXPECT_EQ(GRPerk::GetPerkEffectEndTime(6), CurrentTime().Add(TimeSpan::FromMinutes(3)));
    for (const DateTime end : {GRPerk::GetPerkEffectEndTime(-1), GRPerk::GetPerkEffectEndTime(7),
                               GRPerk::GetPerkEffectEndTime(PerkEffectDef::Unknown)})
        EXPECT_EQ(end, DateTime::MinValue());
}

TEST_F(GRPerkTest, DailyBonusAddsOneTenOrThirtyMinutePerkOrTheEnergyRefill) {
    NewGame();
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        const PerkEffectNameDef perk = GRPerk::AddPerkRandom_DailBbonus();
        drawn.insert(static_cast<int>(perk));
    }
    // Thirteen different numbers with 1 as the lowest and 13 as the highest leave no gap: the
    // refill is 1, and six kinds with two lengths each make the other twelve.
    EXPECT_EQ(drawn.size(), 13u);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 13);
    int total = 0;
    for (int n = 1; n <= GRPerk::kPerkNum; ++n)
        total += GRPerk::GetPerkRemain(static_cast<PerkEffectNameDef>(n));
    // Each of the 300 draws added exactly one perk, whichever it was.
    EXPECT_EQ(total, 300);
    // No perk page registered: nothing is told.
    EXPECT_TRUE(hud.log.calls.empty());
}

TEST_F(GRPerkTest, ContainerBonusAddsTheEnergyRefillOrAThirtyOrSixtyMinutePerk) {
    NewGame();
    RegisterTab();
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(static_cast<int>(GRPerk::AddPerkRandom_ContainerBonus()));
    // The refill, 1, plus the thirty-minute perks 8 to 13 and the sixty-minute perks 14 to 19,
    // again thirteen in all.
    std::set<int> pool{1};
    for (int n = 8; n <= 19; ++n) pool.insert(n);
    EXPECT_EQ(drawn, pool);
    int total = 0;
    for (const int n : pool) total += GRPerk::GetPerkRemain(static_cast<PerkEffectNameDef>(n));
    EXPECT_EQ(total, 300);
    // The page is registered here and still hears nothing: unlike the daily bonus, this draw does
    // not announce its perk.
    EXPECT_TRUE(hud.log.calls.empty());
}

TEST_F(GRPerkTest, ThePerkPageIsToldOnlyWhileItExists) {
    SDPerk record = DoubleDamageEndingIn(90);
    LoadAndPostLoad(record);
    RegisterTab();
    const PerkEffectNameDef perk = GRPerk::AddPerkRandom_DailBbonus();
    EXPECT_EQ(hud.log.Count("AddDailyBonusPerk(" + std::to_string(static_cast<int>(perk)) + ")"), 1);
    GRPerk::Update(0.1f);
    EXPECT_EQ(hud.log.Count("UpdatePerkEffectTime()"), 1);

    engine::Destroy(tabObject);
    // A frame runs after Destroy so that the checks see the object gone, while the rules still
    // hold the reference they were given.
    Step();
    // Removes the earlier notices, so anything in the log afterwards was sent to a page that no
    // longer exists.
    hud.log.calls.clear();
    GRPerk::AddPerkRandom_DailBbonus();
    GRPerk::Update(0.1f);
    EXPECT_TRUE(hud.log.calls.empty());
}

TEST_F(GRPerkTest, EndingAnEffectStopsItsCountdownAndTellsThePage) {
    SDPerk record = DoubleDamageEndingIn(90);
    LoadAndPostLoad(record);
    RegisterTab();
    GRPerk::EndUsePerk(PerkEffectDef::DoubleDamage);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_EQ(hud.log.Count("EndPerkUse(8,2)"), 1);
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 1);
    // Already ended: nothing more to hide or tell.
    GRPerk::Update(100.0f);
    GRPerk::EndUsePerk(PerkEffectDef::DoubleDamage);
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 1);
    EXPECT_EQ(hud.log.Count("EndPerkUse(8,2)"), 1);
    // Unknown and the indices 7 and -1 name no slot, so these calls must change nothing and send
    // no notice with empty numbers.
    GRPerk::EndUsePerk(PerkEffectDef::Unknown);
    GRPerk::EndUsePerk(7);
    GRPerk::EndUsePerk(-1);
    EXPECT_EQ(hud.log.Count("EndPerkUse(0,0)"), 0);
}

}  // namespace
