#pragma once
// Makes the stage's named particle effects through the object-template factory and hands each
// back to the factory once its particle system (children included) has finished. An effect made
// without a particle system on its root counts as finished and goes at the next frame.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

namespace zuGame {

class VfxPlayManager : public engine::Behaviour {
public:
    // Editor-set: the parent of every effect.
    engine::Ref<engine::GameObject> m_vfxParent;

    // A new effect from the template named `_name`, under the effects' parent with its local
    // placement kept (the caller places it); none, logged, for a name the factory lacks.
    static engine::GameObject* InstantiateVFX(const std::string& _name);

    static VfxPlayManager* instance() { return m_instance.get(); }
    int playingCount() const { return static_cast<int>(m_vfxList.size()); }

    void Awake() override;
    void Update() override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> go;
        engine::Ref<engine::ParticleSystem> particles;
    };

    engine::GameObject* _InstantiateVFX(const std::string& _name);

    static inline engine::Ref<VfxPlayManager> m_instance;

    std::vector<Entry> m_vfxList;
};

}  // namespace zuGame
