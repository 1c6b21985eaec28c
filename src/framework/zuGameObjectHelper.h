/*
 * Gives scene code one set of static calls for activation, components, hierarchy, layers and JSON.
 * Most operations come as a pair: the GameObject form does the work, and the Component form passes
 * on its gameObject(), so a change of behaviour belongs in the GameObject form. No state is kept
 * between calls; everything is read from the hierarchy at the time of the call. Apart from
 * SafeSetActive's object and SetParent's parent, pointers are used without a null check.
 */
#pragma once
// Small operations on scene objects and components that every layer uses instead of talking to
// the hierarchy directly. Each operation takes a scene object or a component (acting on the
// component's object).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace zuSystem {

class zuGameObjectHelper {
public:
    using GameObject = engine::GameObject;
    using Component = engine::Component;
    using Transform = engine::Transform;

    // Set once, and destroyed since; false for a live object and for an empty reference.
    static bool IsDestroyed(const engine::Ref<GameObject>& self) { return self.expired(); }

    // Change-only activation: an object already in the wanted state is not touched. The menus and
    // characters hand it optional editor references, so a missing object is left alone.
    static void SafeSetActive(GameObject* self, bool _active) {
        // Compares with activeSelf(), so a repeated call with the same value never reaches
        // SetActive.
        if (self && self->activeSelf() != _active) self->SetActive(_active);
    }
    static void SafeSetActive(Component* self, bool _active) {
        // The check has to come before gameObject(), which would otherwise be called on a null
        // component; the overload called here then checks the object itself.
        if (self) SafeSetActive(self->gameObject(), _active);
    }

    // Get or add: an existing T is returned as it is, and one is added only when the lookup finds
    // none, so repeated calls do not pile up components. "Safe" covers a missing component, not a
    // missing object: self must not be null.
    template <class T>
    static T* SafeGetComponent(GameObject* self) {
        if (T* found = self->GetComponent<T>()) return found;
        return self->AddComponent<T>();
    }
    template <class T>
    static T* SafeGetComponent(Component* self) {
        return SafeGetComponent<T>(self->gameObject());
    }

    template <class T>
    static bool HasComponent(GameObject* self) {
        return self->GetComponent<T>() != nullptr;
    }
    // Looks on the whole object, so the answer is also true when self is itself the T that is
    // found.
    template <class T>
    static bool HasComponent(Component* self) {
        return HasComponent<T>(self->gameObject());
    }

    // Removes at most one T, the one GetComponent returns, and does nothing when there is none.
    // The destruction is deferred; use RemoveComponentImmediate when the code that follows relies
    // on the component being gone.
    template <class T>
    static void RemoveComponent(GameObject* self) {
        if (T* found = self->GetComponent<T>()) engine::Destroy(found);
    }
    // The T that is found can be self, so a caller must not count on self outliving this call.
    template <class T>
    static void RemoveComponent(Component* self) {
        RemoveComponent<T>(self->gameObject());
    }
    // Destroys within the call, so pointers to the removed component that the caller still holds
    // are dangling afterwards.
    template <class T>
    static void RemoveComponentImmediate(GameObject* self) {
        if (T* found = self->GetComponent<T>()) engine::DestroyImmediate(found);
    }
    template <class T>
    static void RemoveComponentImmediate(Component* self) {
        RemoveComponentImmediate<T>(self->gameObject());
    }
    // Takes each T on this one object; components on its children stay.
    template <class T>
    static void RemoveComponents(GameObject* self) {
        for (T* found : self->GetComponents<T>()) engine::Destroy(found);
    }
    template <class T>
    static void RemoveComponents(Component* self) {
        RemoveComponents<T>(self->gameObject());
    }

