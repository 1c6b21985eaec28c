#include "rules/GRStage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "rules/GRHyperCore.h"
#include "rules/GameUtility.h"
#include "rules/save/SDStage.h"

namespace zuGame {
namespace {

// Share of the current stage a warp keeps, by the number of hyper cores owned.
float WarpStageFraction(int _hyperCoreNum) {
    if (_hyperCoreNum <= 0) return 0.05f;
    if (_hyperCoreNum <= 3) return 0.1f;
    if (_hyperCoreNum <= 7) return 0.2f;
    if (_hyperCoreNum <= 11) return 0.3f;
    if (_hyperCoreNum <= 15) return 0.4f;
    if (_hyperCoreNum <= 19) return 0.5f;
    return 0.6f;
}

}  // namespace

const bool GRStage::s_resetRegistered = engine::RegisterStaticReset(&GRStage::ResetStatics);

void GRStage::ResetStatics() {
    m_stageNo = 0;
    m_enemyNo = 0;
    m_leavedBoss = false;
    m_remainEnemyDropItemTouhCount = 0;
    m_tapFeverValue = 0;
    m_lockEnemyDropItem = false;
    m_tapFever = false;
}

void GRStage::LoadData(const SDStage* _saveData) {
    if (_saveData == nullptr) return;
    m_stageNo = _saveData->stageNo();
    m_enemyNo = _saveData->enemyNo();
    m_leavedBoss = _saveData->leavedBoss();
}

void GRStage::PostLoadData() {
    UpdateEnemyDropItemTouhCount();
}

void GRStage::UpdateEnemyDropItemTouhCount() {
    m_remainEnemyDropItemTouhCount =
        m_tapFever ? engine::Random::RangeInclusive(1, 4) : engine::Random::RangeInclusive(6, 14);
}

int GRStage::ComputeWarpStageNo() {
    const float stage = WarpStageFraction(GRHyperCore::GetHyperCoreNum()) * static_cast<float>(m_stageNo);
    // Clamped before the cast: the product of a fraction and an int stage stays in the int range.
    return static_cast<int>(std::trunc(std::max(1.0f, stage)));
}

double GRStage::ComputeWarpCircuitNum(int _stageNo) {
    const int stage = _stageNo == -1 ? m_stageNo : _stageNo;
    // In double, so no stage near the int limits overflows the subtraction.
    const double m = std::max(1.0, (static_cast<double>(stage) - 85.0) / 13.5);
    const double c = std::max(1.0, m * m);
    return std::floor(c + c * GameUtility::WarpCircuitRatio());
}

}  // namespace zuGame
