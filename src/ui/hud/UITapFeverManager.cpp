/*
 * Switches the stage's tap fever rule on for a given time and off again. OnTapFever sets the
 * shared countdown and starts the particles; Update runs the countdown down and undoes both. The
 * countdown and the scale are static, so a static reset has to restore them.
 */
#include "ui/hud/UITapFeverManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/StageMain.h"

namespace zuGame {

const bool UITapFeverManager::s_resetRegistered = engine::RegisterStaticReset([] {
    m_instance = nullptr;
    m_tapFeverRemainTime = -1;
    m_workScale = {1, 1, 1};
});

void UITapFeverManager::Awake() {
    if (!m_instance) m_instance = this;
    m_tapFeverRemainTime = -1;
}

void UITapFeverManager::OnDestroy() {
    if (m_instance.get() == this) m_instance = nullptr;
}

void UITapFeverManager::OnTapFever(float _time) {
    UITapFeverManager* self = m_instance.get();
    if (!self) return;
    GRStage::tapFever(true);
    m_tapFeverRemainTime = _time;
    GRStage::UpdateEnemyDropItemTouhCount();
    engine::ParticleSystem* particles = self->m_particleTapFever.get();
    // The rule and the countdown are already set here, so a missing particle effect costs the
    // visuals and not the fever.
    if (!particles) return;
    if (const Enemy* enemy = GRStage::spawnEnemy().get()) {
        m_workScale = enemy->transform()->localScale();
    } else {
        const float scale = StageMain::ComputeEnemyScale();
        m_workScale = {scale, scale, scale};
    }
    particles->transform()->SetLocalScale(m_workScale);
    particles->Play();
}

void UITapFeverManager::Update() {
    if (m_tapFeverRemainTime < 0) return;
    m_tapFeverRemainTime -= engine::Time::deltaTime();
    // With 0.1 left and a frame of 0.25 the count becomes -0.15: the fever ends in this frame and
    // the check above skips the next ones.
    if (m_tapFeverRemainTime > 0) return;
    GRStage::tapFever(false);
    if (engine::ParticleSystem* particles = m_particleTapFever.get()) particles->Stop();
}

}  // namespace zuGame
