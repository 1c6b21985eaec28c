// A save from outside: its levels and counts load within the ranges the tables give them, each
// out-of-range one with a warning naming record and field, and counts saved at the int limit stay
// there through the moves that count them up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LogCapture.h"
#include "RulesFixture.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GDHyperCore.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SDAchievement.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainModule.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDCrew.h"
#include "rules/save/SDHyperCore.h"
#include "rules/save/SDInventory.h"
#include "rules/save/SDPlaylog.h"

namespace {

using namespace zuGame;
// The largest count an int holds; adding 1 to it is signed overflow, so code that counts up from
// here has to stop first.
constexpr int kIntMax = std::numeric_limits<int>::max();

class SavedRangeTest : public rulestest::RulesFixture {
protected:
    const GDCommon& Common() { return *GamedataManager::GDCommon(); }
    // The row is dereferenced without a check, so the type must be one the command table holds.
    const GDCaptainCommand::Data& CommandRow(CaptainCommandDef type) {
        return *GamedataManager::GDCaptainCommand()->GetData(type);
    }
    // The warnings that name the field.
    static int Warnings(const LogCapture& log, const std::string& record, const std::string& field) {
        int n = 0;
        // The text is anchored by "field " in front and the colon behind, so asking for
        // "m_hyperCoreList" does not also count a warning about "m_hyperCoreList[0]".
        for (const auto& m : log.messages(engine::LogLevel::Warning))
            n += m.find("save record " + record + ", field " + field + ":") != std::string::npos;
        return n;
    }
    // Exactly one: a field reported twice fails just as a field not reported at all does.
    static bool Warned(const LogCapture& log, const std::string& record, const std::string& field) {
        return Warnings(log, record, field) == 1;
    }
};

// Each record is built in memory with a few fields out of range, then loaded, and the rules'
// getters are compared with the limits in the tables.
TEST_F(SavedRangeTest, LevelsLoadWithinTheTablesWithOneWarningEach) {
    const auto inspiration = CaptainCommandDef::CaptainCmd_Inspiration;
    SDCaptain captain;
    captain.m_captainLevel = kIntMax;
    (*captain.m_captainCommandDatas)[0].m_level = -5;
    (*captain.m_captainCommandDatas)[1].m_level = kIntMax;
    (*captain.m_captainCommandDatas)[1].m_executeCommand = true;
    (*captain.m_captainCommandDatas)[1].m_remainEffectTime = std::numeric_limits<float>::infinity();
    // The array starts at 0 and the enum at 1, so entry 0 is CaptainSkillEffectDef(1) and entry 1
    // is CaptainSkillEffectDef(2) in the checks below. Crew and hyper core entries are shifted the
    // same way.
    SDCaptainSkill skills;
    (*skills.m_captainSkillDatas)[0].m_level = kIntMax;
    (*skills.m_captainSkillDatas)[1].m_level = -1;
    SDCrew crew;
    (*crew.m_crewDatas)[0].m_level = kIntMax;
    (*crew.m_crewDatas)[0].m_memory = -3;
    (*crew.m_crewDatas)[0].m_unlockSkillIndex = 99;
    SDHyperCore cores;
    (*cores.m_hyperCoreDatas)[0].m_level = kIntMax;
    // A core listed twice, and one listed that is not built.
    *cores.m_hyperCoreList = {HyperCoreTypeDef::HyperCore_001, HyperCoreTypeDef::HyperCore_001,
                              HyperCoreTypeDef::HyperCore_002};

    // Must exist before the loads, since the warnings are given while they run.
    LogCapture log;
    captain.Load();
    skills.Load();
    crew.Load();
    cores.Load();

    EXPECT_EQ(GRCaptain::captainLevel(), Common().captainMaxLevel());
    // Command entry 0 is the mother ship attack and entry 1 is inspiration, so this level was
    // saved as -5 and is raised to 0.
    const auto motherShip = CaptainCommandDef::CaptainCmd_MotherShipAttack;
    EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(motherShip), 0);
    EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(inspiration), CommandRow(inspiration).maxLevel);
    // An endless remaining time is cut to the full effect time of the command's row, not to zero.
    EXPECT_EQ(GRCaptain::GetCaptainCommandData(inspiration)->remainEffectTime,
              CommandRow(inspiration).effectTime);
    // The price of the first level is the first of the array, not what lies before it.
    GRInventory::SetMineral(1e300);
    EXPECT_EQ(GRCaptain::ComputeCaptainCommandLevelupMineralCost(motherShip, 1),
              CommandRow(motherShip).moneyArray[0]);

    const auto first = CaptainSkillEffectDef(1);
    EXPECT_EQ(GRCaptainSkill::GetLevel(first), GRCaptainSkill::GetMaxLevel(first));
    EXPECT_EQ(GRCaptainSkill::GetLevel(CaptainSkillEffectDef(2)), 0);
    // The refund walks the levels bought, not 2^31 of them.
    int refund = 0;
    // The cost is asked for by the level being left, so the sum runs from 0 to one below the
    // maximum: for a maximum of 3 it adds the costs at 0, 1 and 2. The second skill loaded at 0
    // and adds nothing to the refund.
    for (int level = 0; level < GRCaptainSkill::GetMaxLevel(first); ++level)
        refund += GRCaptainSkill::GetSkillPointCost(first, level);
    EXPECT_EQ(GRCaptainSkill::SkillResetRecoverNum(), refund);

    const CrewDataAccessor& member = *GRCrew::GetCrewData(CrewNameDef(1));
    EXPECT_EQ(member.level, Common().crewMaxLevel());
    EXPECT_EQ(member.memory, 0);
    // An index has its limit one below the count, so the saved 99 comes down to the last unlock
    // slot.
    EXPECT_EQ(member.unlockSkillIndex, GRCrew::kSkillUnlockNum - 1);

    const GDHyperCore::Data* coreRow =
        GamedataManager::GDHyperCore()->GetData(HyperCoreTypeDef::HyperCore_001);
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(coreRow, nullptr);
    // With a maximum of 0 the core would load as not built and drop out of the list, and the
    // checks below would no longer test what they mean to.
    ASSERT_GT(coreRow->maxLevel, 0);
    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(HyperCoreTypeDef::HyperCore_001), coreRow->maxLevel);
    // Of the three saved entries the first stays, the repeat goes, and HyperCore_002 goes because
    // its level was left at the default.
    EXPECT_EQ(GRHyperCore::haveHyperCoreList(),
              std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_001});

    const struct {
        const char* record;
        const char* field;
    } warned[] = {
        {"SDCaptain", "m_captainLevel"},
        {"SDCaptain", "m_captainCommandDatas[0].m_level"},
        {"SDCaptain", "m_captainCommandDatas[1].m_level"},
        {"SDCaptain", "m_captainCommandDatas[1].m_remainEffectTime"},
        {"SDCaptainSkill", "m_captainSkillDatas[0].m_level"},
        {"SDCaptainSkill", "m_captainSkillDatas[1].m_level"},
        {"SDCrew", "m_crewDatas[0].m_level"},
        {"SDCrew", "m_crewDatas[0].m_memory"},
        {"SDCrew", "m_crewDatas[0].m_unlockSkillIndex"},
    };
    for (const auto& w : warned) EXPECT_TRUE(Warned(log, w.record, w.field)) << w.record << "." << w.field;
    EXPECT_TRUE(Warned(log, "SDHyperCore", "m_hyperCoreDatas[0].m_level"));
    // One warning for the repeated core and one for the core that is not built, both under the
    // name of the list.
    EXPECT_EQ(Warnings(log, "SDHyperCore", "m_hyperCoreList"), 2);
}

