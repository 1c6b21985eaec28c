/*
 * Walks the save graph on behalf of an archive: VisitGraph hands the thirteen top-level records to
 * the archive's Record, the archive calls back into Visit with the record it was given, and that
 * Visit names the fields one at a time. Elements that are themselves records come back the same
 * way, from the archive's array and list code. Nothing is stored here, so the archive keeps the
 * position in the graph, and the order of the calls is the order of the fields. Moving, adding or
 * dropping a call therefore changes the layout for every archive alike.
 */
#pragma once
// The save graph's fields, named and in file order, stated once for every archive that walks them
// (the binary writer and reader, the JSON state dump). An archive offers:
//   Value(name, v)            int, float, double, bool, DateTime, TimeSpan, an enumeration
//   Array(name, opt, check)   an optional std::array of fixed length
//   Array(name, opt, n, check) an optional std::vector that must hold exactly n elements
//   List(name, opt, bound, check) an optional std::vector; the reader keeps its first `bound`
//                             entries (what play can make), the writers write it whole
//   Record(name, r)           a record or nested record, walked by Visit
// `check` tells whether an enumeration element is allowed (nullptr: any member of its enumeration).
#include <concepts>
#include <type_traits>

#include "data/CrewNameDef.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/HyperCoreTypeDef.h"
#include "engine/core/Engine.h"
#include "rules/GRCrew.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRHyperCore.h"
#include "rules/save/SaveDataManager.h"

namespace zuGame {

// Dropping const lets one Visit serve both a writer's const graph and the graph a reader fills.
// The match is exact, so a record passed as its base ISaveData finds no Visit and fails to compile
// rather than walking the wrong fields.
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

class SaveDataFields {
public:
    // A joined crew member or a built core is a real one, never Unknown or past the last.
    static bool IsCrewMember(CrewNameDef _name) {
        // The casts compare plain numbers, both ends included: if kCrewNum were 30, then 1 and 30
        // would pass while -1, 0 and 31 would fail.
        return static_cast<int>(_name) >= 1 && static_cast<int>(_name) <= GRCrew::kCrewNum;
    }
    static bool IsHyperCore(HyperCoreTypeDef _type) {
        // Core numbers start at 1 too, so kHyperCoreNum itself is a valid core and the upper test
        // must stay inclusive.
        return static_cast<int>(_type) >= 1 && static_cast<int>(_type) <= GRHyperCore::kHyperCoreNum;
    }
    // One slot never holds more modules than the whole inventory's capacity; without the tables
    // (a reader with no engine), the capacity they start with.
    static std::size_t ModuleListBound() {
        // Asked on every call, so the bound follows the tables in use. HasCurrent comes first
        // because the tables are looked up only with a current engine; a null result from that
        // lookup also falls back to the default capacity.
        const GDCommon* common = engine::Engine::HasCurrent() ? GamedataManager::GDCommon() : nullptr;
        return static_cast<std::size_t>(common ? common->captainModuleMaxNum()
                                               : GDCommon::kDefaultCaptainModuleMaxNum);
    }
    // Each member joins once and each core is built once.
    static constexpr std::size_t kJoinedCrewBound = GRCrew::kCrewNum;
    // A bound equal to the number of cores loses nothing from a list without repeats: the numbers
    // 1 to kHyperCoreNum give at most that many different entries, so a further one has to be a
    // repeat.
    static constexpr std::size_t kBuiltHyperCoreBound = GRHyperCore::kHyperCoreNum;

    // The order matches SaveDatas::saveDataList, but the two lists are separate. That one drives
    // Save, Load and PostLoad of the records, this one decides what the archives see, so a new
    // record belongs in both: missing there, it would be written without being refreshed from the
    // rules; missing here, it would reach no archive.
    template <class A, class G>
    requires RecordOf<G, SaveDataManager::SaveDatas>
    static void VisitGraph(A& a, G& g) {
        a.Record("sdCaptain", g.sdCaptain);
        a.Record("sdCaptainSkill", g.sdCaptainSkill);
        a.Record("sdCaptainModule", g.sdCaptainModule);
        a.Record("sdCrew", g.sdCrew);
        a.Record("sdStage", g.sdStage);
        a.Record("sdInventory", g.sdInventory);
        a.Record("sdPlayLog", g.sdPlayLog);
        a.Record("sdHyperCore", g.sdHyperCore);
        a.Record("sdPerk", g.sdPerk);
        a.Record("sdDailyBonus", g.sdDailyBonus);
        a.Record("sdAchievement", g.sdAchievement);
        a.Record("sdOption", g.sdOption);
        a.Record("sdExpands", g.sdExpands);
    }

