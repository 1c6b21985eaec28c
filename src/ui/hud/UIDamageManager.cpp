/*
 * Turns enemy damage events into floating numbers taken from a pool. AddDamage filters the hits,
 * works out a delay from the newest number, and moves an object from m_emptyDamages to
 * m_drawDamages; UpdateDamages advances the drawn ones and moves the finished ones back. The drawn
 * list has to stay in order of creation, because its last entry sets the delay of the next number.
 */
#include "ui/hud/UIDamageManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "rules/GameEvents.h"
#include "stage/AttackCharacterType.h"
#include "stage/Enemy.h"
#include "ui/hud/UIDamage.h"

namespace zuGame {
namespace {

using DamagedCallback = GameEvents::EnenmyDamagedEvent::Callback;
constexpr auto kImmediate = zuSystem::EventTime::Immediate;

}  // namespace

void UIDamageManager::Start() {
    GameEvents::enemyDamagedEvent.AddListener(DamagedCallback::Of<&UIDamageManager::AddDamage>(this),
                                              kImmediate);
    m_listening = true;
    // Fills the pool ahead of the first hits. A failed creation is left out, so the free list may
    // start shorter than planned.
    for (int i = 0; i < kInitialNumbers; ++i)
        if (UIDamage* number = MakeNumber()) m_emptyDamages.emplace_back(number);
}

void UIDamageManager::OnDestroy() {
    // Without a completed registration in Start there is no listener to take away.
    if (m_listening)
        GameEvents::enemyDamagedEvent.RemoveListener(DamagedCallback::Of<&UIDamageManager::AddDamage>(this),
                                                     kImmediate);
}

// Returns null when the template is missing or carries no UIDamage, so callers have to test the
// result.
UIDamage* UIDamageManager::MakeNumber() {
    const auto prefab = engine::Resources::Load<engine::ObjectTemplate>(prefabDamegeUI);
    if (!prefab) {
        engine::Log::Error("damage numbers: no template '", prefabDamegeUI, "'");
        return nullptr;
    }
    engine::GameObject* go = engine::Engine::Current().Instantiate(*prefab, transform(), false);
    UIDamage* number = go ? go->GetComponent<UIDamage>() : nullptr;
    if (!number) engine::Log::Error("damage numbers: template '", prefabDamegeUI, "' has no number");
    return number;
}

void UIDamageManager::AddDamage(engine::Ref<Enemy> _enemy, double _damage, AttackCharacterType _attackerType,
                                bool _critical) {
    // Crew hits never get a number, and plain captain hits only when critical. Other attacker
    // types always pass this filter.
    if (_attackerType == AttackCharacterType::crew) return;
    if (_attackerType == AttackCharacterType::captain && !_critical) return;
    // No number a player could not read: a refused or broken damage shows nothing.
    const Enemy* enemy = _enemy.get();
    if (!enemy || !std::isfinite(_damage) || _damage < 0) return;

    float delay = 0;
    if (!m_drawDamages.empty()) {
        float after = 0;
        if (const UIDamage* last = m_drawDamages.back().get()) {
            // A move time of 0 means the last number is still waiting, so the new one queues
            // behind it: a remaining delay of 0.3 gives 0.3 + kStagger. A finished rise reads -1
            // in both timers, and the clamp below turns a negative sum into 0.
            if (last->elaspeadMoveTime() <= 0)
                after = last->delay() + kStagger;
            else if (last->elaspeadMoveTime() < kStagger)
                after = kStagger - last->elaspeadMoveTime();
        }
        delay = std::max(0.0f, after);
    }
    // In a burst each number waits longer than the one before, so this limit drops the excess
    // hits. It stands before the pool is touched, so a dropped hit takes no object.
    if (delay > kMaxDelay) return;

    UIDamage* number = nullptr;
    // Entries whose object is gone are thrown away until a living one turns up.
    while (!number && !m_emptyDamages.empty()) {
        number = m_emptyDamages.back().get();
        m_emptyDamages.pop_back();
    }
    if (!number) number = MakeNumber();
    if (!number) return;

    // Rounded to a whole number first; in the default rounding mode halves go to the even side, so
    // 2.5 becomes 2 and 3.5 becomes 4.
    gValue::Parse(m_workDamage, std::nearbyint(_damage), "F2");
    m_workDamage += kSuffix;

    engine::Color color = defaultHitColor;
    int size = defaultHitFontSize;
    // Tested before the critical flag, so a critical skill hit keeps the command look. A critical
    // hit of another kind changes colour but not size.
    if (_attackerType == AttackCharacterType::captainSkill) {
        color = commandHitColor;
        size = commandHitFontSize;
    } else if (_critical) {
        color = criticalHitColor;
    }
    number->OnDraw(m_workDamage, color, enemy->drawUIDamgePos(), size, delay);
    m_drawDamages.emplace_back(number);
}

void UIDamageManager::UpdateDamages() {
    // Every number advances exactly once; finished ones move to the free list in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_drawDamages.size(); ++i) {
        // A copy, because the slot may be overwritten while the list closes up. If the second of
        // three numbers finishes, the third moves to index 1 and the list shrinks to two, with the
        // order kept.
        const engine::Ref<UIDamage> ref = m_drawDamages[i];
        UIDamage* number = ref.get();
        // A destroyed number goes into neither list and so drops out here.
        if (!number) continue;
        if (number->UpdatePose())
            m_emptyDamages.push_back(ref);
        else
            m_drawDamages[kept++] = ref;
    }
    m_drawDamages.resize(kept);
}

void UIDamageManager::Update() {
    UpdateDamages();
}

}  // namespace zuGame
