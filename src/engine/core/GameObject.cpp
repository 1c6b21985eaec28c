#include "engine/core/GameObject.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Handles to an object's behaviours, taken before its hooks run. They sit on one stack shared by
// the nested walks (a hook may activate other objects), so a walk allocates nothing once the stack
// has grown; the walk reads them by position, as a nested walk may move the stack.
class BehaviourHandles {
public:
    explicit BehaviourHandles(const GameObject& go) : m_begin(Stack().size()) {
        for (const auto& c : go.components())
            if (Behaviour* b = c->behaviour()) Stack().emplace_back(b);
        m_end = Stack().size();
    }
    ~BehaviourHandles() { Stack().resize(m_begin); }
    BehaviourHandles(const BehaviourHandles&) = delete;
    BehaviourHandles& operator=(const BehaviourHandles&) = delete;

    std::size_t size() const { return m_end - m_begin; }
    Behaviour* get(std::size_t i) const { return Stack()[m_begin + i].get(); }

private:
    static std::vector<Ref<Behaviour>>& Stack() {
        static std::vector<Ref<Behaviour>> stack;
        return stack;
    }
    std::size_t m_begin;
    std::size_t m_end;
};

}  // namespace

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}

GameObject* GameObject::Find(const std::string& name) {
    return Engine::Current().FindObject(false, [&](GameObject* go) { return go->name() == name; });
}

Scene* GameObject::scene() const {
    return m_transform->root()->gameObject()->m_scene;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const Transform* parent = m_transform->parent();
    PropagateActive(!parent || parent->gameObject()->activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    component->m_transform = m_transform;
    Component* raw = component.get();
    if (raw->m_showsItself) ++m_showingComponents;
    if (raw->m_handlesTriggers) ++m_triggerHandlers;
    if (raw->m_handlesTriggerStay) ++m_stayHandlers;
    if (raw->m_laidOut) {
        ++m_laidOutComponents;
        m_transform->TouchLayout();
    }
    m_components.push_back(std::move(component));
    Behaviour* behaviour = raw->behaviour();
    if (!behaviour) return;
    Engine::Current().RegisterBehaviour(*behaviour);
    if (!m_live || !m_activeInHierarchy || IsPendingDestroy()) return;
    Engine::HookScope hooks(Engine::Current());
    Ref<GameObject> self(this);
    Ref<Behaviour> alive(behaviour);
    behaviour->m_awoken = true;
    CallbackGuard::Run(behaviour, "Awake", [behaviour] { behaviour->Awake(); });
    // Awake may have destroyed or deactivated what it woke, or its whole object.
    if (self && alive && !behaviour->IsPendingDestroy() && behaviour->m_enabled && m_activeInHierarchy &&
        !behaviour->m_activeAndEnabled)
        EnableBehaviour(*behaviour);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (laidOut()) m_transform->TouchLayout();
    Ref<GameObject> self(this);
    if (m_live && !IsPendingDestroy()) {
        if (now)
            RunActivation();
        else
            RunDeactivation();
    }
    // The hooks above may have changed the state again (or destroyed this object); children
    // follow what holds now.
    for (std::size_t i = 0; self && i < m_transform->children().size(); ++i)
        m_transform->children()[i]->gameObject()->PropagateActive(m_activeInHierarchy);
}

// The hooks may destroy or deactivate anything at once, so the walk goes over handles taken before
// it began and stops when this object is gone or no longer in the wanted state.
void GameObject::RunActivation() {
    Engine::HookScope hooks(Engine::Current());
    Ref<GameObject> self(this);
    const BehaviourHandles handles(*this);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        Behaviour* b = handles.get(i);
        if (!self || !m_activeInHierarchy || IsPendingDestroy()) return;
        if (!b || b->IsPendingDestroy()) continue;
        if (!b->m_awoken) {
            b->m_awoken = true;
            CallbackGuard::Run(b, "Awake", [b] { b->Awake(); });
            if (!handles.get(i) || !self || !m_activeInHierarchy || b->IsPendingDestroy()) continue;
        }
        if (b->m_enabled && !b->m_activeAndEnabled) EnableBehaviour(*b);
    }
}

void GameObject::RunDeactivation() {
    Engine::HookScope hooks(Engine::Current());
    Ref<GameObject> self(this);
    const BehaviourHandles handles(*this);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        Behaviour* b = handles.get(i);
        if (!self || m_activeInHierarchy) return;
        if (!b) continue;
        Engine::Current().StopAllSequences(*b);
        if (b->m_activeAndEnabled) DisableBehaviour(*b);
    }
}

void GameObject::EnableBehaviour(Behaviour& b) {
    Engine::HookScope hooks(Engine::Current());
    b.m_activeAndEnabled = true;
    b.RefreshRunnable();
    if (!b.m_started) Engine::Current().QueueStart(b);
    CallbackGuard::Run(&b, "OnEnable", [&b] { b.OnEnable(); });
}

void GameObject::DisableBehaviour(Behaviour& b) {
    Engine::HookScope hooks(Engine::Current());
    b.m_activeAndEnabled = false;
    b.RefreshRunnable();
    CallbackGuard::Run(&b, "OnDisable", [&b] { b.OnDisable(); });
}

}  // namespace engine
