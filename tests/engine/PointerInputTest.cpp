/*
 * Taps and key presses are queued on the engine's pointer input, one frame is stepped, and the
 * events that reached the targets are read from a shared log. Nothing is expected in the log
 * before Step runs. Each target writes its name and the event number, so one comparison checks
 * receiver, kind and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/EventTrigger.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/PointerInput.h"

namespace {
using engine::EventTriggerType;
using engine::GameObject;

class PointerInputTest : public EngineFixture {
protected:
    // Screen positions need a main camera to become world positions; the base SetUp comes first
    // because it prepares the engine the objects live in.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    // A 1 x 1 world unit target (100 x 100 pixels) at a world position, logging its events.
    GameObject* Target(const std::string& name, engine::Vector3 at, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::PointerHitArea>()->sortingOrder = order;
        auto* trigger = go->AddComponent<engine::EventTrigger>();
        // Name and type are captured by value since the handlers outlive this call; the log is
        // reached through the fixture.
        for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick})
            trigger->triggers.push_back({type, {[this, name, type](engine::BaseEventData&) {
                                             log.push_back(name + ":" + std::to_string(static_cast<int>(type)));
                                         }}});
        return go;
    }
    std::vector<std::string> log;
};

TEST_F(PointerInputTest, TapDeliversDownUpClickToTheFrontMostTarget) {
    Target("back", {0, 0, 0}, 0);
    Target("front", {0, 0, 0}, 5);
    // The middle of the screen is the world origin, where both targets lie, so sorting order alone
    // decides.
    engine->pointerInput().Tap({375, 667});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"front:2", "front:3", "front:4"}));
}

TEST_F(PointerInputTest, ReleaseElsewhereSendsUpToThePressedTargetButNoClick) {
    Target("a", {0, 0, 0});
    Target("b", {2, 0, 0});
    engine->pointerInput().PointerDown({375, 667});
    // 200 pixels right is 2 units, the centre of b.
    engine->pointerInput().PointerUp({575, 667});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "a:3"}));
}

TEST_F(PointerInputTest, TapOnNothingDeliversNothingAndBackKeyLastsOneFrame) {
    Target("a", {0, 0, 0});
    // About 3.65 units left of and 6.57 below the centre, far outside a's half unit.
    engine->pointerInput().Tap({10, 10});
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
}

}  // namespace
