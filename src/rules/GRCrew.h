#pragma once
// The progression of the 25 crew members: which have joined and in which order, each member's live
// record, the unlock steps and awakenings, the bond (memory) levels with their ranking and the
// total bond level.
#include <array>
#include <memory>
#include <vector>

#include "data/CrewDataAccessor.h"
#include "data/CrewNameDef.h"
#include "rules/CrewSkillUnlockData.h"

namespace zuGame {

class SDCrew;

class GRCrew {
public:
    GRCrew() = delete;

    static constexpr int kCrewNum = static_cast<int>(CrewNameDef::Max);
    static constexpr int kSkillUnlockNum = 15;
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
    // Sum of the memory levels of the joined members.
    static int totalMemoryLevel() { return m_totalMemoryLevel; }

    // The member's record; null outside 1 to 25.
    static CrewDataAccessor* GetCrewData(CrewNameDef _name);
    // 0 outside 1 to 25.
    static int GetCrewLevel(CrewNameDef _name);
    static int GetCrewMemoryLevel(CrewNameDef _name);

    // Takes the records, the joined list and the bond ranking, then rebuilds the not-joined list,
    // the highest members, the ranking marks, the total bond level and the effects of every step
    // the joined members have unlocked.
    static void LoadData(const SDCrew* _saveData);
    // Re-applies a member's unlocked steps (awakenings into its record, skills into the stat
    // accumulators).
    static void InitializeCrewSkillEffect(CrewNameDef _name);
    static void PostLoadData() {}

private:
    static void ResetStatics();
    static void ResetLoadedState();
    static void ApplySkillStep(CrewDataAccessor& _record, const CrewSkillUnlockData& _step);
    static const bool s_resetRegistered;

    static inline CrewDataArray m_crewDatas;
    static inline CrewMemoryOrderArray m_crewMemoryOrders{};
    static inline std::vector<CrewNameDef> m_joinedCrewList;
    static inline std::vector<CrewNameDef> m_unkownCrewList;
    static inline CrewNameDef m_maxLevelCrewName = CrewNameDef::Unknown;
    static inline CrewNameDef m_maxMemoryCrewName = CrewNameDef::Unknown;
    static inline int m_totalMemoryLevel = 0;
    static inline std::array<bool, kCrewNum> m_inCrewMemoryOrders{};
};

}  // namespace zuGame
