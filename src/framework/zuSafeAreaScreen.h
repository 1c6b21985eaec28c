#pragma once
// Stretches its panel over the screen's safe area and keeps, for the whole program, that area in
// screen pixels and in world units; world objects are placed by fractions of it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace zuSystem {

class zuSafeAreaScreen : public engine::Behaviour {
public:
    // The first instance created; it measures the safe area for everyone.
    static inline engine::Ref<zuSafeAreaScreen> m_instance;
    static inline engine::Vector3 m_screeMin;
    static inline engine::Vector3 m_screeMax;
    static inline engine::Vector3 m_worldMin;
    static inline engine::Vector3 m_worldMax;

    // Editor-set: the panel stretched over the safe area.
    engine::Ref<engine::RectTransform> m_panel;

    void Awake() override;

    static engine::Vector3 ViewportToWorldPoint(engine::Vector3 _view, engine::Vector3& _result);
    static void WorldPointToViewPort(engine::Vector3 _world, engine::Vector3& _result);
    static float GetWorldWidth() { return m_worldMax.x - m_worldMin.x; }
    static float GetWorldHeight() { return m_worldMax.y - m_worldMin.y; }

private:
    static void GetSafeArea();
    void ApplySafeArea();
};

}  // namespace zuSystem
