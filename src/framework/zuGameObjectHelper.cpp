/*
 * Lists, finds, moves and destroys the objects below a given one, and sets layers by number or by
 * name. The object passed as self must not be null, as it is used without a check. The two loops
 * that empty a child list take index 0 again and again, because the list shrinks under them.
 */
#include "framework/zuGameObjectHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace zuSystem {

// ordered_json keeps the keys in the order WriteJson adds them, and dump() without arguments
// writes them on one line.
std::string zuGameObjectHelper::ComponentJson(const Component& component) {
    nlohmann::ordered_json out;
    component.WriteJson(out);
    return out.dump();
}

// Collects descendants at any depth, not only direct children; the comparison keeps self out of
// the result.
std::vector<engine::GameObject*> zuGameObjectHelper::GetChildren(GameObject* self, bool includeInactive) {
    std::vector<GameObject*> found;
    engine::ForEachInSubtree(self, includeInactive, [&](GameObject* go) {
        if (go != self) found.push_back(go);
    });
    return found;
}

std::vector<engine::GameObject*> zuGameObjectHelper::GetChildrenWithoutGrandchildren(GameObject* self) {
    std::vector<GameObject*> found;
    for (Transform* child : self->transform()->children()) found.push_back(child->gameObject());
    return found;
}

engine::Transform* zuGameObjectHelper::FindWithTag(GameObject* self, const std::string& tag) {
    for (Transform* child : self->transform()->children())
        if (child->gameObject()->CompareTag(tag)) return child;
    return nullptr;
}

engine::GameObject* zuGameObjectHelper::FindDeep(GameObject* self, const std::string& name,
                                                 bool includeInactive) {
    return engine::FindInSubtree(self, includeInactive, [&](GameObject* go) { return go->name() == name; });
}

void zuGameObjectHelper::ChangeChildsParent(GameObject* self, GameObject* parent) {
    // A parent inside self's own subtree refuses the move; stop rather than loop.
    for (int count = self->transform()->childCount(); count > 0; --count) {
        // With three children, a successful move leaves two and the loop goes on, since 2 >= 3 is
        // false; a refused move leaves three and ends it. The parent must not be null.
        self->transform()->GetChild(0)->SetParent(parent->transform(), true);
        if (self->transform()->childCount() >= count) return;
    }
}

void zuGameObjectHelper::DestroyChilds(GameObject* self) {
    while (self->transform()->childCount() > 0)
        engine::DestroyImmediate(self->transform()->GetChild(0)->gameObject());
}

void zuGameObjectHelper::SetLayer(GameObject* self, const std::string& layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Error("SetLayer: no layer is named '", layerName, "'");
        return;
    }
    self->SetLayer(layer);
}

void zuGameObjectHelper::SetLayerRecursively(GameObject* self, int layer) {
    self->SetLayer(layer);
    // No child is filtered by its active state here.
    for (Transform* child : self->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

void zuGameObjectHelper::SetLayerRecursively(GameObject* self, const std::string& layerName) {
    // Resolved once, before the walk, so an unknown name changes no object in the subtree.
    const int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Error("SetLayerRecursively: no layer is named '", layerName, "'");
        return;
    }
    SetLayerRecursively(self, layer);
}

}  // namespace zuSystem
