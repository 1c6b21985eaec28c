#pragma once
// A loaded scene: a name and its top-level objects in order.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<GameObject*>& rootObjects() const { return m_roots; }

private:
    friend class Engine;
    friend class SceneSet;
    friend class GameObject;
    friend class Transform;
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    void RemoveRoot(GameObject* go);

    std::string m_name;
    bool m_loaded = false;
    std::vector<GameObject*> m_roots;
};

}  // namespace engine
