#pragma once
// The sound table asset: one SoundSet per SoundDataID, in id order. The file is a JSON array of
// rows whose keys are the record's fields:
//   {"id": "TapSE", "type": "SE", "channel": "SE_004", "channelSub": ["SE_005"], "clip": "se_tap",
//    "clips": [], "priority": 128, "volume": 0.8, "pitchMin": 1, "pitchMax": 1, "loop": false,
//    "notOverwrite": false}
// Enumerations are given by member name (any letter case) and clips by the name of a registered
// clip resource. Only `channelSub` and `clips` may be left out.
#include <string>
#include <vector>

#include "framework/zuGDBase.h"
#include "stage/SoundSet.h"

namespace zuGame {

class SoundSetTable final : public zuSystem::zuGDBase {
public:
    // Throws zuDataLoadError naming the file, row and key; the rows loaded before are kept then.
    void Load(const std::string& _path) override;
    const std::vector<SoundSet>& soundSets() const { return m_soundSets; }

private:
    std::vector<SoundSet> m_soundSets;
};

}  // namespace zuGame
