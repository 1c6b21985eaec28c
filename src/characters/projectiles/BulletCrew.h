#pragma once
// A crew member's shot: flies straight, hits the first damage receiver it enters, and fades out
// when the hit is refused. Pooled; leaves the pool's care when it flies off the screen.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/zuAutoDestroyBehaviour.h"

namespace zuGame {

class BulletCrew final : public zuSystem::zuAutoDestroyBehaviour, public engine::ITriggerHandler {
public:
    float m_speed = 5;
    float m_fadeTime = 0.2f;
    // Editor-set: the hit effect's template name.
    std::string vfxPrefab;

    void Shoot(engine::Vector3 _dir, double _attackValue);

    double attackValue() const { return m_attackValue; }
    bool fading() const { return m_fading; }

    void OnTriggerEnter(engine::Collider2D& _other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float _alpha);

    engine::Ref<engine::SpriteRenderer> m_renderer;
    engine::Color m_workColor = engine::Color::white();
    engine::Vector3 m_velocity{};
    double m_attackValue = 0;
    float m_elaspedTime = 0;
    bool m_fading = false;
};

}  // namespace zuGame
