/*
 * Sends a group of drones out in one go and then waits on the last of them. Start converts the
 * viewport rectangles into world ranges held in a static list, which Launch requires and
 * ComputeMovePos draws dash targets from. Launch takes each drone from the factory, starts it at a
 * muzzle and records it in m_launched, which StopLaunches uses to recall those still moving.
 */
#include "characters/weapons/FunnelLaunch.h"

#include "characters/CharacterManager.h"
#include "characters/projectiles/ProjectileHit.h"
#include "characters/ship/Captain.h"
#include "characters/weapons/WeaponFunnel.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuPrefabFactory.h"

namespace zuGame {

const std::array<MuzzleData, 3> FunnelLaunch::m_muzzleDatas = {{
    {{0.01f, 0.625f, 0}, {0, 0, 0}},
    {{-0.475f, 0.15f, 0}, {0, 0, 40}},
    {{0.375f, 0.15f, 0}, {0, 0, -40}},
}};

const std::array<MuzzleData, 3> FunnelLaunch::m_muzzleSideDatas = {{
    {{0.4f, 0.05f, 0}, {0, 0, -90}},
    {{-0.35f, 0.5f, 0}, {0, 0, 20}},
    {{-0.35f, -0.35f, 0}, {0, 0, 150}},
}};

// The range list is shared by all launchers and outlives each of them. Clearing it on a static
// reset lets the next Start rebuild it from the main camera of that time.
const bool FunnelLaunch::s_resetRegistered = engine::RegisterStaticReset([] { s_moveRangeList.clear(); });

void FunnelLaunch::Start() {
    m_bulletRoot = CharacterManager::bulletRoot();
    const engine::Camera* camera = engine::Camera::main();
    // Only the first launcher to find a camera fills the list; later ones would append duplicates.
    if (!s_moveRangeList.empty() || !camera) return;
    for (const MoveRange& range : m_moveViewPortRange)
        s_moveRangeList.push_back(
            {camera->ViewportToWorldPoint(range.min), camera->ViewportToWorldPoint(range.max)});
}

void FunnelLaunch::ComputeMovePos(engine::Vector3 _pos, engine::Vector3& _resultPos) {
    const int count = static_cast<int>(s_moveRangeList.size());
    if (count == 0) {
        _resultPos = _pos;
        return;
    }
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        const MoveRange& r = s_moveRangeList[static_cast<std::size_t>(i)];
        if (r.min.x <= _pos.x && _pos.x < r.max.x && r.min.y <= _pos.y && _pos.y < r.max.y) {
            // An even draw picks one of the next two ranges, wrapping at the end: with three
            // ranges, a drone in range 2 goes to 1 or 0. The upper bounds above are exclusive, so
            // a point on a shared edge belongs to one range.
            chosen = engine::Random::RangeExclusive(0, 100) >= 50 ? (i + 2) % count : (i + 1) % count;
            break;
        }
    }
    if (chosen < 0) chosen = engine::Random::RangeExclusive(0, count);
    const MoveRange& r = s_moveRangeList[static_cast<std::size_t>(chosen)];
    _resultPos = {engine::Random::Range(r.min.x, r.max.x), engine::Random::Range(r.min.y, r.max.y), _pos.z};
}

engine::Sequence FunnelLaunch::OnShoot(int _comboLevel) {
    return Launch(engine::Ref<FunnelLaunch>(this), _comboLevel);
}

void FunnelLaunch::StopLaunches() {
    for (const engine::Ref<WeaponFunnel>& drone : m_launched)
        if (WeaponFunnel* d = drone.get(); d && d->moving()) projectile::ReturnToPool(*d->gameObject());
    m_launched.clear();
}

engine::Sequence FunnelLaunch::Launch(engine::Ref<FunnelLaunch> _self, int _comboLevel) {
    // One check is enough here: the loop below never suspends, and nothing after the final wait
    // touches the launcher.
    FunnelLaunch* self = _self.get();
    const Captain* captain = self ? self->m_captain.get() : nullptr;
    zuSystem::zuPrefabFactory* factory = zuSystem::zuPrefabFactory::Instance();
    // Without ranges a drone has nowhere to dash.
    if (!captain || !factory || s_moveRangeList.empty()) co_return;
    const LevelData& level = self->m_levelDatas[static_cast<std::size_t>(combo::LevelIndex(_comboLevel))];
    // Drones that have come home are dropped first, so the list does not grow from launch to
    // launch.
    std::erase_if(self->m_launched, [](const engine::Ref<WeaponFunnel>& d) { return !d || !d->moving(); });
    engine::Ref<WeaponFunnel> last;
    for (int i = 0; i < level.funnelNum; ++i) {
        const combo::LaunchPoint point = combo::ComputeLaunchPoint(*captain, m_muzzleDatas, m_muzzleSideDatas,
                                                                   combo::EntryOr(level.muzzleIndexs, i, 0));
        self->m_initialPos = point.position;
        self->m_initialPos.z = kLaunchDepth;
        self->m_initialRot = point.eulerAngles;
        engine::GameObject* go = factory->Instantiate(self->funnelPrefab);
        WeaponFunnel* drone = go ? go->GetComponent<WeaponFunnel>() : nullptr;
        if (!drone) {
            engine::Log::Error("funnel launcher: no drone template '", self->funnelPrefab, "'");
            // An object without the drone component goes straight back. Drones sent earlier in the
            // loop keep flying, but the launch ends without waiting for them.
            if (go) projectile::ReturnToPool(*go);
            co_return;
        }
        zuSystem::zuGameObjectHelper::SetParent(go, self->m_bulletRoot.get(), false);
        drone->Move(self->m_initialPos, self->m_initialRot, level.attackNum, self->m_bulletRoot.get());
        self->m_launched.push_back(drone);
        last = drone;
    }
    // The runner tests the wait each frame without resuming the launch.
    const auto home = [last] { return !last || !last->moving(); };
    // The condition holds its own reference to the drone, so a destroyed drone ends the wait too.
    // With no drone sent, the launch finishes at once.
    if (!home()) co_await engine::WaitUntil{home};
}

}  // namespace zuGame
