#pragma once
// Orthographic camera. The main camera is the first enabled camera on an active object tagged
// "MainCamera". World y grows upwards; screen pixels have their origin at the lower left.
// The main camera may blur its picture after drawing: everything below a canvas order (the world
// and the canvases under it) is blurred, and the canvases at or above it are drawn sharp on top.
#include <climits>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Renderer.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr bool kShowsItself = true;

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

    // The blur and its strength as a divisor of the screen size; none, or a resolution of 0 (or
    // less), draws without it.
    PictureBlur blur() const { return m_blur; }
    int blurResolution() const { return m_blurResolution; }
    void SetBlur(PictureBlur blur, int resolution) {
        m_blur = blur;
        m_blurResolution = resolution;
    }
    // Screen canvases of this sort order and above are drawn after the blur (by default none).
    int sharpFromCanvasOrder() const { return m_sharpFromCanvasOrder; }
    void SetSharpFromCanvasOrder(int order) { m_sharpFromCanvasOrder = order; }

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Each screen point as ScreenToWorldPoint maps it, with the view read once for all of them.
    void ScreenToWorldPoints(std::span<const Vector3> screen, std::span<Vector3> world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Each world point as WorldToScreenPoint maps it, with the view read once for all of them.
    void WorldToScreenPoints(std::span<const Vector3> world, std::span<Vector3> screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

private:
    float m_orthographicSize = 6.67f;
    bool m_enabled = true;
    Color m_background = {0.02f, 0.02f, 0.08f, 1};
    PictureBlur m_blur = nullptr;
    int m_blurResolution = 0;
    int m_sharpFromCanvasOrder = INT_MAX;
};

}  // namespace engine