// No decimal of a save loads as NaN, an infinity or below 0: each is brought into range with one
// warning naming record and field.
TEST_F(SavedRangeTest, DecimalsLoadFiniteAndNotNegativeWithOneWarningEach) {
    // Every ordered comparison with NaN is false, so a range check made of < and > alone would let
    // it through.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMax = std::numeric_limits<double>::max();
    SDInventory inventory;
    inventory.m_battery = kNaN;
    inventory.m_mineral = -5;
    inventory.m_circuit = kInf;
    SDCaptain captain;
    captain.m_energy = -std::numeric_limits<float>::infinity();
    SDPlaylog playlog;
    // Minus one second, in ticks of 100 ns.
    playlog.m_playGameTime = engine::TimeSpan(-10'000'000);
    playlog.m_collectMineralNum = kNaN;
    playlog.m_collectBatteryNum = -kInf;
    // Rounds to 0 when cut to a whole number, so it shows that the sign is tested on the decimal
    // itself.
    playlog.m_collectCircuitNum = -0.5;
    playlog.m_maxCrewAtk = kInf;
    SDCaptainModule modules;
    // The list is empty before this, so the module is entry 0, the index its warning carries.
    modules.m_moduleBlasterList->emplace_back(CaptainModuleNameDef::Blaster_000, true, false, false);
    modules.m_moduleBlasterList->back().m_level = 1;
    modules.m_moduleBlasterList->back().m_effectValue = kNaN;

    LogCapture log;
    inventory.Load();
    captain.Load();
    playlog.Load();
    modules.Load();

    EXPECT_EQ(GRInventory::battery(), 0);
    EXPECT_EQ(GRInventory::mineral(), 0);
    // Positive infinity becomes the largest finite double, whereas negative infinity, as in the
    // battery total, becomes 0.
    EXPECT_EQ(GRInventory::circuit(), kMax);
    EXPECT_EQ(GRCaptain::energy(), 0);
    EXPECT_EQ(GRPlaylog::playGameTime(), engine::TimeSpan());
    EXPECT_EQ(GRPlaylog::collectMineralNum(), 0);
    EXPECT_EQ(GRPlaylog::collectBatteryNum(), 0);
    EXPECT_EQ(GRPlaylog::collectCircuitNum(), 0);
    EXPECT_EQ(GRPlaylog::maxCrewAtk(), kMax);
    const auto& blaster = GRCaptainModule::GetModuleDataList(CaptainModuleCategoryDef::Blaster)->at(0);
    // Needed beside the equality below, which would also hold if both sides were infinite.
    EXPECT_TRUE(std::isfinite(blaster->effectValue));
    // A module's bad effect value is not set to 0 but takes the value of a newly made module of
    // the same name and level, here level 1.
    EXPECT_EQ(blaster->effectValue,
              GRCaptainModule::CreateModule(CaptainModuleNameDef::Blaster_000, 1)->effectValue);

    const struct {
        const char* record;
        const char* field;
    } warned[] = {
        {"SDInventory", "m_battery"},         {"SDInventory", "m_mineral"},
        {"SDInventory", "m_circuit"},         {"SDCaptain", "m_energy"},
        {"SDPlaylog", "m_playGameTime"},      {"SDPlaylog", "m_collectMineralNum"},
        {"SDPlaylog", "m_collectBatteryNum"}, {"SDPlaylog", "m_collectCircuitNum"},
        {"SDPlaylog", "m_maxCrewAtk"},        {"SDCaptainModule", "m_moduleBlasterList[0].m_effectValue"},
    };
    // Non-fatal checks with the name attached, so one run lists each field that lacks its warning.
    for (const auto& w : warned) EXPECT_TRUE(Warned(log, w.record, w.field)) << w.record << "." << w.field;
}

