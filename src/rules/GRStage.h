#pragma once
// The numbers of the run: which stage and which enemy of it the player is at, whether the boss was
// left, the tap-drop countdown and the tap-fever state, and the warp arithmetic (where a warp leads
// and how many circuits it pays).
namespace zuGame {

class SDStage;

class GRStage {
public:
    GRStage() = delete;

    // Current stage, 1-based.
    static int stageNo() { return m_stageNo; }
    static void stageNo(int _value) { m_stageNo = _value; }
    // 1-based number of the current enemy; above the stage's enemy count the boss is due.
    static int enemyNo() { return m_enemyNo; }
    static void enemyNo(int _value) { m_enemyNo = _value; }
    // The boss fight of this stage was abandoned.
    static bool leavedBoss() { return m_leavedBoss; }
    static void leavedBoss(bool _value) { m_leavedBoss = _value; }
    // Taps left on the enemy before the next tap drop.
    static int remainEnemyDropItemTouhCount() { return m_remainEnemyDropItemTouhCount; }
    static void remainEnemyDropItemTouhCount(int _value) { m_remainEnemyDropItemTouhCount = _value; }
    static int tapFeverValue() { return m_tapFeverValue; }
    static void tapFeverValue(int _value) { m_tapFeverValue = _value; }
    // Tap drops are suppressed (the enemy-tap tutorial's guided taps).
    static bool lockEnemyDropItem() { return m_lockEnemyDropItem; }
    static void lockEnemyDropItem(bool _value) { m_lockEnemyDropItem = _value; }
    static bool tapFever() { return m_tapFever; }
    static void tapFever(bool _value) { m_tapFever = _value; }

    // Takes stage, enemy number and the boss-left flag.
    static void LoadData(const SDStage* _saveData);
    // Rolls the first tap countdown.
    static void PostLoadData();

    // Re-rolls the tap countdown: 1 to 4 during tap fever, else 6 to 14.
    static void UpdateEnemyDropItemTouhCount();

    // Stage a warp from the current stage leads to, by the number of hyper cores owned.
    static int ComputeWarpStageNo();
    // Circuits a warp from stage _stageNo pays; -1 means the current stage.
    static double ComputeWarpCircuitNum(int _stageNo = -1);

private:
    static void ResetStatics();
    static const bool s_resetRegistered;

    static inline int m_stageNo = 0;
    static inline int m_enemyNo = 0;
    static inline bool m_leavedBoss = false;
    static inline int m_remainEnemyDropItemTouhCount = 0;
    static inline int m_tapFeverValue = 0;
    static inline bool m_lockEnemyDropItem = false;
    static inline bool m_tapFever = false;
};

}  // namespace zuGame
