/*
 * Changes one input of the crew's and captain's attack at a time and checks that the derived sums
 * follow. A case loads the same starting play, takes a reading, applies its change and reads
 * again. The crew total is read after GRCrew::LateUpdate has run, while the combo shares are read
 * directly after the change. The last test turns this round: with no change, the StatInputs count
 * has to stand still. The rules keep their state in statics, so LoadPlay has to run before each
 * case or one change would leak into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HyperCoreRecords.h"
#include "RulesFixture.h"
#include "data/GamedataManager.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GameUtility.h"
#include "rules/StatInputs.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainModule.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDCrew.h"
#include "rules/save/SDHyperCore.h"

namespace {

using rulestest::LoadCores;

using zuGame::CaptainCommandDef;
using zuGame::CaptainModuleCategoryDef;
using zuGame::CaptainModuleNameDef;
using zuGame::CaptainSkillEffectDef;
using zuGame::CrewNameDef;
using zuGame::CrewSkillEffectDef;
using zuGame::GameUtility;
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::HyperCoreTypeDef;
using zuGame::StatInputs;

// Crew numbers start at 1 and the saved records at index 0, so Crew(14) goes with m_crewDatas[13].
CrewNameDef Crew(int n) {
    return static_cast<CrewNameDef>(n);
}

class StatInputsTest : public rulestest::RulesFixture {
protected:
    // A captain, no skill, one helmet giving the crew 8 %, no core, and crew_001 (melee, bond 10)
    // and crew_014 (ranged, bond 2) joined.
    static void LoadPlay() {
        // Each part of the play is filled in a fresh save record and then loaded, including the
        // parts meant to be empty. Leaving one out would keep whatever the previous case had put
        // there.
        zuGame::SDCaptain captain;
        captain.Reset();
        captain.PostLoad();
        zuGame::SDCaptainSkill skills;
        skills.Load();
        LoadCores({});
        zuGame::SDCaptainModule modules;
        // Has to run before the helmet list is dereferenced below.
        modules.CheckLoadData();
        zuGame::SDCaptainModule::CaptainModuleData helmet(CaptainModuleNameDef::Head_001, true, false, false);
        helmet.m_effectValue = 8;
        modules.m_moduleHelmetList->push_back(helmet);
        modules.Load();
        // Some cases add crew skill effects through GameUtility rather than a save record, so
        // loading records alone would not take them away again.
        GameUtility::ResetCrewEffect();
        zuGame::SDCrew crew;
        (*crew.m_crewDatas)[0] = {45, 10, 0, -1};
        (*crew.m_crewDatas)[13] = {3, 2, 0, -1};
        *crew.m_joinedCrewList = {Crew(1), Crew(14)};
        crew.Load();
    }
    // A frame's end: the after-frame recompute, twice, as an explicit one skips the next.
    static void EndFrames() {
        GRCrew::LateUpdate();
        GRCrew::LateUpdate();
    }
};

// Each kind of input, changed by the rules or written through a record they handed out, is seen by
// the crew's after-frame recompute and by the captain's attack at the next reading.
TEST_F(StatInputsTest, EveryKindOfInputChangeIsSeen) {
    // Names the sum a case is expected to move: the crew's total, or the captain's attack.
    enum class Reads { Crew, Captain };
    struct Case {
        const char* input;
        Reads reads;
        std::function<void()> change;
    } cases[] = {
        {"crew level-up", Reads::Crew,
         [] {
             // Enough mineral that the level-up cannot be refused for its cost, which would look
             // like a missed change.
             zuGame::GRInventory::SetMineral(1e15);
             GRCrew::CrewLevelUp(Crew(14), 5);
         }},
        {"bond level-up", Reads::Crew, [] { GRCrew::CrewMemoryLevelUp(Crew(14)); }},
        {"friend bonus", Reads::Crew, [] { GRCrew::SetCrewFriendValue(Crew(1), 50); }},
        {"crew record written", Reads::Crew, [] { GRCrew::GetCrewData(Crew(1))->awakingValue += 100; }},
        {"join", Reads::Crew,
         [] {
             zuGame::GRInventory::SetMineral(1e15);
             // An ASSERT inside a lambda leaves only the lambda. The loop goes on to its own
             // comparison, so a failed step here can be reported twice under the same trace.
             ASSERT_NE(GRCrew::BuildCrew(), CrewNameDef::Unknown);
         }},
        {"warp reset", Reads::Crew, [] { GRCrew::ResetCrew(); }},
        {"crew skill effect", Reads::Crew,
         [] { GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::CrewTotalDamage, 50); }},
        {"captain skill levelled", Reads::Crew,
         [] {
             zuGame::GRInventory::AddSkillPoint(1000);
             // The return value is checked too, so a refused level-up is told apart from one whose
             // effect was not noticed.
             ASSERT_EQ(zuGame::GRCaptainSkill::LevelUp(CaptainSkillEffectDef::CS_InnFighter), 1);
         }},
        {"captain skill record written", Reads::Crew,
         [] { zuGame::GRCaptainSkill::GetSkillData(CaptainSkillEffectDef::CS_Sniping)->level = 1; }},
        {"captain skills loaded", Reads::Crew,
         [] {
             // Goes in by way of a save record instead of the rules. The list is indexed by the
             // enum's value minus one.
             zuGame::SDCaptainSkill skills;
             (*skills.m_captainSkillDatas)[static_cast<int>(CaptainSkillEffectDef::CS_InnFighter) - 1]
                 .m_level = 1;
             skills.Load();
         }},
        {"module record written", Reads::Crew,
         [] { zuGame::GRCaptainModule::GetEquipModule(CaptainModuleCategoryDef::Head)->effectValue = 20; }},
        {"module equipped", Reads::Crew,
         [] {
             // Adding and equipping are separate calls, and the pointer from the first is what the
             // second takes, hence the null check between them.
             const auto added = zuGame::GRCaptainModule::AddModule(CaptainModuleCategoryDef::Head,
                                                                   CaptainModuleNameDef::Head_001, 50);
             ASSERT_NE(added, nullptr);
             zuGame::GRCaptainModule::EquipModule(CaptainModuleCategoryDef::Head, added);
         }},
        {"modules loaded", Reads::Crew,
         [] {
             // Loads a record to which no helmet was added, so the crew loses the 8 % of the
             // starting play. The sum falls, which counts as a change as much as a rise does.
             zuGame::SDCaptainModule none;
             none.CheckLoadData();
             none.Load();
         }},
        {"hyper core record written", Reads::Crew,
         [] { zuGame::GRHyperCore::GetHyperCoreData(HyperCoreTypeDef::HyperCore_012)->level = 3; }},
        {"hyper cores loaded", Reads::Crew,
         [] {
             // The starting play has no core, so this load alone brings one in.
             LoadCores({{13, 1}});
         }},
        {"buster call", Reads::Crew,
         [] {
             // Both fields are written straight through the accessor that was handed out, with no
             // call afterwards to announce the change.
             zuGame::CaptainCommandAccessor* command =
                 GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_BusterCall);
             command->level = 1;
             command->executeCommand = true;
         }},
        {"bond table gone", Reads::Crew, [] { zuGame::GamedataManager::Instance()->m_gdCrewMemory.reset(); }},
        {"crew skill captain damage", Reads::Captain,
         [] { GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::CaptainDamage, 50); }},
        {"captain skill precise shot", Reads::Captain,
         [] { zuGame::GRCaptainSkill::GetSkillData(CaptainSkillEffectDef::CS_PreciseShot)->level = 1; }},
        {"blaster equipped", Reads::Captain,
         [] {
             // The same two steps as for the helmet, but the blaster has to show in the captain's
             // attack.
             const auto added = zuGame::GRCaptainModule::AddModule(CaptainModuleCategoryDef::Blaster,
                                                                   CaptainModuleNameDef::Blaster_001, 50);
             ASSERT_NE(added, nullptr);
             zuGame::GRCaptainModule::EquipModule(CaptainModuleCategoryDef::Blaster, added);
         }},
        {"hyper core 8", Reads::Captain,
         [] {
             LoadCores({{8, 1}});
         }},
        {"bond total", Reads::Captain, [] { GRCrew::CrewMemoryLevelUp(Crew(1)); }},
        {"captain bond table gone", Reads::Captain,
         [] { zuGame::GamedataManager::Instance()->m_gdCaptainMemory.reset(); }},
    };
    // All cases share one test and one process; the trace names the input in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        LoadPlay();
        EndFrames();
        auto reading = [&] {
            return c.reads == Reads::Crew ? GRCrew::crewTotalAtk() : GRCaptain::captainAtk(true);
        };
        const double before = reading();
        // A sum of zero would hide a percentage change, as 50 % more of 0 is still 0, so the
        // starting play has to give a positive value first.
        ASSERT_GT(before, 0);
        c.change();
        EndFrames();
        // Only a difference is asked for, not a direction or an amount, because some cases raise
        // the sum and others lower it.
        EXPECT_NE(reading(), before);
    }
}

// The crew combo's shares follow each of their inputs at the next reading, one kind at a time.
TEST_F(StatInputsTest, CrewComboSharesFollowTheirInputs) {
    struct Shares {
        double melee, ranged, special;
    };
    auto read = [] {
        return Shares{GameUtility::CrewComboMeleeAtk(), GameUtility::CrewComboRangedAtk(),
                      GameUtility::CrewComboSpeciaAtk()};
    };
    // Builds a change that writes level 1 into the given skill's record. The type is captured by
    // value, so the returned lambda stays valid after this call.
    auto skill = [](CaptainSkillEffectDef type) {
        return [type] { zuGame::GRCaptainSkill::GetSkillData(type)->level = 1; };
    };
    struct Case {
        const char* input;
        // Which shares have to move. The formation numbers do not follow the order of these flags:
        // 1 moves melee, 3 ranged and 2 special.
        bool melee, ranged, special;
        std::function<void()> change;
    } cases[] = {
        {"crew skill effect", true, true, true,
         [] { GameUtility::AddCrewSkillEffect(CrewSkillEffectDef::CrewComboDamage, 50); }},
        {"star formation 1", true, false, false, skill(CaptainSkillEffectDef::CS_StarFormation1)},
        {"star formation 3", false, true, false, skill(CaptainSkillEffectDef::CS_StarFormation3)},
        {"star formation 2", false, false, true, skill(CaptainSkillEffectDef::CS_StarFormation2)},
        {"module equipped", true, true, true,
         [] {
             const auto added = zuGame::GRCaptainModule::AddModule(CaptainModuleCategoryDef::Bullet,
                                                                   CaptainModuleNameDef::Bullet_002, 50);
             ASSERT_NE(added, nullptr);
             zuGame::GRCaptainModule::EquipModule(CaptainModuleCategoryDef::Bullet, added);
         }},
        {"hyper core 9", true, true, true,
         [] {
             LoadCores({{9, 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        LoadPlay();
        const Shares before = read();
        // No EndFrames between the two readings, unlike the test above: the shares have to be
        // current without an after-frame recompute.
        c.change();
        const Shares after = read();
        // Checks both directions: a share marked false has to stay exactly equal. For star
        // formation 1, melee must differ while ranged and special must not.
        EXPECT_EQ(after.melee != before.melee, c.melee);
        EXPECT_EQ(after.ranged != before.ranged, c.ranged);
        EXPECT_EQ(after.special != before.special, c.special);
    }
}

// A frame that changes nothing raises nothing: the sums stand without being made again.
TEST_F(StatInputsTest, AFrameWithoutChangeRaisesNothing) {
    LoadPlay();
    // Lets the changes made by loading settle first, so that they are not counted against the
    // quiet frames below.
    EndFrames();
    const double crew = GRCrew::crewTotalAtk(), captain = GRCaptain::captainAtk(false);
    // Taken after the first readings, so anything those set off is already included.
    const auto count = StatInputs::count();
    for (int frame = 0; frame < 3; ++frame) {
        GRCrew::LateUpdate();
        EXPECT_EQ(GRCaptain::captainAtk(false), captain);
        // The melee part of the combined reading has to agree with the single one, whichever way a
        // caller asks.
        EXPECT_EQ(GameUtility::CrewAtkOfEachType().melee, GameUtility::CrewMeleeAtk());
        EXPECT_EQ(GRCrew::crewTotalAtk(), crew);
    }
    // Neither the three recomputes nor the readings between them may have raised the count.
    EXPECT_EQ(StatInputs::count(), count);
}

}  // namespace