// Negative counts are raised to 0 on loading, while counts at the limit are kept and then put
// through the moves that would raise them.
TEST_F(SavedRangeTest, CountsAtTheIntLimitStayThere) {
    SDPlaylog playlog;
    playlog.m_useCaptainCommandNum = kIntMax;
    playlog.m_totalResetCaptainSkillNum = kIntMax;
    playlog.m_enemyDeadNum = -7;
    SDAchievement achievements;
    const auto warp = AchievementTypeDef::WarpUseNum;
    (*achievements.m_achievements)[static_cast<int>(warp)] = kIntMax;
    (*achievements.m_achievements)[static_cast<int>(AchievementTypeDef::EnemyKill)] = -2;
    SDCaptain captain;
    const auto inspiration = CaptainCommandDef::CaptainCmd_Inspiration;
    (*captain.m_captainCommandDatas)[1].m_level = 1;
    // One bought level gives the reset below something to take back.
    SDCaptainSkill skills;
    (*skills.m_captainSkillDatas)[0].m_level = 1;

    LogCapture log;
    playlog.Load();
    achievements.Load();
    captain.Load();
    skills.Load();
    EXPECT_EQ(GRPlaylog::enemyDeadNum(), 0);
    EXPECT_TRUE(Warned(log, "SDPlaylog", "m_enemyDeadNum"));
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 0);
    // The index in the warning is the number of the achievement type, so EnemyKill is entry 1.
    EXPECT_TRUE(Warned(log, "SDAchievement", "m_achievements[1]"));

    // Using the command would add 1 to the saved use count, which must stay at the limit instead
    // of wrapping to a negative number.
    GRCaptain::ExecuteCaptainCommand(inspiration);
    EXPECT_EQ(GRPlaylog::useCaptainCommandNum(), kIntMax);
    GRCaptainSkill::SkillReset();
    EXPECT_EQ(GRPlaylog::totalResetCaptainSkillNum(), kIntMax);
    // Above the last tier a level is kept as it is, and collecting does not raise it.
    EXPECT_EQ(GRAchievement::GetAchievementLevel(warp), kIntMax);
    // LevelUp returns the level after the attempt, so an unchanged limit shows that nothing was
    // added.
    EXPECT_EQ(GRAchievement::LevelUp(warp), kIntMax);
}

}  // namespace
