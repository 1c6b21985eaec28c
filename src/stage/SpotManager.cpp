/*
 * Runs the cool-down between spots and places them. Start turns the configured areas into world
 * ranges once; Update counts down and calls SpawnSpot, which picks an inactive spot object, a
 * random range and a random point in it, then hands over to Spot::ExecuteSpot. The static calls
 * reach the scene's manager through m_instance and do nothing without one. During a pause the
 * count keeps running, but unforced spawns are refused.
 */
#include "stage/SpotManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuEvent.h"
#include "framework/zuSafeAreaScreen.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"

namespace zuGame {
namespace {
using SignalCallback = zuSystem::zuEvent<>::Callback;
}

// Exists for its initializer, which registers ResetStatics while the program's statics are set up.
const bool SpotManager::s_resetRegistered = engine::RegisterStaticReset(&SpotManager::ResetStatics);

void SpotManager::ResetStatics() {
    m_instance = nullptr;
    // Keep this equal to the initial value in the header, or a reset would change the rule.
    s_beginSpotStageNo = 5;
}

void SpotManager::Awake() {
    if (!m_instance) m_instance = this;
}

void SpotManager::Start() {
    m_remainCoolDownTime = ComputeCoolDownTime();
    // A spot counts as free while its object is inactive, so hiding them here makes them available
    // to SpawnSpot.
    for (const engine::Ref<Spot>& spot : m_spotObjects)
        if (Spot* s = spot.get()) s->gameObject()->SetActive(false);
    if (m_spawnViewPortRange.size() > m_spawnRangeList.size())
        engine::Log::Error("SpotManager: ", m_spawnViewPortRange.size(), " spawn areas, only the first ",
                           m_spawnRangeList.size(), " are used");
    const std::size_t ranges = std::min(m_spawnViewPortRange.size(), m_spawnRangeList.size());
    for (std::size_t i = 0; i < ranges; ++i) {
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(m_spawnViewPortRange[i].min,
                                                         m_spawnRangeList[i].min);
        zuSystem::zuSafeAreaScreen::ViewportToWorldPoint(m_spawnViewPortRange[i].max,
                                                         m_spawnRangeList[i].max);
    }
    GameEvents::beginWarpEvent.AddListener(SignalCallback::Of<&SpotManager::OnBeginWarp>(this),
                                           zuSystem::EventTime::Immediate);
}

void SpotManager::OnDestroy() {
    // The callback is bound to this object, so it is removed with the same method and event time
    // that Start used.
    GameEvents::beginWarpEvent.RemoveListener(SignalCallback::Of<&SpotManager::OnBeginWarp>(this),
                                              zuSystem::EventTime::Immediate);
}

float SpotManager::ComputeCoolDownTime() const {
    return engine::Random::Range(m_minSpotCoolDownTime, m_maxSpotCoolDownTime);
}

float SpotManager::ComputeEffectTime() const {
    return engine::Random::Range(m_minSpotEffectTime, m_maxSpotEffectTime);
}

void SpotManager::Update() {
    // The field starts at -1, which keeps the count stopped until a cool-down is drawn.
    if (m_remainCoolDownTime < 0) return;
    m_remainCoolDownTime -= engine::Time::deltaTime();
    if (m_remainCoolDownTime > 0) return;
    const float effectTime = ComputeEffectTime();
    // Drawn whether or not a spot appears, so a refused spawn waits a whole cool-down instead of
    // trying again next frame. With 40 drawn and a 25 second spot the next try comes after 65
    // seconds; without a spot, after 40.
    m_remainCoolDownTime = ComputeCoolDownTime();
    // The next cool-down counts from the end of the spot shown.
    if (SpawnSpot(effectTime, false)) m_remainCoolDownTime += effectTime;
}

// _force passes over the tutorial and pause tests, but a free spot is still needed.
bool SpotManager::SpawnSpot(float _effectTime, bool _force) {
    if (!_force && (!GRPlaylog::doneSpot() || m_cntPause > 0)) return false;
    const auto free =
        std::find_if(m_spotObjects.begin(), m_spotObjects.end(), [](const engine::Ref<Spot>& spot) {
            const Spot* s = spot.get();
            return s && !s->gameObject()->activeSelf();
        });
    if (free == m_spotObjects.end()) return false;
    const MoveRange& range = m_spawnRangeList[static_cast<std::size_t>(
        engine::Random::RangeInclusive(0, static_cast<int>(m_spawnRangeList.size()) - 1))];
    const float x = engine::Random::Range(range.min.x, range.max.x);
    const float y = engine::Random::Range(range.min.y, range.max.y);
    Spot* spot = free->get();
    // Placed before ExecuteSpot switches the object on, so it does not appear where it last stood.
    spot->transform()->SetPosition({x, y, s_spotZ});
    spot->ExecuteSpot(_effectTime);
    return true;
}

void SpotManager::ForceSpawnSpot() {
    m_remainCoolDownTime = ComputeCoolDownTime();
    const float effectTime = ComputeEffectTime();
    if (SpawnSpot(effectTime, true)) m_remainCoolDownTime += effectTime;
}

// A shown spot stays active, and so not free, until its "out" animation completes.
void SpotManager::StopAllSpots() {
    for (const engine::Ref<Spot>& spot : m_spotObjects)
        if (Spot* s = spot.get()) s->StopSpot();
}

void SpotManager::OnPause() {
    SpotManager* manager = m_instance.get();
    if (!manager) return;
    ++manager->m_cntPause;
    manager->StopAllSpots();
}

void SpotManager::OnResume() {
    SpotManager* manager = m_instance.get();
    if (!manager) return;
    // One resume ends the pause however many OnPause calls came before it.
    manager->m_cntPause = 0;
    manager->m_remainCoolDownTime = manager->ComputeCoolDownTime();
}

void SpotManager::OnBeginWarp() {
    StopAllSpots();
    m_remainCoolDownTime = ComputeCoolDownTime();
}

void SpotManager::SetSkin(const std::string& _skinName) {
    if (SpotManager* manager = m_instance.get()) manager->SetSkinHere(_skinName);
}

void SpotManager::SetSkinHere(const std::string& _skinName) {
    // The stand-in skeletons have no slots, so a new skin is the whole of the setup pose.
    for (const engine::Ref<Spot>& spot : m_spotObjects)
        if (Spot* s = spot.get())
            if (engine::SkeletonAnimation* animation = s->skeletonAnimation()) animation->SetSkin(_skinName);
}

}  // namespace zuGame
