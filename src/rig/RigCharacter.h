#pragma once
// Base of the characters drawn by one skeletal animation (crew, enemies, the shop figure). It can
// move the character under an editor-chosen parent when it first becomes active, and sets a
// uniform scale.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zuGame {

class RigCharacter : public engine::Behaviour {
public:
    engine::SkeletonAnimation* skeletonAnimation() const { return m_skeAnimation.get(); }

    void SetScale(float _scale);

    // Set by the object template.
    engine::Ref<engine::SkeletonAnimation> m_skeAnimation;
    engine::Ref<engine::GameObject> m_startSetParent;

protected:
    // The set-up before the first frame; derived characters run it as part of their own.
    void Awake() override;

private:
    static const bool s_resetRegistered;
    static inline engine::Vector3 m_workVec{};
};

}  // namespace zuGame
