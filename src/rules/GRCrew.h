#pragma once
// The progression of the 25 crew members: which have joined and in which order, what joining and
// levelling cost, each member's live record, the unlock steps and awakenings, the attack per second
// of each member and the sums per attack type, the bond (memory) levels with their ranking, the
// friend bonuses and the warp's reset.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/CrewDataAccessor.h"
#include "data/CrewNameDef.h"
#include "data/GDCrew.h"
#include "engine/render/Sprite.h"
#include "rules/CrewSkillUnlockData.h"

namespace zuGame {

class SDCrew;

class GRCrew {
public:
    GRCrew() = delete;

    static constexpr int kCrewNum = static_cast<int>(CrewNameDef::Max);
    static constexpr int kSkillUnlockNum = 15;
    static constexpr int kCrewNameOrderNum = 20;
    // Slot = CrewNameDef - 1.
    using CrewDataArray = std::array<std::shared_ptr<CrewDataAccessor>, kCrewNum>;
    // Highest memory level first; Unknown marks an empty slot and filled slots come first.
    using CrewMemoryOrderArray = std::array<CrewNameDef, kCrewNum>;

    // Built on first use: the step texts need the number formatter's own statics.
    static const std::array<CrewSkillUnlockData, kSkillUnlockNum>& skillUnlockDatas();
    static constexpr int skillUnlockNum() { return kSkillUnlockNum; }
    static const CrewDataArray& crewDatas() { return m_crewDatas; }
    static const CrewMemoryOrderArray& crewMemoryOrders() { return m_crewMemoryOrders; }
    // Joined members in join order.
    static const std::vector<CrewNameDef>& joinedCrewList() { return m_joinedCrewList; }
    static int joinedCrewNum() { return static_cast<int>(m_joinedCrewList.size()); }
    // Sum of the memory levels of the joined members, as of the last recompute.
    static int totalMemoryLevel() { return m_totalMemoryLevel; }

    // Per-type attack totals of the joined members, as of the last recompute.
    static double crewTotalAtk() { return m_crewMeleeDps + m_crewRangedDps + m_crewSpecialDps; }
    static double crewTotalMeleeAtk() { return m_crewMeleeDps; }
    static double crewTotalRangedAtk() { return m_crewRangedDps; }
    static double crewTotalSpecialAtk() { return m_crewSpecialDps; }
    // Each type's total over its member count; 0 for a type with no joined member.
    static double crewComboMeleeAtk() { return Average(m_crewMeleeDps, m_crewMeleeNum); }
    static double crewComboRangedAtk() { return Average(m_crewRangedDps, m_crewRangedNum); }
    static double crewComboSpecialAtk() { return Average(m_crewSpecialDps, m_crewSpecialNum); }

    // The member's record; null outside 1 to 25. The writable one counts as a change of the stat
    // inputs (StatInputs), as its caller may write; readers take the other.
    static CrewDataAccessor* GetCrewData(CrewNameDef _name);
    static const CrewDataAccessor* CrewData(CrewNameDef _name);
    // 0 outside 1 to 25.
    static int GetCrewLevel(CrewNameDef _name);
    static int GetCrewMemoryLevel(CrewNameDef _name);
    // The record's atk, baseAtk and statusAtk; 0 outside 1 to 25 or for a member not joined.
    static double CrewAtk(CrewNameDef _name);
    static double CrewBaseAtk(CrewNameDef _name);
    static double CrewStatusAtk(CrewNameDef _name);

    // Joins the next member (fixed order before the first warp, random after it) and charges its
    // price; Unknown, with nothing changed, when nobody is left or there is no price for the join.
    static CrewNameDef BuildCrew();
    // The price of the next join; -1 when the join-cost table has no row for it.
    static double GetBuildCrewMineral();
    // Its text; empty when there is no row.
    static std::string GetStringBuildCrewMineral();
    // Someone may join: a member is left, the join has a price, and before the first warp fewer
    // members have joined than the fixed join order names.
    static bool CanBuildCrew();
    // The next join may be made and the wallet covers it.
    static bool CanBuildCrewMineral();

    // Level-ups still possible, at most _num and never below 0.
    static int LevelupNumFloor(CrewNameDef _name, int _num);
    static int LevelupNumFloor(int _level, int _num);
    // Minerals for _num level-ups from the current level, or from _level; with _needFloor the count
    // is first limited to the levels left.
    static double ComputeCrewLevelupMineralCost(CrewNameDef _name, int _num, bool _needFloor);
    static double ComputeCrewLevelupMineralCost(CrewNameDef _name, int _level, int _num, bool _needFloor);
    // Raises a joined member by up to _num levels, applies the steps passed and charges the price.
    static void CrewLevelUp(CrewNameDef _name, int _num);

    // The member's next step when its unlock level equals the member's level exactly; null otherwise.
    static const CrewSkillUnlockData* GetCanCrewSkillUnlockData(CrewNameDef _name);
    // Applies that pending step; false, with nothing changed, when there is none.
    static bool CanCrewSkillUnlockIndexAndSet(CrewNameDef _name);
    // Applies every step below the member's level that is not applied yet.
    static void UpdateCrewSkillEffect(CrewNameDef _name);

