#pragma once
// The scenes of an engine: the registered scene builders, the loaded scenes in load order with the
// active one, and the persistent scene that holds what survives single loads. Owns the scenes,
// not their objects: the engine destroys a scene's objects before taking it out.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneSet {
public:
    using Builder = std::function<void(Scene& scene)>;

    // An empty "Untitled" scene, loaded and active, beside the persistent scene.
    SceneSet();

    // A second registration under a name replaces the builder.
    void Register(const std::string& name, Builder builder);
    // The builder under a name; none when unregistered.
    const Builder* BuilderOf(const std::string& name) const;

    // A new, not yet loaded scene after the loaded ones.
    Scene& Add(const std::string& name);
    // Takes a scene (its objects already gone) out. When it was active, the first scene left
    // becomes active; with none left and keepAScene, a fresh "Untitled" one.
    void Remove(Scene& scene, bool keepAScene);

    Scene* Find(const std::string& name) const;
    Scene* active() const { return m_active; }
    void SetActive(Scene* scene) { m_active = scene; }
    Scene& persistent() const { return *m_persistent; }
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return m_scenes; }
    // Place in the walk order: loaded scenes by load order, the persistent scene last.
    std::size_t OrderOf(const Scene* scene) const;

    // Every live object of the scenes in walk order: top-level objects in order, each subtree
    // depth first; inactive ones only when includeInactive.
    void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& visit) const;
    // The first object of that walk for which `match` holds; the walk stops there.
    GameObject* FindObject(bool includeInactive, const std::function<bool(GameObject*)>& match) const;
    // Whether a comes before b in that walk.
    bool ComesBefore(const GameObject& a, const GameObject& b) const;

    // Every scene in walk order, by index: visits may load or unload scenes.
    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < m_scenes.size(); ++i) visit(*m_scenes[i]);
        visit(*m_persistent);
    }

private:
    static std::unique_ptr<Scene> MakeLoaded(const std::string& name);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    std::vector<std::pair<std::string, Builder>> m_builders;
};

}  // namespace engine
