#pragma once
// One funnel drone of a special crew combo. Sent out from the ship, it dashes to a point in
// another of the launcher's ranges, turns to the enemy and fires its drone bullet, as many times
// as the launch asks, then goes back to the pool.
#include <cstdint>

#include "characters/KeptForInput.h"
#include "characters/weapons/WeaponBase.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zuGame {

class WeaponFunnel : public WeaponBase {
public:
    // Editor-set.
    engine::Ref<engine::GameObject> muzzlePoint;
    float accelSpeed = 0.25f;
    float initialSpeed = 4;
    float maxSpeed = 10;
    float rotateDelay = 0.1f;

    // Stands at `_pos` turned by `_rot` and starts its `_attackNum` dashes; its bullets go under
    // `_bulletParent`.
    void Move(engine::Vector3 _pos, engine::Vector3 _rot, int _attackNum, engine::GameObject* _bulletParent);

    bool moving() const { return m_moving; }
    engine::Vector3 targetPos() const { return m_targetPos; }

protected:
    void OnDisable() override;

private:
    static engine::Sequence Dashes(engine::Ref<WeaponFunnel> _self);
    // One frame of a dash; true when the target is passed or reached.
    bool DashStep(float _dt);
    void ShootAtEnemy();

    engine::Ref<engine::GameObject> m_bulletParent;
    // The facing of the last dash step, for its direction.
    KeptForInput<std::uint64_t, float> m_dashAngle;
    engine::Vector3 m_targetPos{};
    float m_rotateDelay = 0;
    float m_speed = 0;
    float m_attackNum = 6;
    bool m_moving = false;
};

}  // namespace zuGame