    // Yields at most one T for each descendant, the one GetComponent returns: a child with two T
    // components adds one entry. Objects without a T add nothing, so the result has no null
    // entries.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithoutSelf(GameObject* self, bool includeInactive) {
        std::vector<T*> found;
        engine::ForEachInSubtree(self, includeInactive, [&](GameObject* go) {
            // Leaves only this callback; the walk goes on to the objects below self.
            if (go == self) return;
            if (T* t = go->GetComponent<T>()) found.push_back(t);
        });
        return found;
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithoutSelf(Component* self, bool includeInactive) {
        return GetComponentsInChildrenWithoutSelf<T>(self->gameObject(), includeInactive);
    }

    // Returns the descendants of all levels, in the order of the engine's subtree walk. For direct
    // children alone use GetChildrenWithoutGrandchildren, which takes no includeInactive and does
    // no filtering by active state.
    static std::vector<GameObject*> GetChildren(GameObject* self, bool includeInactive);
    static std::vector<GameObject*> GetChildren(Component* self, bool includeInactive) {
        return GetChildren(self->gameObject(), includeInactive);
    }
    static std::vector<GameObject*> GetChildrenWithoutGrandchildren(GameObject* self);
    static std::vector<GameObject*> GetChildrenWithoutGrandchildren(Component* self) {
        return GetChildrenWithoutGrandchildren(self->gameObject());
    }
    // Counts direct children only, so HasChild and the index range of GetChild follow from the
    // same number.
    static int GetChildCount(GameObject* self) { return self->transform()->childCount(); }
    static int GetChildCount(Component* self) { return GetChildCount(self->gameObject()); }
    static bool HasChild(GameObject* self) { return GetChildCount(self) > 0; }
    static bool HasChild(Component* self) { return HasChild(self->gameObject()); }
    // The index is passed on unchecked: with three direct children the valid values are 0 to 2.
    static GameObject* GetChild(GameObject* self, int index) {
        return self->transform()->GetChild(index)->gameObject();
    }
    static GameObject* GetChild(Component* self, int index) { return GetChild(self->gameObject(), index); }
    // Returns null for an object without a parent, so the result needs a check before use.
    static GameObject* GetParent(GameObject* self) {
        Transform* parent = self->transform()->parent();
        return parent ? parent->gameObject() : nullptr;
    }
    static GameObject* GetParent(Component* self) { return GetParent(self->gameObject()); }
    static bool HasParent(GameObject* self) { return self->transform()->parent() != nullptr; }
    static bool HasParent(Component* self) { return HasParent(self->gameObject()); }
    static GameObject* GetRoot(GameObject* self) { return self->transform()->root()->gameObject(); }
    static GameObject* GetRoot(Component* self) { return GetRoot(self->gameObject()); }

