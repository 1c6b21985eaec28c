#pragma once
// The friendships between crew members; one row per CrewNameDef member, at value - 1.
#include <string>
#include <vector>

#include "data/CrewNameDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCrewFriend : public zuSystem::zuGDBase {
public:
    // One friendship of the row's member.
    struct Friend {
        CrewNameDef crewNameType = CrewNameDef::Unknown;
        std::string crewName;
        // Level at which the friendship counts; -1 when the file gives none.
        int unlockLevel = -1;
        // The friendship's bonus value.
        int effectValue = 0;
    };

    struct Data {
        std::string name;
        CrewNameDef nameType = CrewNameDef::Unknown;
        std::vector<Friend> friendData;
        // Number of friendships.
        int count() const { return static_cast<int>(friendData.size()); }
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Null outside the table.
    const Data* GetData(int _index) const;
    // Null for Unknown or past the end.
    const Data* GetData(CrewNameDef _type) const;

    // "Friend"/"crewName" gives the friendships; "UnlockLevel" and "Value" may be shorter (the
    // defaults fill in). A member without friends keeps its row, with an empty list, so the lookup by
    // position stays right. On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
