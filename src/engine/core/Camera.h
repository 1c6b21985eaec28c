#pragma once
// Orthographic camera. The main camera is the first enabled camera on an active object tagged
// "MainCamera". World y grows upwards; screen pixels have their origin at the lower left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;
    static Camera* main();

    // Half of the view's height in world units: 6.67 shows the 1334-pixel reference height at
    // 100 pixels a unit.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    float aspect() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

private:
    float m_orthographicSize = 6.67f;
    bool m_enabled = true;
    Color m_background = {0.02f, 0.02f, 0.08f, 1};
};

}  // namespace engine
