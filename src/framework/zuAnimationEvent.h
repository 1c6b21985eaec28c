#pragma once
// Switches its object off when it is disabled, so an animation that disables this component turns
// the whole object off. An object going inactive (or destroyed) with the component still enabled
// is left as it is.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace zuSystem {

class zuAnimationEvent : public engine::Behaviour {
public:
    void OnDisable() override {
        engine::GameObject* go = gameObject();
        if (!enabled() && go->activeSelf() && !go->IsPendingDestroy() && !IsPendingDestroy())
            go->SetActive(false);
    }
};

}  // namespace zuSystem
