#include "engine/core/SceneSet.h"

#include <algorithm>

namespace engine {

std::unique_ptr<Scene> SceneSet::MakeLoaded(const std::string& name) {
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

const SceneSet::Builder* SceneSet::BuilderOf(const std::string& name) const {
    for (const auto& entry : m_builders)
        if (entry.first == name) return &entry.second;
    return nullptr;
}

Scene& SceneSet::Add(const std::string& name) {
    m_scenes.emplace_back(new Scene(name));
    return *m_scenes.back();
}

void SceneSet::Remove(Scene& scene, bool keepAScene) {
    scene.m_loaded = false;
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

std::size_t SceneSet::OrderOf(const Scene* scene) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i].get() == scene) return i;
    return m_scenes.size();
}

}  // namespace engine
