/*
 * Copies the stage state out of GRStage on Save and hands the record back through Load, which
 * Reset also calls after restoring the defaults.
 */
#include "rules/save/SDStage.h"

#include "rules/GRStage.h"

namespace zuGame {

void SDStage::Reset() {
    m_stageNo = 1;
    m_enemyNo = 1;
    m_leavedBoss = false;
    Load();
}

void SDStage::Save() {
    m_stageNo = GRStage::stageNo();
    m_enemyNo = GRStage::enemyNo();
    m_leavedBoss = GRStage::leavedBoss();
}

void SDStage::Load() {
    GRStage::LoadData(this);
}

void SDStage::PostLoad() {
    GRStage::PostLoadData();
}

}  // namespace zuGame
