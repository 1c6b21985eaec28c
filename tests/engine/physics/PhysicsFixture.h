/*
 * Builds the objects for the physics tests and turns the trigger hooks raised on them into text
 * that a test can compare in order. Box and Circle make an object with one collider, Listen adds a
 * TriggerLog to it, and the hook calls then append to the fixture's one shared log. Take hands
 * that log over and empties it. An object without a listener still takes part in contacts but
 * writes nothing.
 */
#pragma once
// A fresh engine with helpers for collider objects and a behaviour that logs its trigger hooks as
// "<object> <kind> <other object>".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerHandler.h"

// Parameterised cases carry their test name in `name`.
template <class Case>
std::string CaseNameOf(const ::testing::TestParamInfo<Case>& info) {
    // gtest accepts only letters, digits and underscores here, and the names must be unique within
    // one instantiation.
    return info.param.name;
}

class TriggerLog final : public engine::Behaviour, public engine::ITriggerHandler {
public:
    // Must be set before the first hook, as Record does not check it; Listen points it at the
    // fixture's log.
    std::vector<std::string>* log = nullptr;
    // Runs after the entry is logged, with the kind and the other collider.
    std::function<void(const std::string&, engine::Collider2D&)> onContact;

    void OnTriggerEnter(engine::Collider2D& other) override { Record("enter", other); }
    void OnTriggerStay(engine::Collider2D& other) override { Record("stay", other); }
    void OnTriggerExit(engine::Collider2D& other) override { Record("exit", other); }

private:
    void Record(const std::string& kind, engine::Collider2D& other) {
        log->push_back(name() + " " + kind + " " + other.name());
        if (onContact) onContact(kind, other);
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    engine::GameObject* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size = {1, 1},
                            bool trigger = true, int layer = 0) {
        engine::GameObject* go = Object(name, at, layer);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    engine::GameObject* Circle(const std::string& name, engine::Vector2 at, float radius, bool trigger = true,
                               int layer = 0) {
        engine::GameObject* go = Object(name, at, layer);
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(trigger);
        return go;
    }
    TriggerLog* Listen(engine::GameObject* go) {
        auto* listener = go->AddComponent<TriggerLog>();
        listener->log = &log;
        return listener;
    }
    static void MoveTo(engine::GameObject* go, engine::Vector2 at) {
        // Keeps the depth, which a 2D place does not carry.
        go->transform()->SetPosition({at.x, at.y, go->transform()->position().z});
    }
    // Entries since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;

private:
    // Sets the place and the layer before the caller adds a collider, so no collider is attached
    // to a half-prepared object.
    engine::GameObject* Object(const std::string& name, engine::Vector2 at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->SetLayer(layer);
        return go;
    }
};
