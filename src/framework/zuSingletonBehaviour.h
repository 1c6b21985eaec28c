#pragma once
// Base of the scene managers: a component placed in a scene and found there by type on first use.
#include "engine/core/Engine.h"

namespace zuSystem {

template <class T>
class zuSingletonBehaviour : public engine::Behaviour {
public:
    // The loaded scenes' first T on an active object; none when there is none (searched again at
    // the next access). Nothing is created.
    static T* Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        return instance.get();
    }

protected:
    static inline engine::Ref<T> instance;
};

}  // namespace zuSystem
