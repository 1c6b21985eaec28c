#pragma once
// A trail of fading copies behind a moving sprite, drawn by the engine's SpriteTrail on the same
// object (it holds the copies' picture). This component sets the trail's segments, time and colour
// and switches it: the trail is off whenever the component is enabled, until SetEnabled(true).
// Copies are the trail's own pooled draw entries, so a running trail creates no objects.
//
// SetEnabled(bool) here switches the trail; the component's own switch is Behaviour::SetEnabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/SpriteTrail.h"

namespace zuSystem {

class zuTrailSpriteRenderer : public engine::Behaviour {
public:
    // Editor-set: copies made during one trail time (0: no trail), and how long each lives.
    int m_trailSegments = 5;
    float m_trailTime = 0.5f;
    engine::Color m_trailColor = engine::Color::white();

    // On restarts the spawn timer; existing copies fade out either way.
    void SetEnabled(bool enabled);
    void SetEnabled(bool enabled, engine::Color _color);
    bool isTrailOn() const { return m_enabled; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Ref<engine::SpriteTrail> m_trail;
    bool m_enabled = false;
};

}  // namespace zuSystem
