#pragma once
// Save record of the run: stage, enemy number and whether the boss was left.
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDStage : public ISaveData {
public:
    // Written to the file in this order.
    int m_stageNo = 1;
    int m_enemyNo = 1;
    bool m_leavedBoss = false;

    int stageNo() const { return m_stageNo; }
    int enemyNo() const { return m_enemyNo; }
    bool leavedBoss() const { return m_leavedBoss; }

    // Stage 1, enemy 1, boss not left.
    void Reset() override;
    void Save() override;
    void CheckLoadData() override {}
    void Load() override;
    void PostLoad() override;
};

}  // namespace zuGame
