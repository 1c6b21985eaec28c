#pragma once
// One of the stage's two hit boxes (captain side, crew side). Hits and taps on it go to whatever
// enemy the stage rules hold as current, so attackers never need the enemy's own object.
#include "engine/core/Behaviour.h"
#include "engine/core/PointerEvents.h"
#include "stage/IDamageable.h"

namespace zuGame {

class EnemyCollision final : public engine::Behaviour,
                             public IDamageable,
                             public engine::IPointerDownHandler {
public:
    // A press on the stage or on the enemy: the current enemy's tap, then the ship's tap shot.
    static void OnStageTap();

    // The current enemy's answer; false while there is none.
    bool OnDamage(double _damage, AttackCharacterType _attackerType) override;
    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace zuGame