    // SDCaptain's Visit does not call this overload itself; an archive reaches it on meeting an
    // element of this type, as JsonOut::Sequence does through Nested.
    template <class A, RecordOf<SDCaptain::CaptainCommandData> R>
    static void Visit(A& a, R& r) {
        a.Value("m_commandType", r.m_commandType);
        a.Value("m_level", r.m_level);
        a.Value("m_remainCooldownTime", r.m_remainCooldownTime);
        a.Value("m_remainEffectTime", r.m_remainEffectTime);
        a.Value("m_executeCommand", r.m_executeCommand);
        a.Value("m_executeCoolDown", r.m_executeCoolDown);
    }
    template <class A, RecordOf<SDCaptain> R>
    static void Visit(A& a, R& r) {
        a.Value("m_captainLevel", r.m_captainLevel);
        a.Value("m_captainCostumeIndex", r.m_captainCostumeIndex);
        a.Value("m_shipCostumeIndex", r.m_shipCostumeIndex);
        a.Value("m_energy", r.m_energy);
        // A vector's type carries no length, so the required count goes along as an argument;
        // m_captainSkillDatas below is a std::array and needs none.
        a.Array("m_captainCommandDatas", r.m_captainCommandDatas, SDCaptain::kCommandNum, nullptr);
    }

    template <class A, RecordOf<SDCaptainSkill::CaptainSkillData> R>
    static void Visit(A& a, R& r) {
        a.Value("m_skillType", r.m_skillType);
        a.Value("m_level", r.m_level);
    }
    template <class A, RecordOf<SDCaptainSkill> R>
    static void Visit(A& a, R& r) {
        a.Array("m_captainSkillDatas", r.m_captainSkillDatas, nullptr);
    }

    template <class A, RecordOf<SDCaptainModule::CaptainModuleData> R>
    static void Visit(A& a, R& r) {
        a.Value("m_typeName", r.m_typeName);
        a.Value("m_level", r.m_level);
        a.Value("m_effectValue", r.m_effectValue);
        a.Value("m_equiping", r.m_equiping);
        a.Value("m_locking", r.m_locking);
        a.Value("m_force_locking", r.m_force_locking);
        a.Value("m_showing", r.m_showing);
        a.Value("m_is_new", r.m_is_new);
    }
    template <class A, RecordOf<SDCaptainModule> R>
    static void Visit(A& a, R& r) {
        // Read once so that the five lists share one limit. It applies to each list on its own,
        // not to their sum: with a capacity of 100, a reader may keep 100 entries in each.
        const std::size_t bound = ModuleListBound();
        a.List("m_moduleBlasterList", r.m_moduleBlasterList, bound, nullptr);
        a.List("m_moduleBulletList", r.m_moduleBulletList, bound, nullptr);
        a.List("m_moduleHelmetList", r.m_moduleHelmetList, bound, nullptr);
        a.List("m_moduleSuitList", r.m_moduleSuitList, bound, nullptr);
        a.List("m_modulePouchList", r.m_modulePouchList, bound, nullptr);
    }

    template <class A, RecordOf<SDCrew::CrewData> R>
    static void Visit(A& a, R& r) {
        a.Value("m_level", r.m_level);
        a.Value("m_memory", r.m_memory);
        a.Value("m_colorIndex", r.m_colorIndex);
        a.Value("m_unlockSkillIndex", r.m_unlockSkillIndex);
    }
    template <class A, RecordOf<SDCrew> R>
    static void Visit(A& a, R& r) {
        a.Array("m_crewDatas", r.m_crewDatas, nullptr);
        // With nullptr any member of the enumeration would pass; IsCrewMember narrows that to the
        // numbers 1 to kCrewNum. The list may be shorter than its bound, unlike the fixed arrays
        // around it.
        a.List("m_joinedCrewList", r.m_joinedCrewList, kJoinedCrewBound, &IsCrewMember);
        a.Array("m_crewMemoryOrders", r.m_crewMemoryOrders, nullptr);
    }

    template <class A, RecordOf<SDStage> R>
    static void Visit(A& a, R& r) {
        // Keep these calls in step with the order in which SDStage declares its members, which is
        // the file order.
        a.Value("m_stageNo", r.m_stageNo);
        a.Value("m_enemyNo", r.m_enemyNo);
        a.Value("m_leavedBoss", r.m_leavedBoss);
    }

