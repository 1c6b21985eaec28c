#pragma once
// The numbers of the run and every formula that depends on the stage: which stage and which enemy
// of it the player is at, the sector and stage art of a stage, enemy and boss life, the minerals an
// enemy yields, how many enemies come before the boss, the boss time limit, the warp arithmetic and
// what a tap on the enemy drops. It also keeps the live facts about the enemy on stage (the enemy,
// its two hit boxes and their corner points) and the tap counters.
//
// The enemy and its hit boxes belong to the stage, which sits above the rules: the enemy is named
// without being included, the boxes are held as components, and what the rules need to know of
// them (is the enemy active, is it the mineral rock, where are the box bounds) is asked of the
// stage seam.
#include <array>
#include <concepts>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Sprite;
}  // namespace engine

namespace zuGame {

class Enemy;
class SDStage;

class GRStage {
public:
    GRStage() = delete;

    // One row of stage art: the stage scene data, its light set, the planet icon and how the
    // stage-change screen names the sector's star system.
    struct StageNameData {
        std::string stageName;
        std::string lightName;
        std::string iconName;
        bool tlUsePlanet = false;
    };
    static constexpr int kStageTypeNum = 14;

    // What a tap countdown drops.
    enum class EnemyDropItem { mineral = 0, battery = 1, module = 2, memory = 3, skillPoint = 4 };

    // Whether a mineral rule adds the player's mineral bonus, and whether a life takes the random
    // factor. Distinct types, so the mineral overloads never take a bool or a number for the other.
    enum class MineralBonus { Without, With };
    enum class LifeRoll { Fixed, Random };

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

    // The enemy on stage and its hit boxes; none before the first spawn, kept until the next.
    static const engine::Ref<Enemy>& spawnEnemy() { return m_spawnEnemy; }
    static const engine::Ref<engine::Component>& spawnColEnemyToCaptain() { return m_spawnColEnemyToCaptain; }
    static const engine::Ref<engine::Component>& spawnColEnemyToCrew() { return m_spawnColEnemyToCrew; }
    // Corners of the hit boxes' bounds: (min x, min y), (max x, min y), (max x, max y), (min x,
    // max y), all at min z; all zero before the first spawn.
    static const std::array<engine::Vector3, 4>& enemyColToCaptainPoints() {
        return s_enemyColToCaptainPoints;
    }
    static const std::array<engine::Vector3, 4>& enemyColToCrewPoints() { return s_enemyColToCrewPoints; }
    // Centre of the captain-side box's bounds, or the fallback point while there is no such box:
    // where drops and pick-ups appear.
    static engine::Vector3 spawnEnemyPos();

    // Registers the enemy on stage with its two hit boxes and refills both corner arrays; a
    // mineral rock re-rolls the tap countdown.
    static void SetSpawnEnemy(engine::Ref<Enemy> _enemy, engine::Ref<engine::Component> _colToCaptain,
                              engine::Ref<engine::Component> _colToCrew);

    // Takes stage, enemy number and the boss-left flag.
    static void LoadData(const SDStage* _saveData);
    // Rolls the first tap countdown.
    static void PostLoadData();

    // Sector of a stage: five stages each, from 1.
    static int GetSectorNo(int _stageNo);
    // Stage art of a stage's sector, repeating every 14 sectors.
    static const StageNameData& GetStageNameData(int _stageNo);
    static const std::string& GetStageDataName(int _stageNo);
    static const std::string& GetStageLightName(int _stageNo);
    static const std::string& GetStageIconName(int _stageNo);
    static std::shared_ptr<engine::Sprite> GetStageIcon(int _stageNo);

    // The stage after the current one, at most the last stage.
    static int ComputeNextStageNo();
    static int ComputeWarpSectorNo();
    // Stage a warp from the current stage leads to, by the number of hyper cores owned.
    static int ComputeWarpStageNo();
    // Circuits a warp from stage _stageNo pays; -1 means the current stage.
    static double ComputeWarpCircuitNum(int _stageNo = -1);

