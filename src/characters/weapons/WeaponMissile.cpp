/*
 * Launches a combo level's missiles as a coroutine that the caller of OnShoot runs. For each
 * missile it works out a launch point from the ship's pose, shoots, hands the level's speeds to
 * the missile and then waits the listed time. The launcher and its ship are looked up again for
 * each missile, as either can vanish during a wait.
 */
#include "characters/weapons/WeaponMissile.h"

#include "characters/projectiles/BulletMissile.h"
#include "characters/ship/Captain.h"
#include "engine/core/GameObject.h"
#include "framework/zuCoroutineHelper.h"
#include "rules/GRCaptain.h"
#include "stage/SoundManager.h"

namespace zuGame {

const std::array<MuzzleData, 2> WeaponMissile::m_muzzleDatas = {{
    {{-0.5f, 0.1f, 0}, {0, 0, 60}},
    {{0.4f, 0.1f, 0}, {0, 0, -60}},
}};

// Both muzzle tables are handed over with one index, so they need the same length and muzzle
// order.
const std::array<MuzzleData, 2> WeaponMissile::m_muzzleSideDatas = {{
    {{-0.35f, 0.5f, 0}, {0, 0, 15}},
    {{-0.35f, -0.35f, 0}, {0, 0, 160}},
}};

engine::Sequence WeaponMissile::OnShoot(int _comboLevel) {
    return Launch(engine::Ref<WeaponMissile>(this), _comboLevel);
}

engine::Sequence WeaponMissile::Launch(engine::Ref<WeaponMissile> _self, int _comboLevel) {
    WeaponMissile* self = _self.get();
    if (!self) co_return;
    SoundManager::Play(SoundDataID::CrewComboMissileSE);
    // A copy, so the lists stay valid through the waits even if the launcher is destroyed.
    const LevelData level = self->m_levelDatas[static_cast<std::size_t>(combo::LevelIndex(_comboLevel))];
    for (int i = 0; i < level.bulletNum; ++i) {
        // A ship gone from the scene ends the launch.
        self = _self.get();
        const Captain* captain = self ? self->m_captain.get() : nullptr;
        if (!captain) co_return;
        const combo::LaunchPoint point = combo::ComputeLaunchPoint(*captain, m_muzzleDatas, m_muzzleSideDatas,
                                                                   combo::EntryOr(level.muzzleIndexs, i, 0));
        self->m_initialPos = point.position;
        self->m_initialRot = point.eulerAngles;
        engine::GameObject* go = self->Shoot(self->m_initialPos, self->m_initialRot, {0, 1, 0},
                                             GRCaptain::crewComboRangedAtk(), false);
        if (BulletMissile* missile = go ? go->GetComponent<BulletMissile>() : nullptr)
            missile->Setup(level.speed, level.accelSpeed, level.maxSpeed);
        // With three missiles and needIntervals {2, 0}, the second leaves 0.2 seconds after the
        // first, and the third follows in the same pass without a wait, as a missing entry counts
        // as 0.
        const int waits = combo::EntryOr(level.needIntervals, i, 0);
        for (int w = 0; w < waits; ++w) co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
        if (waits > 0) SoundManager::Play(SoundDataID::CrewComboMissileSE);
    }
}

}  // namespace zuGame
