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
    IBullet* launched =
        m_bulletSlot < parts.size() ? dynamic_cast<IBullet*>(parts[m_bulletSlot].get()) : nullptr;
    for (std::size_t i = 0; !launched && i < parts.size(); ++i)
        if ((launched = dynamic_cast<IBullet*>(parts[i].get()))) m_bulletSlot = i;
    if (launched) launched->Shoot(_pos, _rot, _dir, _damage);
    return bullet;
}

}  // namespace zuGame