    // Attack per second of a table row at a level, before any bonus; 0 without a row.
    static double ComputeCrewBaseAtk(const GDCrew::Data* _data, int _level);
    // Attack with the type, bond and awakening bonuses at _level (-1 = current); stored as the
    // record's statusAtk. 0 for a record without a table row.
    static double ComputeCrewAtk(CrewDataAccessor* _data, int _level);
    // The same at the current level with the type bonuses given.
    static double ComputeCrewAtkFast(CrewNameDef _name, double _meleeBonus, double _rangedBonus,
                                     double _specialBonus);
    // Bond bonus in percent.
    static int GetCrewDPSMemoryBonus(CrewNameDef _name);
    static int GetCrewDPSMemoryBonus(const CrewDataAccessor* _data);

    // Raises the bond level by one and takes one memory; at the cap nothing changes. Returns the
    // memory level.
    static int CrewMemoryLevelUp(CrewNameDef _name);
    // Moves the ranking entry in _slot up past every entry whose memory level is not above its own;
    // true when it moved.
    static bool UpdatMemoryOrders(int _slot);
    static void UpdateMaxCrewLevel(CrewNameDef _name, const CrewDataAccessor& _data);
    // Head icons of the highest-level and of the highest-memory member; null when there is none.
    static std::shared_ptr<engine::Sprite> GetMaxCrewLevelHeadIcon();
    static std::shared_ptr<engine::Sprite> GetCrewNameByMaxMemoryLevel();

    // Friend bonus in percent; ignored outside 1 to 25.
    static void SetCrewFriendValue(CrewNameDef _name, int _value);
    static float ComputeAttackInterval() { return 1.0f; }

    // After-frame recompute of every joined member's attack and the per-type totals; skipped once
    // after an explicit recompute, and while the stat inputs' key, the command's factor and the
    // highest-attack record stand as the last recompute left them.
    static void LateUpdate();
    // The warp's reset: nobody joined, every level 0; bonds, colours and friend values stay.
    static void ResetCrew();

    // Takes the records, the joined list and the bond ranking, then rebuilds the not-joined list,
    // the highest members, the ranking marks, the total bond level and the effects of every step
    // the joined members have unlocked.
    static void LoadData(const SDCrew* _saveData);
    // Re-applies a member's unlocked steps (awakenings into its record, skills into the stat
    // accumulators).
    static void InitializeCrewSkillEffect(CrewNameDef _name);
    static void PostLoadData() {}

private:
    static double Average(double _total, int _num) { return _num > 0 ? _total / _num : 0.0; }
    static void ResetStatics();
    static void ResetLoadedState();
    static void EnsureRecords();
    static void ClampLoadedRecords();
    static void ForceLateUpdate();
    static CrewDataAccessor* RecordOf(CrewNameDef _name);
    static void ApplySkillStep(CrewDataAccessor& _record, const CrewSkillUnlockData& _step);
    static CrewNameDef ChooseJoiningCrew();
    static void PlaceInMemoryOrders(CrewNameDef _name);
    static std::shared_ptr<engine::Sprite> HeadIconOf(CrewNameDef _name);
    static const bool s_resetRegistered;

    static constexpr std::array<CrewNameDef, kCrewNameOrderNum> m_crewNameOrder{
        CrewNameDef::crew_001, CrewNameDef::crew_014, CrewNameDef::crew_007, CrewNameDef::crew_008,
        CrewNameDef::crew_009, CrewNameDef::crew_002, CrewNameDef::crew_010, CrewNameDef::crew_003,
        CrewNameDef::crew_011, CrewNameDef::crew_015, CrewNameDef::crew_012, CrewNameDef::crew_016,
        CrewNameDef::crew_004, CrewNameDef::crew_017, CrewNameDef::crew_005, CrewNameDef::crew_018,
        CrewNameDef::crew_006, CrewNameDef::crew_019, CrewNameDef::crew_013, CrewNameDef::crew_020,
    };
    static inline CrewDataArray m_crewDatas;
    static inline CrewMemoryOrderArray m_crewMemoryOrders{};
    static inline std::vector<CrewNameDef> m_joinedCrewList;
    static inline std::vector<CrewNameDef> m_unkownCrewList;
    static inline CrewNameDef m_maxLevelCrewName = CrewNameDef::Unknown;
    static inline CrewNameDef m_maxMemoryCrewName = CrewNameDef::Unknown;
    static inline double m_crewMeleeDps = 0;
    static inline double m_crewRangedDps = 0;
    static inline double m_crewSpecialDps = 0;
    static inline int m_crewMeleeNum = 0;
    static inline int m_crewRangedNum = 0;
    static inline int m_crewSpecialNum = 0;
    static inline int m_totalMemoryLevel = 0;
    static inline bool m_doneLateUpdate = false;
    static inline std::array<bool, kCrewNum> m_inCrewMemoryOrders{};
};

}  // namespace zuGame
