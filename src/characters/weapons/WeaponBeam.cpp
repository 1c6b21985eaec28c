/*
 * Fires a combo level's beams one after another as a coroutine, after an opening delay. Each round
 * finds the muzzle from the ship's current pose, shoots through WeaponBase and passes the beam its
 * coefficients. Because the launch is spread over time, the weapon and ship are looked up again
 * each round.
 */
#include "characters/weapons/WeaponBeam.h"

#include "characters/projectiles/BulletBeam.h"
#include "characters/ship/Captain.h"
#include "engine/core/GameObject.h"
#include "framework/zuCoroutineHelper.h"
#include "rules/GRCaptain.h"
#include "stage/SoundManager.h"

namespace zuGame {

const std::array<MuzzleData, 4> WeaponBeam::m_muzzleDatas = {{
    {{-0.35f, 0.15f, 0}, {0, 0, 60}},
    {{0.25f, 0.15f, 0}, {0, 0, -60}},
    {{-0.35f, 0, 0}, {0, 0, 60}},
    {{0.25f, 0, 0}, {0, 0, -60}},
}};

// Used in the side pose. A muzzle index picks from either table, so both must keep the same number
// of entries.
const std::array<MuzzleData, 4> WeaponBeam::m_muzzleSizeDatas = {{
    {{0.3f, 0.1f, 0}, {0, 0, -25}},
    {{0.3f, -0.05f, 0}, {0, 0, -165}},
    {{0.32f, 0.13f, 0}, {0, 0, -20}},
    {{0.32f, -0.08f, 0}, {0, 0, -170}},
}};

engine::Sequence WeaponBeam::OnShoot(int _comboLevel) {
    return Launch(engine::Ref<WeaponBeam>(this), _comboLevel);
}

engine::Sequence WeaponBeam::Launch(engine::Ref<WeaponBeam> _self, int _comboLevel) {
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_02;
    co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
    // The weapon may have been destroyed during the waits, so the pointer is taken only now.
    WeaponBeam* self = _self.get();
    if (!self) co_return;
    SoundManager::Play(SoundDataID::CrewComboBeamSE);
    // Copied rather than referenced, because the loop reads it after waits in which the weapon may
    // disappear.
    const LevelData level = self->m_levelDatas[static_cast<std::size_t>(combo::LevelIndex(_comboLevel))];
    for (int i = 0; i < level.bulletNum; ++i) {
        // A ship gone from the scene ends the launch.
        self = _self.get();
        const Captain* captain = self ? self->m_captain.get() : nullptr;
        if (!captain) co_return;
        const combo::LaunchPoint point = combo::ComputeLaunchPoint(*captain, m_muzzleDatas, m_muzzleSizeDatas,
                                                                   combo::EntryOr(level.muzzleIndexs, i, 0));
        self->m_initialPos = point.position;
        self->m_initialRot = point.eulerAngles;
        engine::GameObject* go = self->Shoot(self->m_initialPos, self->m_initialRot, {0, 1, 0},
                                             GRCaptain::crewComboMeleeAtk(), false);
        if (BulletBeam* beam = go ? go->GetComponent<BulletBeam>() : nullptr)
            beam->Setup(combo::EntryOr(level.coefData, i, CoefData{}), 1);
        // The count is the pause after this beam, and a missing entry means none. With {0, 2},
        // beams 0 and 1 leave together, then two waits pass before beam 2.
        const int waits = combo::EntryOr(level.needIntervals, i, 0);
        for (int w = 0; w < waits; ++w) co_await zuSystem::zuCoroutineHelper::s_waitForSeconds_01;
        for (int s = 0; s < waits; ++s) SoundManager::Play(SoundDataID::CrewComboBeamSE);
    }
}

}  // namespace zuGame