    template <class A, RecordOf<SDInventory> R>
    static void Visit(A& a, R& r) {
        // CrewData has an m_memory as well. Names need to be unique only within one record,
        // because JsonOut gives each record its own object.
        a.Value("m_battery", r.m_battery);
        a.Value("m_mineral", r.m_mineral);
        a.Value("m_circuit", r.m_circuit);
        a.Value("m_skillPoint", r.m_skillPoint);
        a.Value("m_memory", r.m_memory);
    }

    template <class A, RecordOf<SDPlaylog> R>
    static void Visit(A& a, R& r) {
        // Each string is given apart from the member it names, and JsonOut uses it as the key.
        // Renaming a member alone leaves the dump's key as it was, while two calls with the same
        // string in one record would make the later value overwrite the earlier one.
        a.Value("m_playGameTime", r.m_playGameTime);
        a.Value("m_firstBootTime", r.m_firstBootTime);
        a.Value("m_lastGameTime", r.m_lastGameTime);
        a.Value("m_nextLoginDayTime", r.m_nextLoginDayTime);
        a.Value("m_nextCrewRewardTime", r.m_nextCrewRewardTime);
        a.Value("m_nextModuleRewardTime", r.m_nextModuleRewardTime);
        a.Value("m_nextHyperCoreRewardTime", r.m_nextHyperCoreRewardTime);
        a.Value("m_nextPerkRewardTime", r.m_nextPerkRewardTime);
        a.Value("m_bootCount", r.m_bootCount);
        a.Value("m_maxStageNo", r.m_maxStageNo);
        a.Value("m_enemyDeadNum", r.m_enemyDeadNum);
        a.Value("m_mineoriteDeadNum", r.m_mineoriteDeadNum);
        a.Value("m_bossDeadNum", r.m_bossDeadNum);
        a.Value("m_bossLeaveNum", r.m_bossLeaveNum);
        a.Value("m_collectMineralNum", r.m_collectMineralNum);
        a.Value("m_collectBatteryNum", r.m_collectBatteryNum);
        a.Value("m_collectCircuitNum", r.m_collectCircuitNum);
        a.Value("m_collectHyperCoreNum", r.m_collectHyperCoreNum);
        a.Value("m_collectMemoryNum", r.m_collectMemoryNum);
        a.Value("m_collectModuleNum", r.m_collectModuleNum);
        a.Value("m_collectSkillPointNum", r.m_collectSkillPointNum);
        a.Value("m_maxCrewAtk", r.m_maxCrewAtk);
        a.Value("m_maxCrewLevel", r.m_maxCrewLevel);
        a.Value("m_maxCrewUnlockNum", r.m_maxCrewUnlockNum);
        a.Value("m_crewComboNum", r.m_crewComboNum);
        a.Value("m_totalMemoryLevelupNum", r.m_totalMemoryLevelupNum);
        a.Value("m_totalResetCaptainSkillNum", r.m_totalResetCaptainSkillNum);
        a.Value("m_totalResetMemoryLevelupNum", r.m_totalResetMemoryLevelupNum);
        a.Value("m_clearMissionNum", r.m_clearMissionNum);
        a.Value("m_maxCaptainLevel", r.m_maxCaptainLevel);
        a.Value("m_criticalHitNum", r.m_criticalHitNum);
        a.Value("m_useCaptainCommandNum", r.m_useCaptainCommandNum);
        a.Value("m_useWarpNum", r.m_useWarpNum);
        a.Value("m_usePerkNum", r.m_usePerkNum);
        a.Value("m_recieveUFOPresentNum", r.m_recieveUFOPresentNum);
        a.Value("m_shopRank", r.m_shopRank);
        a.Value("m_snsUploadNum", r.m_snsUploadNum);
        a.Value("m_loginDay", r.m_loginDay);
        a.Value("m_getMemoryByWarp", r.m_getMemoryByWarp);
        a.Value("m_getSkillPointByWarp", r.m_getSkillPointByWarp);
        a.Value("m_openVIPMenuNum", r.m_openVIPMenuNum);
        // This array sits among single values and its place counts: the fields from m_doneIntro on
        // follow it in file order.
        a.Array("m_recieveShopGifts", r.m_recieveShopGifts, SDPlaylog::kShopGiftNum, nullptr);
        a.Value("m_doneIntro", r.m_doneIntro);
        a.Value("m_doneEnemyTap", r.m_doneEnemyTap);
        a.Value("m_doneUFOTap", r.m_doneUFOTap);
        a.Value("m_doneSpot", r.m_doneSpot);
        a.Value("m_doneReview", r.m_doneReview);
        a.Value("m_doneGuideSkillPoint", r.m_doneGuideSkillPoint);
        a.Value("m_doneGuideModule", r.m_doneGuideModule);
        a.Value("m_doneGuideMemory", r.m_doneGuideMemory);
        a.Value("m_doneGuideShipCommand", r.m_doneGuideShipCommand);
        a.Value("m_doneGuideMineralReward", r.m_doneGuideMineralReward);
        a.Value("m_doneGuideTapFever", r.m_doneGuideTapFever);
        a.Value("m_doneReviewCount", r.m_doneReviewCount);
    }

