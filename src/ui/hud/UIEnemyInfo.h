#pragma once
// The life panel that hangs under the enemy on stage: its life as text and gauge, tinted for a boss,
// and during a boss battle the boss time limit. The limit is kept here: when it runs out on scaled
// time the boss leaves through the boss-battle leave event, as a tap on the leave button would.
#include <limits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine
namespace zuSystem {
class zuGlyphTextPanel;
class zuProgressBar;
}  // namespace zuSystem

namespace zuGame {

class Enemy;

class UIEnemyInfo final : public engine::Behaviour {
public:
    // Seconds into the current boss battle; -1 while no boss timer runs.
    static inline float m_timer = -1;
    static inline float m_bossTimer = 0;
    // The time left of the boss battle, or -1 while no boss timer runs.
    static float remainBossTime();

    // Editor-set.
    engine::Color m_enemyColor = engine::Color::white();
    engine::Color m_bossColor = engine::Color::white();
    engine::Ref<engine::Canvas> m_mainCanvas;
    std::vector<engine::Ref<engine::Image>> m_bossTimerImages;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textEnemyLife;
    engine::Ref<zuSystem::zuProgressBar> m_enemyLifeProgress;
    engine::Ref<zuSystem::zuProgressBar> m_timerProgress;
    engine::Ref<engine::Image> m_gaugeLife;

    void EnableBossTimer(bool _force = false);
    void DisableBossTimer(bool _force = false);

    Enemy* enemy() const;
    bool enableBossTimer() const { return m_enableBossTimer; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(bool _on);
    void OnEnemySpawned(engine::Ref<Enemy> _enemy);
    void OnEnemyDead(engine::Ref<Enemy> _enemy);
    void OnBossSpawned(engine::Ref<Enemy> _enemy);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnBossLeaved();
    void OnBossBattleRequest();
    void OnBeginWarp();
    void Follow(const engine::Ref<Enemy>& _enemy, engine::Color _tint);
    void ShowCanvas(bool _show);
    void StopBossTimer();
    // The per-frame steps.
    void Refresh();

    engine::Ref<Enemy> m_enemy;
    engine::Vector3 m_lifeGaugePos;
    bool m_enableBossTimer = false;
    // NaN until a life is drawn, so the first one always is.
    double m_prevLife = std::numeric_limits<double>::quiet_NaN();
    bool m_listening = false;

    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        m_timer = -1;
        m_bossTimer = 0;
    });
};

}  // namespace zuGame
