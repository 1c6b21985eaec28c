#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject* GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject(false, [&](GameObject* go) {
        if (!found && !go->IsPendingDestroy() && go->name() == name) found = go;
    });
    return found;
}

Scene* GameObject::scene() const { return m_transform->root()->gameObject()->m_scene; }

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const Transform* parent = m_transform->parent();
    PropagateActive(!parent || parent->gameObject()->activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (!behaviour) return;
    Engine::Current().RegisterBehaviour(*behaviour);
    if (!m_live || !m_activeInHierarchy || IsPendingDestroy()) return;
    behaviour->m_awoken = true;
    behaviour->Awake();
    if (behaviour->m_enabled && m_activeInHierarchy && !behaviour->m_activeAndEnabled) EnableBehaviour(*behaviour);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (m_live && !IsPendingDestroy()) {
        if (now)
            RunActivation();
        else
            RunDeactivation();
    }
    // The hooks above may have changed the state again; children follow what holds now.
    for (std::size_t i = 0; i < m_transform->children().size(); ++i)
        m_transform->children()[i]->gameObject()->PropagateActive(m_activeInHierarchy);
}

void GameObject::RunActivation() {
    for (std::size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) {
        auto* b = dynamic_cast<Behaviour*>(m_components[i].get());
        if (!b || b->IsPendingDestroy()) continue;
        if (!b->m_awoken) {
            b->m_awoken = true;
            b->Awake();
            if (!m_activeInHierarchy) return;
        }
        if (b->m_enabled && !b->m_activeAndEnabled) EnableBehaviour(*b);
    }
}

void GameObject::RunDeactivation() {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(m_components[i].get());
        if (!b) continue;
        Engine::Current().StopAllSequences(*b);
        if (b->m_activeAndEnabled) DisableBehaviour(*b);
    }
}

void GameObject::EnableBehaviour(Behaviour& b) {
    b.m_activeAndEnabled = true;
    b.RefreshRunnable();
    if (!b.m_started) Engine::Current().QueueStart(b);
    b.OnEnable();
}

void GameObject::DisableBehaviour(Behaviour& b) {
    b.m_activeAndEnabled = false;
    b.RefreshRunnable();
    b.OnDisable();
}

}  // namespace engine
