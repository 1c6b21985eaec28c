// The rules' questions about the enemy on stage and its hit boxes, answered by the game.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameServices.h"
#include "rules/services/StageServices.h"
#include "stage/Enemy.h"

namespace {
using engine::GameObject;
using zuGame::StageServices;

class StageQuestionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        zuGame::InstallGameServices();
    }
};

// Walks one reference through its states: empty, inactive, initialized as the rock, initialized as
// an ordinary enemy, and destroyed. An empty or dead reference must answer false to both
// questions.
TEST_F(StageQuestionsTest, TheEnemyIsActiveAndTheRockWhileItsObjectSaysSo) {
    StageServices& stage = StageServices::Get();
    EXPECT_FALSE(stage.IsActive({}));
    EXPECT_FALSE(stage.mineorite({}));

    GameObject* go = GameObject::Create("mineorite");
    // Switched off first, so the later true answer shows that Initialize activates the object.
    go->SetActive(false);
    auto* enemy = go->AddComponent<zuGame::Enemy>();
    const engine::Ref<zuGame::Enemy> ref(enemy);
    EXPECT_FALSE(stage.IsActive(ref));
    enemy->Initialize(10, 10, false, true);
    EXPECT_TRUE(stage.IsActive(ref));
    EXPECT_TRUE(stage.mineorite(ref));
    // The object is still named "mineorite", yet the answer turns false: the last argument decides
    // it, not the name.
    enemy->Initialize(10, 10, false, false);
    EXPECT_FALSE(stage.mineorite(ref));

    engine::Destroy(go);
    // The frame lets the destruction take effect before the reference is asked again.
    Step();
    EXPECT_FALSE(stage.IsActive(ref));
    EXPECT_FALSE(stage.mineorite(ref));
}

TEST_F(StageQuestionsTest, AHitBoxHasItsWorldBoundsAndOtherComponentsNone) {
    GameObject* go = GameObject::Create("EnemyCollision");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 2, 1});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({3, 1});
    // The 3 by 1 box under a scale of 2 is 6 by 2 in the world. Centred on (1, 2) it spans -2 to 4
    // in x and 1 to 3 in y, and it is flat at z 3.
    const auto bounds = StageServices::Get().bounds(*box);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->min, (engine::Vector3{-2, 1, 3}));
    EXPECT_EQ(bounds->max, (engine::Vector3{4, 3, 3}));
    EXPECT_FALSE(StageServices::Get().bounds(*go->transform()));
}

}  // namespace
