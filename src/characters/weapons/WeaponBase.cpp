/*
 * Makes a projectile in three steps: the factory creates it, a parent is chosen, and its IBullet
 * component is launched. The parent is set before the launch, so the projectile places itself when
 * already under it.
 */
#include "characters/weapons/WeaponBase.h"

#include "characters/CharacterManager.h"
#include "characters/weapons/IBullet.h"
#include "engine/core/Log.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {

void WeaponBase::Start() {
    m_bulletRoot = CharacterManager::bulletRoot();
}

engine::GameObject* WeaponBase::Shoot(engine::Vector3 _pos, engine::Vector3 _rot, engine::Vector3 _dir,
                                      double _damage, bool ignoreParent) {
    if (bulletPrefab.empty()) return nullptr;
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    engine::GameObject* bullet = factory ? factory->Instantiate(bulletPrefab) : nullptr;
    if (!bullet) {
        engine::Log::Error("weapon on '", gameObject()->name(), "': no projectile template '", bulletPrefab,
                           "'");
        return nullptr;
    }
    if (!ignoreParent) {
        engine::GameObject* parent = useBulletRootParent ? m_bulletRoot.get() : gameObject();
        zuSystem::zuGameObjectHelper::SetParent(bullet, parent, false);
    }
    const auto& parts = bullet->components();
    // A cross-cast costs a walk of the class tree; the component's type keeps its answer.
    IBullet* launched = m_bulletSlot < parts.size() ? parts[m_bulletSlot]->As<IBullet>() : nullptr;
    // When the remembered slot does not fit, the search runs from the start and stores its find:
    // with the launcher at index 2, the first shot tests 0, 1 and 2, later ones only 2.
    for (std::size_t i = 0; !launched && i < parts.size(); ++i)
        if ((launched = parts[i]->As<IBullet>())) m_bulletSlot = i;
    if (launched) launched->Shoot(_pos, _rot, _dir, _damage);
    // An object without an IBullet is still returned, just not launched.
    return bullet;
}

}  // namespace zuGame
