/*
 * Ends projectiles and places their hit effects, coping with a missing factory or effect.
 */
#include "characters/projectiles/ProjectileHit.h"

#include "engine/core/Engine.h"
#include "framework/zuPrefabFactory.h"
#include "stage/VfxPlayManager.h"

namespace zuGame::projectile {

void ReturnToPool(engine::GameObject& _go) {
    // A second call for an object already due for destruction does nothing, so callers need not
    // check first.
    if (_go.IsPendingDestroy()) return;
    if (zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance())
        factory->Destroy(&_go, false);
    else
        engine::Destroy(&_go);
}

void PlayHitEffect(const std::string& _name, engine::Vector3 _pos) {
    if (_name.empty()) return;
    if (engine::GameObject* vfx = VfxPlayManager::InstantiateVFX(_name)) vfx->transform()->SetPosition(_pos);
}

}  // namespace zuGame::projectile
