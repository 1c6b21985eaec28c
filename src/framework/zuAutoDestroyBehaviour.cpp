/*
 * Removes objects whose position reaches the edge of a world rectangle shared by all instances.
 * Start measures it from the main camera, and Update tests against it while the component is
 * enabled, asking OnAutoDestroy before giving the object away. The measurement is kept until
 * ResetStatics, so a camera that moves later does not shift the edges.
 */
#include "framework/zuAutoDestroyBehaviour.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "framework/zuPrefabFactory.h"

namespace zuSystem {

const bool zuAutoDestroyBehaviour::s_resetRegistered =
    engine::RegisterStaticReset(&zuAutoDestroyBehaviour::ResetStatics);

void zuAutoDestroyBehaviour::ResetStatics() {
    s_initialized = false;
    s_worldRect = {};
}

void zuAutoDestroyBehaviour::Initialize() {
    if (s_initialized) return;
    // Without a camera the next instance to start tries again.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 min = camera->ViewportToWorldPoint({0, 0, 0});
    const engine::Vector3 max = camera->ViewportToWorldPoint({1, 1, 1});
    s_worldRect = {min.x, min.y, max.x, max.y};
    s_initialized = true;
}

void zuAutoDestroyBehaviour::Start() {
    Initialize();
}

void zuAutoDestroyBehaviour::OnEnable() {
    m_isEnable = true;
}

void zuAutoDestroyBehaviour::OnDisable() {
    m_isEnable = false;
}

void zuAutoDestroyBehaviour::Update() {
    if (!m_isEnable || !s_initialized) return;
    // Only the object's position counts, not its size, so a large sprite can go while part of it
    // still shows.
    const engine::Vector3 p = transform()->position();
    // An object exactly on an edge is out.
    const bool out = p.x <= s_worldRect.xMin || p.x >= s_worldRect.xMax || p.y <= s_worldRect.yMin ||
                     p.y >= s_worldRect.yMax;
    if (!out || OnAutoDestroy()) return;
    if (zuPrefabFactory* factory = zuPrefabFactory::Instance())
        factory->Destroy(gameObject(), false);
    else if (!gameObject()->IsPendingDestroy())
        engine::Destroy(gameObject());
}

}  // namespace zuSystem
