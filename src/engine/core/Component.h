#pragma once
// A component belongs to exactly one scene object. Plain components hold data (transform, camera,
// layout); behaviours (Behaviour.h) also receive the lifecycle hooks.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    template <class T>
    T* GetComponent() const;

    // The engine's serialisation of the component's own fields; the base writes its type-free
    // basics, components with editor-set fields add theirs.
    virtual void WriteJson(nlohmann::ordered_json& out) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
};

}  // namespace engine
