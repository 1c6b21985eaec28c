/*
 * Hands this component's settings to the SpriteTrail on the same object and switches its emission.
 * OnEnable sends segments and time, so later changes to those fields wait for the next enabling,
 * while the colour goes along with each SetEnabled call.
 */
#include "framework/zuTrailSpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace zuSystem {

void zuTrailSpriteRenderer::Awake() {
    m_trail = GetComponent<engine::SpriteTrail>();
}

void zuTrailSpriteRenderer::OnEnable() {
    m_enabled = false;
    if (engine::SpriteTrail* trail = m_trail.get()) {
        trail->SetSegments(m_trailSegments);
        trail->SetTrailTime(m_trailTime);
        trail->SetEmitting(false);
    }
}

void zuTrailSpriteRenderer::Start() {
    if (m_trail) return;
    engine::Log::Error("zuTrailSpriteRenderer on \"", name(), "\": a SpriteTrail must be attached; removed");
    engine::Destroy(this);
}

void zuTrailSpriteRenderer::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (engine::SpriteTrail* trail = m_trail.get()) trail->SetEmitting(enabled, m_trailColor);
}

void zuTrailSpriteRenderer::SetEnabled(bool enabled, engine::Color _color) {
    // Stored first, because the overload below sends `m_trailColor`.
    m_trailColor = _color;
    SetEnabled(enabled);
}

}  // namespace zuSystem
