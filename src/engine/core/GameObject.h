#pragma once
// A scene object: name, tag, layer, its own active flag, a transform and components. Owned by the
// engine; everything else holds Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the top of the active scene (or of the scene or template being built).
    static GameObject* Create(std::string name = "GameObject");
    // The first active object with this name in the loaded scenes, or none. The walk stops there.
    static GameObject* Find(const std::string& name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) {
        m_layer = layer;
        ++s_layerChanges;
    }
    // Grows with every SetLayer of any object, so a reader of many layers sees when none changed.
    static std::uint64_t layerChanges() { return s_layerChanges; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Change-only: setting the flag it already has raises nothing.
    void SetActive(bool active);

    Transform* transform() { return m_transform; }
    const Transform* transform() const { return m_transform; }
    Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = component.get();
        // Through the base: a component may have fields of the same names.
        Component& base = *raw;
        base.m_exactType = &kComponentType<T>;
        if constexpr (requires { T::kShowsItself; }) raw->m_showsItself = T::kShowsItself;
        if constexpr (requires { T::kHandlesTriggers; }) {
            raw->m_handlesTriggers = T::kHandlesTriggers;
            raw->m_handlesTriggerStay = T::template OverridesStay<T>();
            base.m_triggerHandler = raw;
        }
        if constexpr (requires { T::kLaidOut; }) raw->m_laidOut = T::kLaidOut;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            base.m_behaviour = raw;
            raw->m_hasUpdate = OverridesUpdate<T>();
            raw->m_hasLateUpdate = OverridesLateUpdate<T>();
        }
        Ref<T> alive(raw);
        Attach(std::move(component));
        // None when the component's Awake destroyed it at once.
        return alive.get();
    }

    // The first component of type T (base classes and interfaces match), or none. Components
    // pending destruction still count until they are gone, as in every lookup of the engine.
    template <class T>
    T* GetComponent() const {
        // A final type is matched by its exact type, the cheapest test.
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            for (const auto& c : m_components)
                if (c->template IsExactly<T>()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : m_components)
                if (auto* t = c->template As<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = c->template As<T>()) found.push_back(t);
        return found;
    }
    // Depth first, self first, children in order; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Some component of the object shows it (see Component's kShowsItself); kept as components
    // come and go, so the placeholder pass reads it once per object.
    bool showsItself() const { return m_showingComponents > 0; }
    // Some component receives trigger contacts; kept the same way.
    bool handlesTriggers() const { return m_triggerHandlers > 0; }
    // Some component takes the stays of trigger contacts (ITriggerHandler::OverridesStay); kept the same way.
    bool handlesTriggerStay() const { return m_stayHandlers > 0; }
    // Some component is read by a canvas layout (Component's kLaidOut); kept the same way.
    bool laidOut() const { return m_laidOutComponents > 0; }
    int laidOutComponents() const { return m_laidOutComponents; }

private:
    friend class Engine;
    friend class ObjectStore;
    friend class Transform;
    friend class Behaviour;
    explicit GameObject(std::string name);

    // Behaviours that keep the empty per-frame steps stay off the per-frame lists. A step that T
    // redeclares out of reach here (protected or private) is an override too.
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        else
            return true;
    }

    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy below this object and runs the enable or disable hooks of
    // every object whose state changed.
    void PropagateActive(bool parentActive);
    void RunActivation();
    void RunDeactivation();
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    static inline std::uint64_t s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    // False while the object is being built by a template or scene builder: its hooks wait.
    bool m_live = true;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;  // for top-level objects; children use their root's
    std::size_t m_storeIndex = 0;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_showingComponents = 0;
    int m_triggerHandlers = 0;
    int m_stayHandlers = 0;
    int m_laidOutComponents = 0;
};

// Subtree walk used by every search: the object first, then its children in order, depth first.
template <class F>
void ForEachInSubtree(GameObject* root, bool includeInactive, F&& visit) {
    if (!includeInactive && !root->activeInHierarchy()) return;
    visit(root);
    for (std::size_t i = 0; i < root->transform()->children().size(); ++i)
        ForEachInSubtree(root->transform()->children()[i]->gameObject(), includeInactive, visit);
}

// The first object of the subtree, in the order of ForEachInSubtree, for which `match` holds; the
// walk stops there.
template <class F>
GameObject* FindInSubtree(GameObject* root, bool includeInactive, F&& match) {
    if (!includeInactive && !root->activeInHierarchy()) return nullptr;
    if (match(root)) return root;
    for (std::size_t i = 0; i < root->transform()->children().size(); ++i)
        if (GameObject* found =
                FindInSubtree(root->transform()->children()[i]->gameObject(), includeInactive, match))
            return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    FindInSubtree(const_cast<GameObject*>(this), includeInactive,
                  [&](GameObject* go) { return (found = go->GetComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInSubtree(const_cast<GameObject*>(this), includeInactive, [&](GameObject* go) {
        for (T* t : go->GetComponents<T>()) found.push_back(t);
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
