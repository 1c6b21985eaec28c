#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RulesFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rules/GRPerk.h"
#include "rules/save/SDPerk.h"
#include "rules/services/HudServices.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using zuGame::GRPerk;
using zuGame::PerkEffectDef;
using zuGame::PerkEffectNameDef;
using zuGame::SDPerk;

class RecordingHudServices final : public zuGame::HudServices {
public:
    rulestest::CallLog log;
    void UpdatePerkEffectTime() override { log.Add("UpdatePerkEffectTime()"); }
    void AddDailyBonusPerk(PerkEffectNameDef _nameType) override {
        log.Add("AddDailyBonusPerk(" + std::to_string(static_cast<int>(_nameType)) + ")");
    }
    void EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef) override {
        log.Add("EndPerkUse(" + std::to_string(static_cast<int>(_nameType)) + "," +
                std::to_string(static_cast<int>(_effectDef)) + ")");
    }
};

class PerkTab : public engine::Behaviour {};

class GRPerkTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        zuGame::HudServices::Install(&hud);
    }

    // A record whose DoubleDamage slot was started by _name and ends _seconds after now.
    static SDPerk DoubleDamageEndingIn(double _seconds,
                                       PerkEffectNameDef _name = PerkEffectNameDef::Perk_DoubleDamage_30) {
        SDPerk record;
        SDPerk::PerkEffect& slot = (*record.m_perkEffectDatas)[1];
        slot.m_endTime = CurrentTime().Add(TimeSpan::FromSeconds(_seconds));
        slot.m_nameType = _name;
        slot.m_effectType = PerkEffectDef::DoubleDamage;
        return record;
    }

    static void LoadAndPostLoad(SDPerk& _record) {
        _record.Load();
        _record.PostLoad();
    }

    static std::string Text(PerkEffectDef _type) {
        const std::string* text = GRPerk::GetRemainEffectTimeText(_type);
        return text != nullptr ? *text : "none";
    }

    void RegisterTab() {
        tabObject = engine::GameObject::Create("perkTab");
        GRPerk::uiTabMainPerk(engine::Ref<engine::Component>(tabObject->AddComponent<PerkTab>()));
    }

    RecordingHudServices hud;
    engine::GameObject* tabObject = nullptr;
};

TEST_F(GRPerkTest, NewGameHasNoStockAndNoRunningEffect) {
    SDPerk record;
    record.Reset();
    record.PostLoad();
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
    LoadAndPostLoad(record);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Perk_RecoveryEnergy), 0);
    ASSERT_NE(GRPerk::GetPerkEffect(PerkEffectDef::HalfEnemyNum), nullptr);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::HalfEnemyNum));

    record.CheckLoadData();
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
    const Case cases[] = {
        {90, PerkEffectNameDef::Perk_DoubleDamage_30, true, "01:30"},
        {3599, PerkEffectNameDef::Perk_DoubleDamage_30, true, "59:59"},
        // Hours are not shown.
        {3600, PerkEffectNameDef::Perk_DoubleDamage_60, true, "00:00"},
        // Ended while the game was closed: runs with 0 s until the first frame.
        {-3600, PerkEffectNameDef::Perk_DoubleDamage_10, true, "00:00"},
        // A trial has no name and does not survive a restart.
        {120, PerkEffectNameDef::Unknown, false, "none"},
    };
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
    GRPerk::Update(1.0f / 60.0f);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_EQ(GRPerk::GetRemainEffectTimeText(PerkEffectDef::DoubleDamage), nullptr);
    const zuGame::PerkEffectAccessor& slot = *GRPerk::GetPerkEffect(PerkEffectDef::DoubleDamage);
    EXPECT_EQ(slot.nameType, PerkEffectNameDef::Unknown);
    EXPECT_EQ(slot.effectType, PerkEffectDef::Unknown);
    // The end time stays: the reward draw goes by it.
    EXPECT_EQ(slot.endTime, CurrentTime().Add(TimeSpan::FromSeconds(-3600)));
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 1);
}

TEST_F(GRPerkTest, CountdownFollowsTheUnscaledFrameTime) {
    SDPerk record = DoubleDamageEndingIn(90);
    (*record.m_perkEffectDatas)[3] = {CurrentTime().Add(TimeSpan::FromSeconds(0.5)),
                                      PerkEffectNameDef::Perk_MineralDrop_10, PerkEffectDef::MineralDrop};
    LoadAndPostLoad(record);
    GRPerk::Update(0.6f);
    EXPECT_EQ(Text(PerkEffectDef::DoubleDamage), "01:29");
    EXPECT_TRUE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::MineralDrop));
    EXPECT_EQ(characters.log.Count("DisableBuff(4)"), 1);
    EXPECT_EQ(characters.log.Count("DisableBuff(0)"), 0);
}

TEST_F(GRPerkTest, SaveThenLoadGivesTheSameStockAndSlotsEachTime) {
    SDPerk original = DoubleDamageEndingIn(1800);
    (*original.m_perkDatas)[7].m_remain = 2;
    LoadAndPostLoad(original);
    GRPerk::AddPerk(PerkEffectNameDef::Perk_HalfEnemyNum_60, 3);
    SDPerk saved;
    saved.Save();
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

TEST_F(GRPerkTest, StockIgnoresUnknown) {
    SDPerk record;
    record.Reset();
    GRPerk::AddPerk(PerkEffectNameDef::Unknown, 5);
    EXPECT_EQ(GRPerk::GetPerkRemain(PerkEffectNameDef::Unknown), 0);
    SDPerk saved;
    saved.Save();
    for (const SDPerk::PerkData& data : *saved.m_perkDatas) EXPECT_EQ(data.m_remain, 0);
}

TEST_F(GRPerkTest, DailyBonusAddsOneTenOrThirtyMinutePerkOrTheEnergyRefill) {
    SDPerk record;
    record.Reset();
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        const PerkEffectNameDef perk = GRPerk::AddPerkRandom_DailBbonus();
        drawn.insert(static_cast<int>(perk));
    }
    EXPECT_EQ(drawn.size(), 13u);
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 13);
    int total = 0;
    for (int n = 1; n <= GRPerk::kPerkNum; ++n)
        total += GRPerk::GetPerkRemain(static_cast<PerkEffectNameDef>(n));
    EXPECT_EQ(total, 300);
    // No perk page registered: nothing is told.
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
    Step();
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
    GRPerk::EndUsePerk(PerkEffectDef::Unknown);
    GRPerk::EndUsePerk(7);
    GRPerk::EndUsePerk(-1);
}

}  // namespace