    template <class A, RecordOf<SDHyperCore::HyperCoreData> R>
    static void Visit(A& a, R& r) {
        // A record of one field is still a record: kIsRecord holds for it, so JsonOut writes an
        // object with m_level inside instead of a bare number.
        a.Value("m_level", r.m_level);
    }
    template <class A, RecordOf<SDHyperCore> R>
    static void Visit(A& a, R& r) {
        a.Array("m_hyperCoreDatas", r.m_hyperCoreDatas, nullptr);
        // The bound and the check matter to a reader; JsonOut drops both and shows the list as it
        // stands.
        a.List("m_hyperCoreList", r.m_hyperCoreList, kBuiltHyperCoreBound, &IsHyperCore);
        a.Value("m_discountHyperCore", r.m_discountHyperCore);
    }

    template <class A, RecordOf<SDPerk::PerkData> R>
    static void Visit(A& a, R& r) {
        a.Value("m_remain", r.m_remain);
    }
    template <class A, RecordOf<SDPerk::PerkEffect> R>
    static void Visit(A& a, R& r) {
        a.Value("m_endTime", r.m_endTime);
        a.Value("m_nameType", r.m_nameType);
        a.Value("m_effectType", r.m_effectType);
    }
    template <class A, RecordOf<SDPerk> R>
    static void Visit(A& a, R& r) {
        // PerkData and PerkEffect each have their own overload above, picked by the exact type of
        // the element the archive passes back.
        a.Array("m_perkDatas", r.m_perkDatas, nullptr);
        a.Array("m_perkEffectDatas", r.m_perkEffectDatas, nullptr);
    }

    template <class A, RecordOf<SDDailyBonus> R>
    static void Visit(A& a, R& r) {
        a.Value("m_recieveLoginBonusTime", r.m_recieveLoginBonusTime);
        a.Value("m_recieveBatteryBonusTime", r.m_recieveBatteryBonusTime);
        a.Value("m_loginBonusDay", r.m_loginBonusDay);
        // The length comes from the rules, not from the record, so changing the number of bonus
        // days also changes how many flags a file must hold.
        a.Array("m_loginBonusGetFlags", r.m_loginBonusGetFlags, GRDailyBonus::kLoginBonusDayNum, nullptr);
    }

    template <class A, RecordOf<SDAchievement> R>
    static void Visit(A& a, R& r) {
        a.Array("m_achievements", r.m_achievements, nullptr);
    }

    template <class A, RecordOf<SDOption> R>
    static void Visit(A& a, R& r) {
        a.Value("m_enableBGM", r.m_enableBGM);
        a.Value("m_enableSE", r.m_enableSE);
        a.Value("m_enablePowerSave", r.m_enablePowerSave);
        a.Value("m_language", r.m_language);
    }

    template <class A, RecordOf<SDExpands> R>
    static void Visit(A& a, R& r) {
        // Each vector has its own required count, so one can be resized without touching the
        // others. Changing a count changes how many elements a reader must find for that array.
        a.Array("m_intExpands", r.m_intExpands, SDExpands::s_intExpandsNum, nullptr);
        a.Array("m_floatExpands", r.m_floatExpands, SDExpands::s_floatExpandsNum, nullptr);
        a.Array("m_doubleExpands", r.m_doubleExpands, SDExpands::s_doubleExpandsNum, nullptr);
        a.Array("m_boolExpands", r.m_boolExpands, SDExpands::s_boolExpandsNum, nullptr);
    }
};

}  // namespace zuGame
