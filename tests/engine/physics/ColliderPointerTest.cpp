/*
 * These tests check that a screen tap finds the right 2D collider in the world and that UI gets it
 * first. Tappable2D places clickable objects, TapWorld turns a world point into a tap and runs one
 * frame, and every click adds the object's name to clicks. That list is never cleared within a
 * test, so later checks include earlier clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/UiFixture.h"

namespace {
using engine::GameObject;
using Names = std::vector<std::string>;

class Tappable final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Must be set before the first click, which writes through it unchecked.
    Names* log = nullptr;
    void OnPointerClick(engine::PointerEventData&) override { log->push_back(name() + " click"); }
};

class ColliderPointerTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up runs before any object is created.
        UiFixture::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        // TapWorld needs Camera::main() to find this camera, hence the tag.
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }
    template <class Collider>
    GameObject* Tappable2D(const std::string& name, engine::Vector3 at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<Collider>();
        go->AddComponent<Tappable>()->log = &clicks;
        return go;
    }
    void TapWorld(engine::Vector3 at) {
        engine->pointerInput().Tap(engine::Camera::main()->WorldToScreenPoint(at).xy());
        // The tap is handled in this frame, so clicks is up to date on return.
        Step();
    }
    Names clicks;
};

TEST_F(ColliderPointerTest, AClickReachesTheFrontMostWorldColliderButNotTheIgnoreRaycastLayer) {
    Tappable2D<engine::BoxCollider2D>("stage", {1, 2, 5});
    Tappable2D<engine::CircleCollider2D>("ufo", {1, 2, 0});
    // Smaller z is nearer the camera, so this one would win at z -1 if layer 2 were not skipped.
    Tappable2D<engine::BoxCollider2D>("hidden", {1, 2, -1}, 2);
    TapWorld({1, 2, 0});
    EXPECT_EQ(clicks, Names{"ufo click"});
}

TEST_F(ColliderPointerTest, UiInFrontBlocksTheColliderBehindIt) {
    Tappable2D<engine::CircleCollider2D>("ufo", {0, 0, 0});
    engine::Canvas* canvas = MakeCanvas("hud");
    // The panel covers the screen point that the world origin projects to, so both objects lie
    // under the same tap.
    GameObject* panel = Element("panel", canvas->gameObject(), {375, 667}, {200, 200});
    panel->AddComponent<Tappable>()->log = &clicks;
    TapWorld({0, 0, 0});
    EXPECT_EQ(clicks, Names{"panel click"});

    // The raycaster switched off (a page sliding away) lets the world take the tap again.
    canvas->GetComponent<engine::CanvasRaycaster>()->SetEnabled(false);
    TapWorld({0, 0, 0});
    EXPECT_EQ(clicks, (Names{"panel click", "ufo click"}));
}

}  // namespace
