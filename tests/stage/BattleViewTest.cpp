// The screen-fixed objects keep their place and size on the screen frame after frame, also when
// something else moved them (or their parent) while the view itself stayed where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "stage/BattleView.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets up a camera carrying the view, a holder and one art object under it, then runs one frame
// before taking the reference values. The order matters: the art is registered before that frame,
// so the reference is what the view itself settled on.
class BattleViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(5);
        camera->transform()->SetPosition({0, 1, -10});
        holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({0.5f, 0.25f, 0});
        art = GameObject::Create("Art");
        art->transform()->SetParent(holder->transform(), false);
        // Placed after parenting, so the art stands at (1, 2) although its holder is at (0.5,
        // 0.25).
        art->transform()->SetPosition({1, 2, 0});
        art->transform()->SetLocalScale({2, 2, 1});
        camera->AddComponent<zuGame::BattleView>()->m_screenFixed.push_back(art->transform());
        Step();
        placed = art->transform()->position();
        scale = art->transform()->localScale();
    }

    GameObject* holder = nullptr;
    GameObject* art = nullptr;
    Vector3 placed;
    Vector3 scale;
};

TEST_F(BattleViewTest, AScreenFixedObjectMovedByAnotherIsPutBackAtTheNextFrame) {
    struct Case {
        std::string what;
        std::function<void()> disturb;
    };
    // The cases share one scene and run in order, so a later one starts from what earlier ones
    // left: the holder is still at height 4.25 when its scale becomes 3.
    const std::vector<Case> cases{
        {"left alone", [] {}},
        {"moved",
         [&] {
             art->transform()->SetPosition(placed + Vector3{3, 0, 0});
         }},
        {"scaled",
         [&] {
             art->transform()->SetLocalScale({7, 7, 1});
         }},
        {"its parent moved",
         [&] {
             holder->transform()->SetPosition({0.5f, 4.25f, 0});
         }},
        {"its parent scaled",
         [&] {
             holder->transform()->SetLocalScale({3, 3, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.disturb();
        Step();
        const Vector3 now = art->transform()->position();
        EXPECT_NEAR(now.x, placed.x, 1e-5f);
        EXPECT_NEAR(now.y, placed.y, 1e-5f);
        // The local scale is expected back exactly, also when the parent was the one scaled.
        EXPECT_EQ(art->transform()->localScale(), scale);
        Step();
        // Compared without tolerance against the previous frame, so a correction that creeps a
        // little each frame fails here.
        EXPECT_EQ(art->transform()->position(), now) << "and it stays there";
    }
}

}  // namespace
