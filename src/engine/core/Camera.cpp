/*
 * Maps points between world space, the viewport (0 to 1 across the screen) and screen pixels for
 * an orthographic camera centred on its transform, whose rotation plays no part. The visible
 * height is twice the orthographic size and the width follows from the screen's aspect. The
 * single-point screen-world calls run the batch versions on a span of one, so both give the same
 * result. Each camera also lists itself with the current engine while it exists.
 */
#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// What both directions of the screen-world mapping read once for a batch of points.
struct View {
    Vector3 centre;
    float screenWidth;
    float screenHeight;
    float width;
    float height;
};

// Size 5 on an 800 by 400 screen gives a view 10 units high and 20 wide.
View ViewOf(Vector3 centre, float orthographicSize) {
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    const float height = 2 * orthographicSize;
    return {centre, screenWidth, screenHeight, height * (screenWidth / screenHeight), height};
}

}  // namespace

Camera::Camera() {
    if (Engine::HasCurrent()) Engine::Current().m_cameras.push_back(this);
}

Camera::~Camera() {
    // The engine's list holds plain pointers, so a camera must take itself out before its memory
    // goes. Without a current engine there is no list to touch.
    if (Engine::HasCurrent()) std::erase(Engine::Current().m_cameras, this);
}

Camera* Camera::main() {
    return Engine::Current().MainCamera();
}

float Camera::aspect() const {
    // Both sides are cast before dividing; a whole-number division would turn 1920 / 1080 into 1.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 centre = transform()->position();
    const float height = 2 * m_orthographicSize;
    const float width = height * aspect();
    // Viewport 0.5 is the camera's centre: with the centre at x = 2 and a width of 20, v.x = 1
    // gives 2 + 0.5 * 20 = 12.
    return {centre.x + (v.x - 0.5f) * width, centre.y + (v.y - 0.5f) * height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 centre = transform()->position();
    const float height = 2 * m_orthographicSize;
    const float width = height * aspect();
    return {(w.x - centre.x) / width + 0.5f, (w.y - centre.y) / height + 0.5f, w.z - centre.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Vector3 world;
    ScreenToWorldPoints({&s, 1}, {&world, 1});
    return world;
}

void Camera::ScreenToWorldPoints(std::span<const Vector3> screen, std::span<Vector3> world) const {
    // ScreenToViewportPoint, then ViewportToWorldPoint, step for step.
    const View view = ViewOf(transform()->position(), m_orthographicSize);
    // Stops at the shorter span, leaving surplus output untouched. Each point is copied before its
    // result is written, so one array may serve as both input and output.
    for (std::size_t i = 0; i < screen.size() && i < world.size(); ++i) {
        const Vector3 s = screen[i];
        const Vector3 v{s.x / view.screenWidth, s.y / view.screenHeight, s.z};
        world[i] = {view.centre.x + (v.x - 0.5f) * view.width, view.centre.y + (v.y - 0.5f) * view.height,
                    v.z};
    }
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 screen;
    WorldToScreenPoints({&w, 1}, {&screen, 1});
    return screen;
}

void Camera::WorldToScreenPoints(std::span<const Vector3> world, std::span<Vector3> screen) const {
    // WorldToViewportPoint, then ViewportToScreenPoint, step for step.
    const View view = ViewOf(transform()->position(), m_orthographicSize);
    for (std::size_t i = 0; i < world.size() && i < screen.size(); ++i) {
        const Vector3 w = world[i];
        // With the centre at x = 2, a width of 20 and a screen 800 pixels wide, world x = 12
        // becomes 10 / 20 + 0.5 = 1, then pixel 800. Reordering this arithmetic could change the
        // last bits against the two-step methods.
        const Vector3 v{(w.x - view.centre.x) / view.width + 0.5f, (w.y - view.centre.y) / view.height + 0.5f,
                        w.z - view.centre.z};
        screen[i] = {v.x * view.screenWidth, v.y * view.screenHeight, v.z};
    }
}

}  // namespace engine