    // Life of a normal enemy and of the boss of a stage, with the player's life reduction.
    static double ComputeEnemyLife(int _stageNo, LifeRoll _rand);
    static double ComputeBossLife(int _stageNo);
    static double _ComputeEnemyLife(int _stageNo, bool _boss, LifeRoll _rand);

    // The shared mineral rule: 1.2 % of the life, at least 1, times 3.5 for a boss, rounded.
    static double _ComputeEnemyMineral(double _life, bool _boss);
    // Minerals of a normal enemy of that life.
    static double ComputeEnemyMineral(double _life, MineralBonus _bonus);
    // Minerals of a normal enemy of the current stage: the unit of the mineral rewards.
    static double ComputeEnemyMineral(MineralBonus _bonus, LifeRoll _rand);
    // Minerals of a boss of that life; the boss of stage 7 pays 120 before the first warp.
    static double ComputeBossMineral(double _life, MineralBonus _bonus);
    static double ComputeBossMineral(MineralBonus _bonus);
    // A bool is no life: these forms would otherwise take it as a life of 1.
    template <class T>
    requires std::same_as<T, bool>
    static double ComputeEnemyMineral(T, MineralBonus) = delete;
    template <class T>
    requires std::same_as<T, bool>
    static double ComputeBossMineral(T, MineralBonus) = delete;
    // Minerals of a mineral rock of that life.
    static double ComputeMineoriteMineral(double _life);

    // Whether the next normal enemy is a mineral rock.
    static bool CheckMineorite();
    // Normal enemies before the boss of stage _stageNo; at least 1.
    static int ComputeEnemyNum(int _stageNo);
    // Boss time limit in seconds.
    static int ComputeBossBattleSecond();
    // The boss is due.
    static bool IsBoss();
    // A random point inside the captain-side box's bounds at their min z, and true; the fallback
    // point and false while there is no such box.
    static bool GetHitEffectPos(engine::Vector3& _pos);

    // Whether a boss kill drops a module.
    static bool CanDropModule();
    // Banks skill points and memories for the next warp, after a boss kill.
    static void UpdateWarpItemNum();

    // Re-rolls the tap countdown: 1 to 4 during tap fever, else 6 to 14, or 3 to 6 on an active
    // mineral rock.
    static void UpdateEnemyDropItemTouhCount();
    // The drop of a tap countdown.
    static void DropItemByEnemy(bool _boss, bool _mineorite);
    // Scatters the minerals of a kill, with the running mineral command and perk.
    static void DropMineralByEnemy(double _mineral, int _coinNum);

    // Boss life factors, by (stage - 1) mod 5, and for stages 1 to 10 before the first warp.
    static constexpr std::array<double, 5> s_bossHPConstants{3.5, 4, 4.5, 5.5, 7.5};
    static constexpr std::array<double, 10> s_bossGuideHPConstants{2, 3.5, 4, 4.5, 5.5, 4, 4, 4, 5.5, 6.5};
    static constexpr engine::Vector3 s_spawnEnemyPos{0, 2.175f, 90};
    static const std::array<StageNameData, kStageTypeNum> s_stageNameDatas;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;

    static inline std::array<engine::Vector3, 4> s_enemyColToCaptainPoints{};
    static inline std::array<engine::Vector3, 4> s_enemyColToCrewPoints{};
    static inline int m_stageNo = 0;
    static inline int m_enemyNo = 0;
    static inline bool m_leavedBoss = false;
    static inline engine::Ref<Enemy> m_spawnEnemy;
    static inline engine::Ref<engine::Component> m_spawnColEnemyToCaptain;
    static inline engine::Ref<engine::Component> m_spawnColEnemyToCrew;
    static inline int m_remainEnemyDropItemTouhCount = 0;
    static inline int m_tapFeverValue = 0;
    static inline bool m_lockEnemyDropItem = false;
    static inline bool m_tapFever = false;
};

}  // namespace zuGame
