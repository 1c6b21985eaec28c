/*
 * Holds loaded scenes in a vector whose order is both load order and walk order, with the
 * persistent scene kept apart and placed last by OrderOf and the walks. m_active only points at a
 * scene, so Remove has to choose another when that one goes.
 */
#include "engine/core/SceneSet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::unique_ptr<Scene> SceneSet::MakeLoaded(const std::string& name) {
    // Scene's constructor is private and open to its friends, so make_unique could not call it
    // from here.
    std::unique_ptr<Scene> scene(new Scene(name));
    scene->m_loaded = true;
    return scene;
}

SceneSet::SceneSet() : m_persistent(MakeLoaded("DontDestroyOnLoad")) {
    m_scenes.push_back(MakeLoaded("Untitled"));
    m_active = m_scenes.back().get();
}

void SceneSet::Register(const std::string& name, Builder builder) {
    for (auto& entry : m_builders)
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    m_builders.emplace_back(name, std::move(builder));
}

// The pointer leads into m_builders, so it holds only until Register next changes the list.
const SceneSet::Builder* SceneSet::BuilderOf(const std::string& name) const {
    for (const auto& entry : m_builders)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

// m_loaded stays false here, unlike in MakeLoaded. The reference outlives growth of m_scenes, as
// each scene has its own allocation.
Scene& SceneSet::Add(const std::string& name) {
    m_scenes.emplace_back(new Scene(name));
    return *m_scenes.back();
}

void SceneSet::Remove(Scene& scene, bool keepAScene) {
    scene.m_loaded = false;
    // Compared before the erase, which frees the scene and leaves the reference dangling.
    const bool wasActive = m_active == &scene;
    std::erase_if(m_scenes, [&](const auto& owned) { return owned.get() == &scene; });
    if (!wasActive) return;
    if (m_scenes.empty() && keepAScene) m_scenes.push_back(MakeLoaded("Untitled"));
    m_active = m_scenes.empty() ? nullptr : m_scenes.front().get();
}

Scene* SceneSet::Find(const std::string& name) const {
    for (const auto& scene : m_scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

// A scene not in the list gets the list's size: with two loaded scenes the persistent one is 2,
// behind 0 and 1.
std::size_t SceneSet::OrderOf(const Scene* scene) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i].get() == scene) return i;
    return m_scenes.size();
}

void SceneSet::ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& visit) const {
    ForEach([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.m_roots.size(); ++i)
            ForEachInSubtree(scene.m_roots[i], includeInactive, [&](GameObject* go) {
                if (!go->IsPendingDestroy()) visit(go);
            });
    });
}

// Walks by hand because ForEach has no way to stop at a match.
GameObject* SceneSet::FindObject(bool includeInactive, const std::function<bool(GameObject*)>& match) const {
    auto live = [&](GameObject* go) { return !go->IsPendingDestroy() && match(go); };
    auto findInScene = [&](const Scene& scene) -> GameObject* {
        for (std::size_t i = 0; i < scene.m_roots.size(); ++i)
            if (GameObject* found = FindInSubtree(scene.m_roots[i], includeInactive, live)) return found;
        return nullptr;
    };
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (GameObject* found = findInScene(*m_scenes[i])) return found;
    return findInScene(*m_persistent);
}

bool SceneSet::ComesBefore(const GameObject& a, const GameObject& b) const {
    // Each object's place as (scene, top-level index, child index, ...); a parent precedes its subtree.
    auto place = [this](const GameObject& go) {
        // Gathered from the object upwards, then reversed: child 2 of top-level object 1 in scene
        // 0 gives {0, 1, 2}. Vectors compare element by element and a prefix is smaller, so its
        // parent {0, 1} comes first.
        std::vector<std::size_t> path;
        const Transform* t = go.transform();
        for (; t->parent(); t = t->parent()) path.push_back(static_cast<std::size_t>(t->GetSiblingIndex()));
        path.push_back(static_cast<std::size_t>(t->GetSiblingIndex()));
        path.push_back(OrderOf(t->gameObject()->scene()));
        std::reverse(path.begin(), path.end());
        return path;
    };
    return place(a) < place(b);
}

}  // namespace engine
