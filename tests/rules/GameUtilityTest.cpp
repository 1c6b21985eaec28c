/*
 * Checks the combined stats of GameUtility, and its stopwatch, start of play, movement limits and
 * 2D crossing tests, against expected numbers. The fixture loads an empty set of save records
 * before a test; helpers then put a source such as a skill, core, module or perk into a known
 * state, by loading a record or by writing to the loaded data. Stats are read through a table of
 * named functions or called directly, and they reflect whatever the sources hold at that moment. A
 * helper that loads a record replaces that source, so live edits have to follow the load they
 * build on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HyperCoreRecords.h"
#include "RulesFixture.h"
#include "ScratchDir.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Random.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPerk.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainModule.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDCrew.h"
#include "rules/save/SDHyperCore.h"
#include "rules/save/SDPerk.h"

namespace {

using rulestest::LoadCores;

using zuGame::CaptainCommandDef;
using zuGame::CaptainModuleNameDef;
using zuGame::CaptainSkillEffectDef;
using zuGame::CrewSkillEffectDef;
using zuGame::GameUtility;
using zuGame::HyperCoreTypeDef;
using zuGame::PerkEffectDef;
using Stat = std::function<double()>;

// Pairs a stat with the name that test cases look it up by and that failure messages print, so a
// name in a case has to match the table letter for letter.
struct NamedStat {
    const char* name;
    // Called anew for each reading, so the result follows the sources as they change during a
    // test.
    Stat read;
};

// Every stat as a double, so one table can hold them all.
const std::vector<NamedStat>& AllStats() {
    // Built once, on first use, and shared by the tests; that is fine because it holds functions
    // and not values. A stat added here also enters the new-game test, where it must read 0 unless
    // given an exception, and the crew skill test, where it must stay unmoved by skills that don't
    // list it.
    static const std::vector<NamedStat> stats = {
        {"CaptainAtk", GameUtility::CaptainAtk},
        {"CaptainMemoryAtk", [] { return double(GameUtility::CaptainMemoryAtk()); }},
        {"CaptainSkillAtk", GameUtility::CaptainSkillAtk},
        {"CaptainModuleAtk", GameUtility::CaptainModuleAtk},
        {"CaptainHyperCoreAtk", GameUtility::CaptainHyperCoreAtk},
        {"CaptainAtkSpeed", GameUtility::CaptainAtkSpeed},
        {"CaptainCriticalAtk", GameUtility::CaptainCriticalAtk},
        {"CaptainCriticalChance", GameUtility::CaptainCriticalChance},
        {"CaptainCmdCoolDownTime", [] { return double(GameUtility::CaptainCmdCoolDownTime()); }},
        {"CaptainCommandMineralDropBonus", GameUtility::CaptainCommandMineralDropBonus},
        {"CrewMeleeAtk", GameUtility::CrewMeleeAtk},
        {"CrewRangedAtk", GameUtility::CrewRangedAtk},
        {"CrewSpecialAtk", GameUtility::CrewSpecialAtk},
        {"CrewMeleeSkillAtk", GameUtility::CrewMeleeSkillAtk},
        {"CrewRangedSkillAtk", GameUtility::CrewRangedSkillAtk},
        {"CrewSpecialSkillAtk", GameUtility::CrewSpecialSkillAtk},
        {"CrewMeleeModuleAtk", GameUtility::CrewMeleeModuleAtk},
        {"CrewRangedModuleAtk", GameUtility::CrewRangedModuleAtk},
        {"CrewSpecialModuleAtk", GameUtility::CrewSpecialModuleAtk},
        {"CrewMeleeHyperCoreAtk", GameUtility::CrewMeleeHyperCoreAtk},
        {"CrewRangedHyperCoreAtk", GameUtility::CrewRangedHyperCoreAtk},
        {"CrewSpecialHyperCoreAtk", GameUtility::CrewSpecialHyperCoreAtk},
        {"CrewComboMeleeAtk", GameUtility::CrewComboMeleeAtk},
        {"CrewComboRangedAtk", GameUtility::CrewComboRangedAtk},
        {"CrewComboSpeciaAtk", GameUtility::CrewComboSpeciaAtk},
        {"SplashDamage", GameUtility::SplashDamage},
        {"EnergyRecover", [] { return double(GameUtility::EnergyRecover()); }},
        {"EnergyMax", [] { return double(GameUtility::EnergyMax()); }},
        {"EnemyMineral", GameUtility::EnemyMineral},
        {"BossMineral", GameUtility::BossMineral},
        {"MineoriteMineral", GameUtility::MineoriteMineral},
        {"MineoriteChance", [] { return double(GameUtility::MineoriteChance()); }},
        {"EnemyNum", [] { return double(GameUtility::EnemyNum()); }},
        {"EnemyLifeDown", GameUtility::EnemyLifeDown},
        {"BossButtleTime", [] { return double(GameUtility::BossButtleTime()); }},
        {"ReturnMineral", GameUtility::ReturnMineral},
        {"WarpCircuit", GameUtility::WarpCircuit},
    };
    return stats;
}

double Read(const std::string& name) {
    for (const NamedStat& s : AllStats()) {
        if (name == s.name) return s.read();
    }
    // A misspelt name marks the test as failed but lets it run on. The failure is needed because
    // the 0 returned below would satisfy a case that expects 0.
    ADD_FAILURE() << "no stat " << name;
    return 0;
}

// The helpers are static so that the lambdas in the case tables, which capture nothing, can call
// them.
class GameUtilityTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so the records are loaded on top of what it prepares.
        RulesFixture::SetUp();
        LoadNewGame();
    }

    // Every source as in a new game: no skill, core, module, command, perk or crew memory.
    static void LoadNewGame() {
        // Also called between the cases of a single test, so it has to undo whatever a case did,
        // not just fill in a first state.
        zuGame::SDCaptain captain;
        captain.CheckLoadData();
        captain.Load();
        zuGame::SDCaptainSkill skills;
        skills.Load();
        LoadCores({});
        EquipModules({});
        zuGame::SDPerk perks;
        perks.Load();
        perks.PostLoad();
        zuGame::SDCrew crew;
        crew.Load();
        // The tests change these two through GameUtility itself and not through a record, so they
        // are set back by hand. A command bonus of 20 left over would make the next test start
        // with a maximum energy of 70 instead of 50.
        GameUtility::ResetCrewEffect();
        GameUtility::energyMaxCaptainCommand(0);
    }

    static void SetSkill(CaptainSkillEffectDef type, int level) {
        // Writes the level straight into the loaded skill, replacing the old one. It must follow
        // LoadNewGame, which loads the skills afresh.
        zuGame::GRCaptainSkill::GetSkillData(type)->level = level;
    }
    // One equipped module per given slot list entry, with its stored effect value (set once loaded:
    // a load keeps a value within its row's range, and these need not lie there).
    static void EquipModules(const std::vector<std::pair<CaptainModuleNameDef, double>>& modules) {
        // A new record per call means the given modules replace the equipped ones instead of
        // joining them, and an empty list takes everything off.
        zuGame::SDCaptainModule record;
        record.CheckLoadData();
        // Remembers where a module went, because its value can be written only after the load,
        // when it is looked up by category and index.
        struct Stored {
            zuGame::CaptainModuleCategoryDef category;
            int index;
            double value;
        };
        std::vector<Stored> stored;
        for (auto [name, value] : modules) {
            zuGame::SDCaptainModule::CaptainModuleData data(name, true, false, false);
            // The enum value serves as an index into the member list, so this relies on the values
            // running from 0 without gaps, in list order.
            const std::string n(
                zuGame::EnumMembers<CaptainModuleNameDef>::list[static_cast<int>(name)].first);
            using C = zuGame::CaptainModuleCategoryDef;
            // The category is taken from the start of the member's name: Head_001 gives Head. A
            // name that fits none of the four prefixes counts as a pouch.
            const C category = n.starts_with("Blaster")  ? C::Blaster
                               : n.starts_with("Bullet") ? C::Bullet
                               : n.starts_with("Head")   ? C::Head
                               : n.starts_with("Body")   ? C::Body
                                                         : C::Pouch;
            // A reference, so that the push below changes the record itself. The lists are named
            // differently from the categories: Head goes to the helmet list and Body to the suit
            // list.
            auto& list = category == C::Blaster  ? record.m_moduleBlasterList
                         : category == C::Bullet ? record.m_moduleBulletList
                         : category == C::Head   ? record.m_moduleHelmetList
                         : category == C::Body   ? record.m_moduleSuitList
                                                 : record.m_modulePouchList;
            // The size is read before the push, so it is the index the module is about to get.
            // Indices count per category: a blaster and a helmet equipped together are both at 0.
            stored.push_back({category, static_cast<int>(list->size()), value});
            list->push_back(data);
        }
        record.Load();
        // Finding a module by its index in the record relies on the load keeping the order of the
        // lists.
        for (const Stored& module : stored)
            zuGame::GRCaptainModule::GetModuleData(module.category, module.index)->effectValue = module.value;
    }
    static void RunCommand(CaptainCommandDef type, int level) {
        // Sets level and running flag on the loaded command without any timer, so it keeps running
        // until the flag is cleared or the captain is loaded again.
        zuGame::CaptainCommandAccessor* command = zuGame::GRCaptain::GetCaptainCommandData(type);
        command->level = level;
        command->executeCommand = true;
    }
    static void RunPerk(zuGame::PerkEffectNameDef name, PerkEffectDef effect) {
        zuGame::SDPerk record;
        // Slots are ordered by effect, with the effect numbered 1 in slot 0. An effect with the
        // value 0 must not be passed, as it would index before the start.
        auto& slot = (*record.m_perkEffectDatas)[static_cast<int>(effect) - 1];
        // The end lies ten minutes ahead, so the perk is still running when the stat is read.
        slot.m_endTime = CurrentTime().AddMinutes(10);
        slot.m_nameType = name;
        slot.m_effectType = effect;
        record.Load();
        record.PostLoad();
    }
    // Two joined crew members with the given memory levels.
    static void LoadCrewMemory(int first, int second) {
        // Slots 0 and 1 belong to the crew members numbered 1 and 2, who are joined below. The
        // bonus depends on the sum of their levels: 20 and 4 make 24, worth 24 * 1 * 20 = 480,
        // while 20 and 5 reach the next band with 25 * 2 * 20 = 1000.
        zuGame::SDCrew record;
        (*record.m_crewDatas)[0] = {1, first, 0, -1};
        (*record.m_crewDatas)[1] = {1, second, 0, -1};
        record.m_joinedCrewList->push_back(static_cast<zuGame::CrewNameDef>(1));
        record.m_joinedCrewList->push_back(static_cast<zuGame::CrewNameDef>(2));
        record.Load();
    }
};

TEST_F(GameUtilityTest, WithoutSourcesOnlyTheTableBasesRemain) {
    for (const NamedStat& s : AllStats()) {
        const std::string name = s.name;
        // Only the stats with a base of their own are named here; any other entry of the table
        // must read exactly 0.
        const double expected = name == "CaptainCriticalChance" ? 5
                                : name == "EnergyMax"           ? 50
                                : name == "MineoriteChance"     ? 5
                                : name == "EnergyRecover"       ? 1  // the base recovery step
                                                                : 0;
        EXPECT_EQ(s.read(), expected) << name;
    }
    EXPECT_EQ(GameUtility::CaptainAtkSpeedRatio(), 0.0f);
}

TEST_F(GameUtilityTest, EachCrewSkillFeedsItsStats) {
    // A stat that is not listed as raised must stay unchanged, so a case also catches a skill that
    // spills over into a stat it should leave alone.
    struct Case {
        CrewSkillEffectDef skill;
        std::vector<std::string> raised;
    };
    // The last two rows, Unknown and the cast value 16, must be accepted and change nothing.
    const Case cases[] = {
        {CrewSkillEffectDef::CriticalDamage, {"CaptainCriticalAtk"}},
        {CrewSkillEffectDef::CriticalChance, {"CaptainCriticalChance"}},
        {CrewSkillEffectDef::TotalDamage,
         {"CaptainAtk", "CaptainSkillAtk", "CrewMeleeAtk", "CrewRangedAtk", "CrewSpecialAtk",
          "CrewMeleeSkillAtk", "CrewRangedSkillAtk", "CrewSpecialSkillAtk"}},
        {CrewSkillEffectDef::CaptainDamage, {"CaptainAtk", "CaptainSkillAtk"}},
        {CrewSkillEffectDef::CrewTotalDamage,
         {"CrewMeleeAtk", "CrewRangedAtk", "CrewSpecialAtk", "CrewMeleeSkillAtk", "CrewRangedSkillAtk",
          "CrewSpecialSkillAtk"}},
        {CrewSkillEffectDef::CrewComboDamage,
         {"CrewComboMeleeAtk", "CrewComboRangedAtk", "CrewComboSpeciaAtk"}},
        {CrewSkillEffectDef::CrewMeleeDamage, {"CrewMeleeAtk", "CrewMeleeSkillAtk"}},
        {CrewSkillEffectDef::CrewRangedDamage, {"CrewRangedAtk", "CrewRangedSkillAtk"}},
        {CrewSkillEffectDef::CrewSpecialDamage, {"CrewSpecialAtk", "CrewSpecialSkillAtk"}},
        // Not the mineorites.
        {CrewSkillEffectDef::TotalMineral, {"EnemyMineral", "BossMineral"}},
        {CrewSkillEffectDef::BossMineral, {"BossMineral"}},
        {CrewSkillEffectDef::EnemyMineral, {"EnemyMineral"}},
        {CrewSkillEffectDef::MineoriteMineral, {"MineoriteMineral"}},
        {CrewSkillEffectDef::MineoriteChance, {"MineoriteChance"}},
        {CrewSkillEffectDef::MaxEnergy, {"EnergyMax"}},
        {CrewSkillEffectDef::Unknown, {}},
        {static_cast<CrewSkillEffectDef>(16), {}},
    };
    for (const Case& c : cases) {
        // Readings taken before the skill is added cancel out the bases: maximum energy goes from
        // 50 to 70 and counts as 20.
        std::vector<double> before;
        for (const NamedStat& s : AllStats()) before.push_back(s.read());
        // Adding 10 twice tells summing from overwriting: the stat must rise by 20, where a
        // replaced value would give 10.
        GameUtility::AddCrewSkillEffect(c.skill, 10);
        GameUtility::AddCrewSkillEffect(c.skill, 10);
        for (std::size_t i = 0; i < AllStats().size(); ++i) {
            const std::string name = AllStats()[i].name;
            const bool raised = std::find(c.raised.begin(), c.raised.end(), name) != c.raised.end();
            EXPECT_EQ(AllStats()[i].read() - before[i], raised ? 20 : 0)
                << name << " after skill " << static_cast<int>(c.skill);
        }
        // The differences would hold without this, as the next case takes new readings. The check
        // after the loop is what depends on it: TotalDamage and CaptainDamage would otherwise
        // leave 40 on CaptainAtk.
        GameUtility::ResetCrewEffect();
    }
    EXPECT_EQ(GameUtility::CaptainAtk(), 0);
}

TEST_F(GameUtilityTest, EachSourceAddsItsShare) {
    // The expected numbers are full readings, not increases, so bases are included: unlimited
    // energy 2 adds 10 to the base of 50 and expects 60. Entries of 0 check that a source stays
    // out of a neighbouring stat.
    struct Case {
        const char* source;
        std::function<void()> set;
        std::vector<std::pair<std::string, double>> stats;
    };
    const Case cases[] = {
        {"precise shot 2",
         [] { SetSkill(CaptainSkillEffectDef::CS_PreciseShot, 2); },
         {{"CaptainAtk", 50}, {"CaptainSkillAtk", 50}}},
        {"cooling up 3", [] { SetSkill(CaptainSkillEffectDef::CS_CoolingUp, 3); }, {{"CaptainAtkSpeed", 15}}},
        {"great commander 1",
         [] { SetSkill(CaptainSkillEffectDef::CS_GreatCommander, 1); },
         {{"CaptainCmdCoolDownTime", 5}}},
        {"inn fighter 1",
         [] { SetSkill(CaptainSkillEffectDef::CS_InnFighter, 1); },
         {{"CrewMeleeAtk", 25}, {"CrewMeleeSkillAtk", 25}, {"CrewRangedAtk", 0}}},
        {"star formation 2 (special combo)",
         [] { SetSkill(CaptainSkillEffectDef::CS_StarFormation2, 1); },
         {{"CrewComboSpeciaAtk", 25}, {"CrewComboRangedAtk", 0}}},
        {"star formation 3 (ranged combo)",
         [] { SetSkill(CaptainSkillEffectDef::CS_StarFormation3, 1); },
         {{"CrewComboRangedAtk", 25}, {"CrewComboSpeciaAtk", 0}}},
        {"unlimited energy 2",
         [] { SetSkill(CaptainSkillEffectDef::CS_UnlimitedEnergy, 2); },
         {{"EnergyMax", 60}}},
        {"hyper jammer 4", [] { SetSkill(CaptainSkillEffectDef::CS_HyperJammer, 4); }, {{"EnemyNum", 4}}},
        {"accelerating device 2",
         [] { SetSkill(CaptainSkillEffectDef::CS_AcceleratingDevice, 2); },
         {{"BossButtleTime", 4}}},
        {"over technology 4",
         [] { SetSkill(CaptainSkillEffectDef::CS_OverTechnology, 4); },
         {{"WarpCircuit", 50}}},
        {"tractor beam 1",
         [] { SetSkill(CaptainSkillEffectDef::CS_TractorBeam, 1); },
         {{"ReturnMineral", 10}}},
        {"through leaser 1",
         [] { SetSkill(CaptainSkillEffectDef::CS_ThroughLeaser, 1); },
         {{"SplashDamage", 5}}},
        // Cores deal 5000 damage per level to captain and crew and raise their own stat by their effect.
        {"core 8 at level 2",
         [] {
             // The pair is core number and level. Two levels give 2 * 5000 = 10000 to captain and
             // crew alike, and the core's own effect of 40 goes to the captain alone.
             LoadCores({{8, 2}});
         },
         {{"CaptainAtk", 10000 + 40},
          {"CaptainHyperCoreAtk", 10040},
          {"CrewMeleeAtk", 10000},
          {"CrewSpecialHyperCoreAtk", 10000}}},
        {"core 7 at level 1",
         [] {
             // Reaches the mineorites too, unlike the crew skill TotalMineral.
             LoadCores({{7, 1}});
         },
         {{"EnemyMineral", 10}, {"BossMineral", 10}, {"MineoriteMineral", 10}}},
        {"core 10 at level 1",
         [] {
             LoadCores({{10, 1}});
         },
         {{"CaptainCriticalAtk", 20}}},
        {"core 9 at level 1",
         [] {
             LoadCores({{9, 1}});
         },
         {{"CrewComboMeleeAtk", 20}}},
        {"core 13 at level 1",
         [] {
             LoadCores({{13, 1}});
         },
         {{"CrewRangedAtk", 5000 + 20}, {"CrewRangedHyperCoreAtk", 5020}, {"CrewMeleeAtk", 5000}}},
        {"core 20 at level 2",
         [] {
             LoadCores({{20, 2}});
         },
         {{"WarpCircuit", 10}}},
        {"cores 8 and 11: the damage bonus",
         [] {
             // Three levels together give 15000, and the bonus adds a tenth of that, 1500. The 20
             // from core 8 is added afterwards without being raised, so the captain gets 16520 and
             // the crew 16500.
             LoadCores({{8, 1}, {11, 2}});
         },
         {{"CaptainAtk", 15000 + 1500 + 20}, {"CrewMeleeAtk", 16500}}},
        // A blaster's effect is raised by the blaster core.
        {"blaster damage 10",
         [] {
             EquipModules({{CaptainModuleNameDef::Blaster_001, 10}});
         },
         {{"CaptainAtk", 10}, {"CaptainModuleAtk", 10}}},
        {"blaster damage 10 with core 15 at level 2",
         [] {
             // The core lifts the module's 10 by a tenth to 11. Its own 10000 damage shows in
             // CaptainAtk but not in the module share.
             LoadCores({{15, 2}});
             EquipModules({{CaptainModuleNameDef::Blaster_001, 10}});
         },
         {{"CaptainAtk", 10000 + 11}, {"CaptainModuleAtk", 11}}},
        {"helmet crew damage 8",
         [] {
             EquipModules({{CaptainModuleNameDef::Head_001, 8}});
         },
         {{"CrewMeleeAtk", 8}, {"CrewRangedModuleAtk", 8}, {"CrewSpecialAtk", 8}}},
        {"suit boss minerals 6",
         [] {
             EquipModules({{CaptainModuleNameDef::Body_003, 6}});
         },
         {{"BossMineral", 6}, {"EnemyMineral", 0}}},
        {"pouch total minerals 4",
         [] {
             EquipModules({{CaptainModuleNameDef::Pouch_001, 4}});
         },
         {{"EnemyMineral", 4}, {"BossMineral", 4}, {"MineoriteMineral", 4}}},
        {"bullet splash 3",
         [] {
             EquipModules({{CaptainModuleNameDef::Bullet_003, 3}});
         },
         {{"SplashDamage", 3}}},
        {"inspiration running at level 1",
         [] { RunCommand(CaptainCommandDef::CaptainCmd_Inspiration, 1); },
         {{"CaptainCriticalChance", 5 + 10}}},
        {"inspiration learned, not running",
         [] {
             // A level without the running flag must add nothing, so the chance stays at its base
             // of 5.
             RunCommand(CaptainCommandDef::CaptainCmd_Inspiration, 3);
             zuGame::GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Inspiration)
                 ->executeCommand = false;
         },
         {{"CaptainCriticalChance", 5}}},
        {"jamming running at level 2",
         [] { RunCommand(CaptainCommandDef::CaptainCmd_Jamming, 2); },
         {{"EnemyLifeDown", 12}}},
        {"regen perk",
         [] { RunPerk(zuGame::PerkEffectNameDef::Perk_RegenEnergySpeed_10, PerkEffectDef::RegenEnergy); },
         {{"EnergyRecover", 2}}},
        {"regen perk with equip generator 1",
         [] {
             // Loading the perk record leaves the skills alone, so the level set here still counts
             // afterwards. The expected value is computed in float and then widened, because the
             // stat carries float rounding: the result is slightly above 2.4 and would not match a
             // double 2.4.
             SetSkill(CaptainSkillEffectDef::CS_EquipGenerator, 1);
             RunPerk(zuGame::PerkEffectNameDef::Perk_RegenEnergySpeed_10, PerkEffectDef::RegenEnergy);
         },
         {{"EnergyRecover", double((1.0f + 0.2f) * 2)}}},
        {"another perk",
         [] { RunPerk(zuGame::PerkEffectNameDef::Perk_DoubleDamage_10, PerkEffectDef::DoubleDamage); },
         {{"EnergyRecover", 1}}},
        {"command energy bonus", [] { GameUtility::energyMaxCaptainCommand(20); }, {{"EnergyMax", 70}}},
        // Memory bands: up to 24 scale 1, from 25 scale 2, from 50 scale 3.
        {"crew memory 24",
         [] { LoadCrewMemory(20, 4); },
         {{"CaptainMemoryAtk", 24 * 1 * 20}, {"CaptainAtk", 480}}},
        {"crew memory 25", [] { LoadCrewMemory(20, 5); }, {{"CaptainMemoryAtk", 25 * 2 * 20}}},
        {"crew memory 60", [] { LoadCrewMemory(30, 30); }, {{"CaptainMemoryAtk", 60 * 3 * 20}}},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case, so the sources are cleared here to keep one case
        // out of the next.
        LoadNewGame();
        c.set();
        for (const auto& [name, expected] : c.stats)
            EXPECT_DOUBLE_EQ(Read(name), expected) << c.source << ": " << name;
    }
}

// The maximum is read every frame and kept between reads: each of its parts changed alone still
// shows at once, the table's base among them.
TEST_F(GameUtilityTest, EnergyMaxFollowsEachPartChangedAlone) {
    // The parts add up step by step: 50 from the table, 20 from the command, 10 from the skill and
    // 5 from the crew make 85.
    EXPECT_EQ(GameUtility::EnergyMax(), 50);
    GameUtility::energyMaxCaptainCommand(20);
    EXPECT_EQ(GameUtility::EnergyMax(), 70);
    SetSkill(CaptainSkillEffectDef::CS_UnlimitedEnergy, 2);
    EXPECT_EQ(GameUtility::EnergyMax(), 80);
    GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::MaxEnergy, 5);
    EXPECT_EQ(GameUtility::EnergyMax(), 85);

    // The changed table is written to a scratch directory, so the asset file stays as it is.
    ScratchDir scratch;
    nlohmann::json rows =
        nlohmann::json::parse(std::ifstream(HALVORA_SOURCE_DIR "/assets/tables/GDCommon.json"));
    for (auto& row : rows)
        if (row["Name"] == "BaseEnergy") row["Value"] = 65;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded below.
    std::ofstream(scratch.path() / "GDCommon.json") << rows.dump();
    auto common = std::make_shared<zuGame::GDCommon>();
    common->Load((scratch.path() / "GDCommon.json").string());
    // Swaps the whole table object. The base goes from 50 to 65 and the other 35 stay, which gives
    // 100.
    zuGame::GamedataManager::Instance()->m_gdCommon = common;
    EXPECT_EQ(GameUtility::EnergyMax(), 100);
    // Without a table the base counts as 0 instead of failing, leaving 20 + 10 + 5 = 35.
    zuGame::GamedataManager::Instance()->m_gdCommon = nullptr;
    EXPECT_EQ(GameUtility::EnergyMax(), 35);
}

TEST_F(GameUtilityTest, SharesAddUpToTheirStat) {
    // Several sources are active at once, so the totals are compared with sums of parts that are
    // not zero. The test checks how the parts combine, not their size.
    GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::TotalDamage, 7);
    GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::CaptainDamage, 3);
    GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::CrewRangedDamage, 9);
    SetSkill(CaptainSkillEffectDef::CS_PreciseShot, 1);
    SetSkill(CaptainSkillEffectDef::CS_Sniping, 2);
    LoadCores({{8, 2}, {11, 1}, {13, 3}});
    EquipModules({{CaptainModuleNameDef::Blaster_001, 12}, {CaptainModuleNameDef::Head_003, 6}});
    // Memory 15 lies in the first band and gives 15 * 1 * 20 = 300. It is a part of the captain's
    // total only; the crew's total has no memory share.
    LoadCrewMemory(10, 5);

    EXPECT_DOUBLE_EQ(GameUtility::CaptainAtk(),
                     GameUtility::CaptainSkillAtk() + GameUtility::CaptainModuleAtk() +
                         GameUtility::CaptainHyperCoreAtk() + GameUtility::CaptainMemoryAtk());
    EXPECT_DOUBLE_EQ(GameUtility::CrewRangedAtk(), GameUtility::CrewRangedSkillAtk() +
                                                       GameUtility::CrewRangedModuleAtk() +
                                                       GameUtility::CrewRangedHyperCoreAtk());
    // The stat is a percentage and the ratio its fraction: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(GameUtility::CaptainAtkRatio(), GameUtility::CaptainAtk() / 100);
}

TEST_F(GameUtilityTest, CriticalChanceRoundsToOneDecimalTowardZero) {
    // The base of 5 is added before rounding. Exact halves go down, 12.25 to 12.2 and 12.75 to
    // 12.7, while 12.26 still goes up to 12.3, so this is neither cutting off nor rounding halves
    // to even. Both halves are exact in binary, so no representation error decides them.
    const std::pair<double, double> cases[] = {{7.25, 12.2}, {7.75, 12.7}, {7.26, 12.3}, {0.04, 5.0}};
    for (auto [moduleValue, expected] : cases) {
        EquipModules({{CaptainModuleNameDef::Pouch_003, moduleValue}});
        EXPECT_DOUBLE_EQ(GameUtility::CaptainCriticalChance(), expected) << 5 + moduleValue;
    }
}

TEST_F(GameUtilityTest, CommandEnergyCostIsTheCoreNumberedLikeTheCommand) {
    std::vector<std::pair<int, int>> cores;
    // The level equals the core's number, so a command that used the wrong core would show a
    // different cost.
    for (int n = 1; n <= 6; ++n) cores.emplace_back(n, n);
    LoadCores(cores);
    for (int n = 1; n <= 6; ++n) {
        // The result is negative because it is a change to the cost: command 3 with core 3 at
        // level 3 gives -3.
        EXPECT_EQ(GameUtility::CaptainCmdEnergyCost(static_cast<CaptainCommandDef>(n)), -n) << n;
    }
    // Commands without a matching core give 0, and so does the cast value 20, which must be
    // tolerated as input.
    EXPECT_EQ(GameUtility::CaptainCmdEnergyCost(CaptainCommandDef::CaptainCmd_FTL), 0);
    EXPECT_EQ(GameUtility::CaptainCmdEnergyCost(CaptainCommandDef::Unknown), 0);
    EXPECT_EQ(GameUtility::CaptainCmdEnergyCost(static_cast<CaptainCommandDef>(20)), 0);
}

TEST_F(GameUtilityTest, PlayTimeStopwatch) {
    using namespace std::chrono_literals;
    // Stopping and resuming with no start before them must leave the time at exactly zero, so
    // resuming alone does not set the watch going.
    GameUtility::StopGame();
    GameUtility::ResumeGame();
    EXPECT_EQ(GameUtility::ElaspedGameTime(), engine::TimeSpan());

    GameUtility::StartGame(true);
    // A sleep lasts at least as long as asked but may last longer, so the checks after a sleep use
    // lower bounds only.
    std::this_thread::sleep_for(2ms);
    GameUtility::StopGame();
    const engine::TimeSpan stopped = GameUtility::ElaspedGameTime();
    EXPECT_GE(stopped, engine::TimeSpan::FromMilliseconds(2));
    // Time that passes while stopped must not count, and the second stop below must not change the
    // reading either.
    std::this_thread::sleep_for(2ms);
    EXPECT_EQ(GameUtility::ElaspedGameTime(), stopped);
    GameUtility::StopGame();
    EXPECT_EQ(GameUtility::ElaspedGameTime(), stopped);

    GameUtility::ResumeGame();
    std::this_thread::sleep_for(2ms);
    // Resuming carries on from the stopped time instead of beginning at zero.
    EXPECT_GE(GameUtility::ElaspedGameTime(), stopped + engine::TimeSpan::FromMilliseconds(2));
    // A new start begins a new stopwatch.
    GameUtility::StartGame(true);
    // Read right after the start, the new time should be well below the 2 ms or more held in
    // stopped.
    EXPECT_LT(GameUtility::ElaspedGameTime(), stopped);
}

TEST_F(GameUtilityTest, StartOfPlayStartsTheSoundAndMusicOrTheIntro) {
    // Passing true plays the music at once, and false asks for the intro instead. Both starts
    // write to the same log, which is compared whole, so the order counts and an extra call would
    // fail.
    GameUtility::StartGame(true);
    GameUtility::StartGame(false);
    EXPECT_EQ(
        stage.log.calls,
        (std::vector<std::string>{
            "StartGame()", "Play(" + std::to_string(static_cast<int>(zuGame::SoundDataID::MainBGM)) + ")",
            "StartGame()", "RequestStageIntro()"}));
}

TEST_F(GameUtilityTest, AFixedStartSeedMakesTheStartOfPlayRepeat) {
    // Eight draws from about a million values make an accidental match of two sequences
    // practically impossible.
    const auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(engine::Random::RangeInclusive(0, 1'000'000));
        return values;
    };
    GameUtility::FixStartSeed(7);
    GameUtility::StartGame(true);
    const std::vector<int> first = draws();
    // Moves the generator to another state, so a repeated sequence can come only from the seeding
    // in StartGame. The seed was fixed once and must still hold for this second start.
    engine::Random::InitState(12345);
    GameUtility::StartGame(true);
    EXPECT_EQ(draws(), first) << "the start of play seeds with the fixed seed, whatever came before";
    // Seeding by hand with 7 gives the same draws, so the start uses the seed unchanged and leaves
    // the generator right at its beginning.
    engine::Random::InitState(7);
    EXPECT_EQ(draws(), first);
}

TEST_F(GameUtilityTest, MoveRangeComesFromTheSafeArea) {
    // Both limits are still zero, so x and y are pulled to 0 while z passes through untouched.
    engine::Vector3 before(-50, 50, 3);
    GameUtility::ComputeMoveRangeInPos(before);
    EXPECT_EQ(before, engine::Vector3(0, 0, 3));  // no range yet

    // The safe area has to be set before StartGame, which works out the range from it.
    zuSystem::zuSafeAreaScreen::m_worldMin = {-5, -10, 0};
    zuSystem::zuSafeAreaScreen::m_worldMax = {5, 10, 0};
    GameUtility::StartGame(true);
    const zuGame::MoveRange range = GameUtility::characterMoveRange();
    // The limits are fractions of the area's width of 10 and height of 20, measured from its lower
    // left corner. That gives x from -4.4 to 4.4 and y from -6.3 to 2.5.
    EXPECT_FLOAT_EQ(range.min.x, -5 + 0.06f * 10);
    EXPECT_FLOAT_EQ(range.min.y, -10 + 0.185f * 20);
    EXPECT_FLOAT_EQ(range.max.x, -5 + 0.94f * 10);
    EXPECT_FLOAT_EQ(range.max.y, -10 + 0.625f * 20);
    EXPECT_EQ(range.min.z, 0);

    struct Case {
        engine::Vector3 pos, expected;
    };
    // Expected corners use the range's own values, so the exact comparison below holds without a
    // rounding tolerance. The last case lies on the limit and must not move.
    const Case cases[] = {
        {{1, 2, 7}, {1, 2, 7}},                             // inside
        {{-100, 100, 7}, {range.min.x, range.max.y, 7}},    // far left, far up
        {{100, -100, -1}, {range.max.x, range.min.y, -1}},  // far right, far down
        {{range.min.x, range.max.y, 0}, {range.min.x, range.max.y, 0}},
    };
    for (const Case& c : cases) {
        // The position is clamped in place, so a copy keeps the original for the failure message.
        engine::Vector3 pos = c.pos;
        GameUtility::ComputeMoveRangeInPos(pos);
        EXPECT_EQ(pos, c.expected) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(GameUtilityTest, SegmentsCrossOnlyStrictly) {
    struct Case {
        const char* shape;
        // The first segment runs from a to b, the second from c to d. Points given with two
        // numbers have z = 0.
        engine::Vector3 a, b, c, d;
        bool crosses;
    };
    // Contact without passing through counts as no crossing, whether at a shared end, in a T or
    // along the same line. In the last case the second segment ends at (2, 2), on the first one's
    // line but beyond its end at (1, 1).
    const Case cases[] = {
        {"X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"X, z ignored", {0, 0, 5}, {2, 2, -5}, {0, 2, 1}, {2, 0, 9}, true},
        {"shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false},
        {"T touching", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"apart", {0, 0}, {1, 1}, {3, 0}, {2, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtility::IntersectLine2D(c.a, c.b, c.c, c.d), c.crosses) << c.shape;
}

TEST_F(GameUtilityTest, ARayHitsABoxAtAnEdge) {
    // The corners of a box two units wide and high around the origin: left top, left bottom, right
    // top and right bottom.
    const engine::Vector3 lt(-1, 1), ld(-1, -1), rt(1, 1), rd(1, -1);
    struct Case {
        const char* ray;
        // The direction also carries the length, so the ray ends at from + dir: from x = -3, a
        // step of 2.5 ends at -0.5 past the left edge, while a step of 1 stops at -2 before it.
        engine::Vector3 from, dir;
        bool hits;
    };
    // A hit means meeting an edge, so a ray that starts and ends inside the box misses. The third
    // case has z = 4 and still hits, as depth is ignored.
    const Case cases[] = {
        {"into the left edge", {-3, 0}, {2.5f, 0}, true},
        {"through the box", {-3, 0.5f}, {6, 0}, true},
        {"down through the top", {0, 3, 4}, {0, -2.5f, 0}, true},
        {"inside, short", {0, 0}, {0.5f, 0.5f}, false},
        {"beside it", {-3, 3}, {6, 0}, false},
        {"stops short", {-3, 0}, {1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtility::IntersectBox2D(c.from, c.dir, lt, ld, rt, rd), c.hits) << c.ray;
}

}  // namespace
