#pragma once
// The stage loop: keeps the current stage's art and its five enemy types, spawns one enemy at a
// time, carries surplus splash damage over, brings the boss, handles leaving and re-requesting the
// boss fight, changes the stage and warps through the transition overlay, starts the ending and
// runs the per-frame rules. Enemy templates are named resources, set by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/services/MenuServices.h"

namespace engine {
class GameObject;
}

namespace zuGame {

class Enemy;

class StageMain : public engine::Behaviour {
public:
    static constexpr int s_stageTypeNum = 14;
    static constexpr int s_enemyTypeNum = 5;
    static constexpr float m_minEnemyScale = 0.45f;
    static constexpr float m_maxEnemyScale = 1.0f;
    static constexpr float m_minEnemyCollisionScale = 0.4f;
    static constexpr float m_maxEnemyCollisionScale = 0.5f;

    struct LoadedStageData {
        engine::GameObject* stage = nullptr;
        engine::GameObject* light = nullptr;
    };

    static bool isStageChange() { return s_isStageChange; }
    static bool isWarp() { return s_isWarp; }
    static float ComputeEnemyScale();

    void ExecuteSpawnEnemy(float _delay, double _splashDamage);
    void StopSpawnEnemy();
    void ExecuteStageChange();
    void StopStageChange() { s_isStageChange = false; }

    const std::vector<engine::Ref<Enemy>>& stageEnemies() const { return m_stageEnemies; }
    const engine::Ref<Enemy>& mineorite() const { return m_mineorite; }
    const LoadedStageData& chachedStageData() const { return m_chachedStageData; }
    bool isSpawning() const { return m_spawnSequence != 0; }

    // Set in the editor: the enemy template names (at least five), the stage hit boxes, the parents.
    std::vector<std::string> enemyPrefabs;
    engine::Ref<engine::BoxCollider2D> m_enemyCollisionToCaptain;
    engine::Ref<engine::BoxCollider2D> m_enemyCollisionToCrew;
    engine::Ref<engine::GameObject> enemyParent;
    engine::Ref<engine::GameObject> m_stageDataParent;
    std::string m_mineoritePrefab;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void ResetStatics();
    static const bool s_resetRegistered;
    static inline bool s_isStageChange = false;
    static inline bool s_isWarp = false;

    engine::Sequence SpawnEnemy(float _delay, double _splashDamage);
    void SetupEnemyCollision(Enemy& _enemy);
    void SetupStageData();
    void CreateStageData(int _stageNo);
    void DeleteStageData();
    void CreateStageEnemyData();
    void DeleteStageEnemyData();
    engine::Ref<Enemy> InstantiateEnemy(const std::string& _template);

    void OnEnemyDead(engine::Ref<Enemy> _enemy);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnBossBattleLeaved();
    void OnBossBattleRequest();
    void ExecuteWarp(int _stageNo, double _circutNum);
    void OnStageChangeEvent(StageChangeTiming _timing);
    void OnWarpEvent(StageChangeTiming _timing);

    LoadedStageData m_chachedStageData;
    std::vector<int> stageEnemPrefabIndexs;
    engine::Vector3 m_enemyCollisionScale{};
    engine::Ref<Enemy> m_mineorite;
    std::vector<engine::Ref<Enemy>> m_stageEnemies = std::vector<engine::Ref<Enemy>>(s_enemyTypeNum);
    int m_enemyIndex = 0;
    std::uint64_t m_spawnSequence = 0;
};

}  // namespace zuGame
