#pragma once
// The stage progress ring: how many of the stage's ordinary enemies have been met, turned and
// filled on scaled time; the boss icon, which is the button to challenge a left boss again or to
// leave the boss battle; and the boss battle's remaining time as text.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Canvas;
class CanvasRaycaster;
class GameObject;
class Image;
}  // namespace engine
namespace zuSystem {
class zuButton2;
class zuGlyphTextPanel;
}  // namespace zuSystem

namespace zuGame {

class Enemy;

class UIEnemyProgress final : public engine::Behaviour {
public:
    enum class State { Idle = 0, Boss = 1, BossLeave = 2 };

    // Editor-set.
    engine::Ref<engine::Canvas> m_bossIconCanvas;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textBossTimer;
    engine::Ref<engine::GameObject> m_partsRoot;
    // Its click is bound to OnBaseIcon.
    engine::Ref<zuSystem::zuButton2> m_bttonBossIcon;
    engine::Ref<engine::Image> m_imageProgressNow;
    engine::Ref<engine::Image> m_imageProgressDone;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textProgress;
    engine::Ref<engine::Animator> m_animatorArrow;
    engine::Ref<engine::GameObject> m_iconBoss;
    float m_moveSecs = 0.3f;

    void OnBaseIcon();
    void OnBossBattleRequest();

    State type() const { return m_type; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(bool _on);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnEnemyDead(engine::Ref<Enemy> _enemy);
    void OnBossSpawned(engine::Ref<Enemy> _enemy);
    void OnBossBattleLeaved();
    void OnBeginWarp();
    void OnStageMove();
    void EnableBossButton();
    void EnableBossLeaveButton();
    void UpdateProgress();
    void ShowBossProgress();
    bool _OnBossDead();
    void ToIdle();
    void ShowBossIcon(bool _show);
    void ShowTimerText(bool _show);
    void StartMove(float _fillFrom, float _fillTo, float _angleTo);
    void SetTimerText(float _seconds);

    engine::Ref<engine::CanvasRaycaster> m_bossIconRaycaster;
    engine::Ref<engine::Animator> m_aniIconBoss;
    State m_type = State::Idle;
    engine::Vector3 m_workEulerAngle;
    float m_moveElaspeadSecs = 0;
    float m_beginProgressFillAmount = 0;
    float m_endProgressFillAmount = 0;
    float m_beginProgressAngle = 0;
    float m_endProgressAngle = 0;
    float m_prevRemainBossTime = -1;
    // Frames in a row in BossLeave with no boss due and none left.
    int errorCount = 0;
    bool m_listening = false;
};

}  // namespace zuGame
