#pragma once
// Base of the global managers: a component on the one shared root "zuGlobalReferences", made once
// per process from the template of that name and kept across scene loads.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace zuSystem {

template <class T>
class zuGlobalBehaviour : public engine::Behaviour {
public:
    static inline const std::string m_globalRootName = "zuGlobalReferences";

    // The T under the global root, creating the root on first use; none when the root template is
    // missing or carries no T.
    static T* Instance() {
        if (T* cached = m_instance.get()) return cached;
        _Instantiate();
        return m_instance.get();
    }

protected:
    static inline engine::Ref<T> m_instance;

private:
    static void _Instantiate() {
        // The kept root first: a scene loaded beside it may carry its own inert copy until the boot
        // destroys it, and a global asked for meanwhile must not be taken from that copy.
        engine::Engine& engine = engine::Engine::Current();
        const engine::Scene* kept = engine.persistentScene();
        engine::GameObject* root = engine.FindObject(false, [kept](engine::GameObject* go) {
            return go->scene() == kept && go->name() == m_globalRootName;
        });
        if (!root) root = engine::GameObject::Find(m_globalRootName);
        if (!root) {
            auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>(m_globalRootName);
            if (!rootTemplate) return;
            // Named before its hooks run, so globals that reach each other while waking find this root.
            root = engine::Engine::Current().Instantiate(*rootTemplate, nullptr, false, &m_globalRootName);
            if (!root) return;
            engine::DontDestroyOnLoad(root);
        }
        m_instance = root->GetComponentInChildren<T>(false);
    }
};

}  // namespace zuSystem
