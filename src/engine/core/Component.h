#pragma once
// A component belongs to exactly one scene object. Plain components hold data (transform, camera,
// layout); behaviours (Behaviour.h) also receive the lifecycle hooks. A component type that shows
// its object by itself (draws it, lays it out on a canvas, or looks through it) declares
// `static constexpr bool kShowsItself = true;` (inherited from a base counts), so that the
// placeholder pass knows its object without asking every component. Trigger handlers are marked
// the same way (`kHandlesTriggers`, from the trigger interface), and so are the components a canvas
// layout reads (`kLaidOut`: rect transforms, layout groups), whose objects report the changes the
// layout depends on (Transform::layoutVersion).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SlabAllocator.h"

namespace engine {

class Behaviour;
class GameObject;
class ITriggerHandler;
class Transform;

// One per component type: its address names the type, so a component's exact type is told by one
// comparison (comparing type_info compares the names when they differ). It also keeps what
// dynamic_cast answered for its components, by target type: where the target part lies, or that
// there is none. The answer depends on the exact type alone, and a failing dynamic_cast compares
// type names.
struct ComponentType {
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    mutable std::vector<std::pair<const ComponentType*, std::ptrdiff_t>> casts;
};
template <class T>
inline ComponentType kComponentType{};

class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    // The component receives trigger contacts (derives the trigger interface).
    bool handlesTriggers() const { return m_handlesTriggers; }
    // ... and overrides the stay hook, which the contacts deliver to no other component.
    bool handlesTriggerStay() const { return m_handlesTriggerStay; }
    // The component as a behaviour, and as a trigger handler, or none; kept when it is added, so
    // the frame's walks need no dynamic_cast.
    Behaviour* behaviour() const { return m_behaviour; }
    ITriggerHandler* triggerHandler() const { return m_triggerHandler; }
    // The component is read by a canvas layout (kLaidOut).
    bool laidOut() const { return m_laidOut; }
    // The component was added as a T (not one derived from it).
    template <class T>
    bool IsExactly() const {
        return m_exactType == &kComponentType<T>;
    }
    Transform* transform() const { return m_transform; }
    const std::string& name() const;
    const std::string& tag() const;

    template <class T>
    T* GetComponent() const;

    // dynamic_cast<T*>(this), through the exact type's kept answers.
    template <class T>
    T* As();

    // Components of one type are allocated side by side.
    static void* operator new(std::size_t size) { return SlabAllocator::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { SlabAllocator::Free(p, size); }

    // The engine's serialisation of the component's own fields; the base writes its type-free
    // basics, components with editor-set fields add theirs.
    virtual void WriteJson(nlohmann::ordered_json& out) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
    // The object's transform, which it keeps for life: read on every placement query.
    Transform* m_transform = nullptr;
    const ComponentType* m_exactType = nullptr;
    Behaviour* m_behaviour = nullptr;
    ITriggerHandler* m_triggerHandler = nullptr;
    bool m_showsItself = false;
    bool m_handlesTriggers = false;
    bool m_handlesTriggerStay = false;
    bool m_laidOut = false;
};

template <class T>
T* Component::As() {
    using U = std::remove_cv_t<T>;
    if (!m_exactType) return dynamic_cast<U*>(this);
    const ComponentType* target = &kComponentType<U>;
    char* self = reinterpret_cast<char*>(this);
    for (const auto& [type, offset] : m_exactType->casts)
        if (type == target)
            return offset == ComponentType::kNone ? nullptr : reinterpret_cast<U*>(self + offset);
    U* cast = dynamic_cast<U*>(this);
    m_exactType->casts.emplace_back(target,
                                    cast ? reinterpret_cast<char*>(cast) - self : ComponentType::kNone);
    return cast;
}

}  // namespace engine