    // Leaves the search to Transform::Find and returns a Transform; FindDeep searches the whole
    // subtree, self included, and returns a GameObject.
    static Transform* Find(GameObject* self, const std::string& name) {
        return self->transform()->Find(name);
    }
    static Transform* Find(Component* self, const std::string& name) {
        return Find(self->gameObject(), name);
    }
    // The first direct child with the tag; grandchildren are not searched.
    static Transform* FindWithTag(GameObject* self, const std::string& tag);
    static Transform* FindWithTag(Component* self, const std::string& tag) {
        return FindWithTag(self->gameObject(), tag);
    }
    // FindWithTag with the result turned into its object; null stays null when no direct child has
    // the tag.
    static GameObject* FindGameObjectWithTag(GameObject* self, const std::string& tag) {
        Transform* found = FindWithTag(self, tag);
        return found ? found->gameObject() : nullptr;
    }
    static GameObject* FindGameObjectWithTag(Component* self, const std::string& tag) {
        return FindGameObjectWithTag(self->gameObject(), tag);
    }
    // The first object of the subtree, self included, with exactly this name.
    static GameObject* FindDeep(GameObject* self, const std::string& name, bool includeInactive);
    static GameObject* FindDeep(Component* self, const std::string& name, bool includeInactive) {
        return FindDeep(self->gameObject(), name, includeInactive);
    }
    // Another name for FindDeep, with the same search and the same null result when nothing
    // matches.
    static GameObject* FindGameObject(GameObject* self, const std::string& name, bool includeInactive) {
        return FindDeep(self, name, includeInactive);
    }
    static GameObject* FindGameObject(Component* self, const std::string& name, bool includeInactive) {
        return FindDeep(self, name, includeInactive);
    }
    // The name alone picks the object, and T is looked up on it afterwards. If two objects are
    // called "Icon" and only the second has a T, the result is null, because the search ends at
    // the first.
    template <class T>
    static T* FindComponent(GameObject* self, const std::string& name, bool includeInactive) {
        GameObject* found = FindDeep(self, name, includeInactive);
        return found ? found->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FindComponent(Component* self, const std::string& name, bool includeInactive) {
        return FindComponent<T>(self->gameObject(), name, includeInactive);
    }

    // A null parent is allowed and reaches Transform::SetParent as null, which leaves self without
    // a parent. A bare nullptr must be cast by the caller, as the GameObject and Component
    // overloads fit it equally well.
    static void SetParent(GameObject* self, GameObject* parent, bool worldObjectStay) {
        self->transform()->SetParent(parent ? parent->transform() : nullptr, worldObjectStay);
    }
    static void SetParent(GameObject* self, Component* parent, bool worldObjectStay) {
        SetParent(self, parent ? parent->gameObject() : nullptr, worldObjectStay);
    }
    static void SetParent(Component* self, GameObject* parent, bool worldObjectStay) {
        SetParent(self->gameObject(), parent, worldObjectStay);
    }
    static void SetParent(Component* self, Component* parent, bool worldObjectStay) {
        SetParent(self->gameObject(), parent ? parent->gameObject() : nullptr, worldObjectStay);
    }
    // Moves every direct child under `parent`, in order, keeping world placement.
    static void ChangeChildsParent(GameObject* self, GameObject* parent);
    // Unlike in SetParent, the new parent must not be null here: it is dereferenced at once.
    static void ChangeChildsParent(GameObject* self, Component* parent) {
        ChangeChildsParent(self, parent->gameObject());
    }
    static void ChangeChildsParent(Component* self, GameObject* parent) {
        ChangeChildsParent(self->gameObject(), parent);
    }
    static void ChangeChildsParent(Component* self, Component* parent) {
        ChangeChildsParent(self->gameObject(), parent->gameObject());
    }
    // Immediate destruction: deferred destruction would never empty the child list in one call.
    static void DestroyChilds(GameObject* self);
    // Same effect as DestroyChilds, which already destroys immediately.
    static void DestroyImmediateChilds(GameObject* self) { DestroyChilds(self); }

    // A name that matches no layer is logged as an error and leaves the object on its current
    // layer.
    static void SetLayer(GameObject* self, const std::string& layerName);
    static void SetLayer(Component* self, const std::string& layerName) {
        SetLayer(self->gameObject(), layerName);
    }
    // Takes the layer number as given, without a range check; the overload with a name rejects
    // unknown names before it calls this one.
    static void SetLayerRecursively(GameObject* self, int layer);
    static void SetLayerRecursively(Component* self, int layer) {
        SetLayerRecursively(self->gameObject(), layer);
    }
    static void SetLayerRecursively(GameObject* self, const std::string& layerName);
    static void SetLayerRecursively(Component* self, const std::string& layerName) {
        SetLayerRecursively(self->gameObject(), layerName);
    }

    // The JSON of the object's component of type T, or none when it has no T.
    template <class T>
    static std::optional<std::string> ToJson(GameObject* self) {
        T* found = self->GetComponent<T>();
        // An empty optional means there is no such component, which keeps that case apart from a
        // component whose JSON is empty.
        if (!found) return std::nullopt;
        return ComponentJson(*found);
    }
    template <class T>
    static std::optional<std::string> ToJson(Component* self) {
        return ToJson<T>(self->gameObject());
    }

private:
    // Out of line, so that users of the helper need only the JSON declarations.
    static std::string ComponentJson(const Component& component);
};

}  // namespace zuSystem
