/*
 * The first panel to wake with a main camera measures the safe rectangle in pixels and converts
 * its corners to world units, in statics that later panels and the point conversions share. Each
 * panel with m_panel set then derives its anchors from the pixel values. The world corners are
 * zero until that measurement, so conversions must come after it.
 */
#include "framework/zuSafeAreaScreen.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace zuSystem {
namespace {
const bool kResetRegistered = engine::RegisterStaticReset([] {
    zuSafeAreaScreen::m_instance = nullptr;
    zuSafeAreaScreen::m_screeMin = zuSafeAreaScreen::m_screeMax = {};
    zuSafeAreaScreen::m_worldMin = zuSafeAreaScreen::m_worldMax = {};
});
}  // namespace

// The one tall notched screen the game knows; every other screen is wholly safe.
void zuSafeAreaScreen::GetSafeArea() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // On this screen the anchors run from 102 / 2436, about 0.042, to 2304 / 2436, about 0.946, of
    // the height.
    if (w == 1125 && h == 2436) {
        m_screeMin = {0, 102, 0};
        m_screeMax = {1125, 102 + 2202, 0};
    } else {
        m_screeMin = {0, 0, 0};
        m_screeMax = {static_cast<float>(w), static_cast<float>(h), 0};
    }
}

void zuSafeAreaScreen::Awake() {
    if (!m_instance) {
        // Without a camera there is no world rectangle to keep; a later instance measures instead.
        if (engine::Camera* camera = engine::Camera::main()) {
            m_instance = this;
            // Must precede the conversions below, which read the pixel corners it sets.
            GetSafeArea();
            m_worldMin = camera->ScreenToWorldPoint(m_screeMin);
            m_worldMax = camera->ScreenToWorldPoint(m_screeMax);
        } else {
            engine::Log::Error(
                "zuSafeAreaScreen: no main camera yet; the safe area is measured by a later panel");
        }
    }
    ApplySafeArea();
}

void zuSafeAreaScreen::ApplySafeArea() {
    engine::RectTransform* panel = m_panel.get();
    if (!panel) return;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    panel->SetAnchorMin({m_screeMin.x / w, m_screeMin.y / h});
    panel->SetAnchorMax({m_screeMax.x / w, m_screeMax.y / h});
}

engine::Vector3 zuSafeAreaScreen::ViewportToWorldPoint(engine::Vector3 _view, engine::Vector3& _result) {
    // With world x from -2 to 2, a view x of 0.25 gives -2 + 0.25 * 4 = -1. The z of _result stays
    // as the caller left it.
    _result.x = m_worldMin.x + _view.x * (m_worldMax.x - m_worldMin.x);
    _result.y = m_worldMin.y + _view.y * (m_worldMax.y - m_worldMin.y);
    return _result;
}

void zuSafeAreaScreen::WorldPointToViewPort(engine::Vector3 _world, engine::Vector3& _result) {
    // Inverse of ViewportToWorldPoint: -1 on that range gives (-1 + 2) / 4 = 0.25. The world
    // rectangle must have a nonzero width and height.
    _result.x = (_world.x - m_worldMin.x) / (m_worldMax.x - m_worldMin.x);
    _result.y = (_world.y - m_worldMin.y) / (m_worldMax.y - m_worldMin.y);
}

}  // namespace zuSystem
