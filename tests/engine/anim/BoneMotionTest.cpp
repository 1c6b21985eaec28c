// Bones moved by their animations' keys: sampled at the track's time, linear between keys, held
// before the first and after the last, wrapped with a loop; children follow, and an animation
// without keys for a bone leaves it at rest.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/anim/AnimTestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The arm rests at (1, 0); "sway" moves it from (1, 0) at 0.5 s to (3, 1) at 1.5 s of its 2 s loop,
// turned a quarter throughout by its one rotate key; "lift" raises it 4 over its one second.
constexpr const char* kMoving = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1},
              {"name": "tip", "parent": "arm", "x": 1}],
    "animations": {
        "sway": {"duration": 2, "loop": true, "bones": {"arm": {
            "translate": [{"time": 0.5, "x": 0, "y": 0}, {"time": 1.5, "x": 2, "y": 1}],
            "rotate": [{"time": 0, "angle": 90}]}}},
        "lift": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0}, {"time": 1, "y": 4}]}}},
        "still": {"duration": 1}}})";

struct KeyCase {
    const char* name;
    const char* animation;
    float trackTime;
    Vector2 arm;
    float rotation;
};

class BoneKeyTest : public EngineFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files.Write("moving", kMoving);
        files.Use();
        anim = GameObject::Create("moving")->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(anim->SetSkeleton("moving"));
    }
    animtest::ScratchSkeletons files;
    SkeletonAnimation* anim = nullptr;
};

TEST_P(BoneKeyTest, PosesTheBoneAtTheTracksTime) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(anim->state().SetAnimation(0, c.animation));
    anim->Advance(c.trackTime);
    const BonePose* arm = anim->FindBonePose("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->x, c.arm.x, 1e-4f);
    EXPECT_NEAR(arm->y, c.arm.y, 1e-4f);
    EXPECT_NEAR(arm->rotation, c.rotation, 1e-4f);
    // The tip, one along the arm, turns with it.
    const BonePose* tip = anim->FindBonePose("tip");
    const float radians = c.rotation * math::kDeg2Rad;
    EXPECT_NEAR(tip->worldX, c.arm.x + std::cos(radians), 1e-4f);
    EXPECT_NEAR(tip->worldY, c.arm.y + std::sin(radians), 1e-4f);
    Vector3 world;
    ASSERT_TRUE(anim->GetBoneWorldPosition("arm", world));
    EXPECT_NEAR(world.x, c.arm.x, 1e-4f);
    EXPECT_NEAR(world.y, c.arm.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoneKeyTest,
    ::testing::Values(KeyCase{"BeforeTheFirstKey", "sway", 0.25f, {1, 0}, 90},
                      KeyCase{"BetweenKeys", "sway", 1, {2, 0.5f}, 90},
                      KeyCase{"AfterTheLastKey", "sway", 1.75f, {3, 1}, 90},
                      KeyCase{"OnTheLastKey", "sway", 1.5f, {3, 1}, 90},
                      KeyCase{"ALoopWraps", "sway", 3, {2, 0.5f}, 90},
                      KeyCase{"APlayedOnceHoldsItsEnd", "lift", 5, {1, 4}, 0},
                      KeyCase{"ABoneWithoutRotateKeysKeepsItsRest", "lift", 0.25f, {1, 1}, 0},
                      KeyCase{"NoKeysRests", "still", 0.5f, {1, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching to an animation that keys nothing puts the bones back at rest; the rest pose itself
// never changes. A later track moves only what its keys name.
TEST_F(BoneKeyTest, AnAnimationWithoutKeysPutsTheBonesBackAtRest) {
    anim->state().SetAnimation(0, "sway");
    anim->Advance(1);
    EXPECT_NEAR(anim->FindBonePose("arm")->x, 2, 1e-4f);
    anim->state().SetAnimation(0, "still");
    EXPECT_NEAR(anim->FindBonePose("arm")->x, 1, 1e-4f);
    EXPECT_NEAR(anim->FindBonePose("arm")->rotation, 0, 1e-4f);
    EXPECT_FLOAT_EQ(anim->FindBone("arm")->x, 1);
    // A later track over an earlier one, in what it keys only.
    anim->state().SetAnimation(0, "sway");
    anim->state().SetAnimation(1, "lift");
    anim->Advance(1);
    EXPECT_NEAR(anim->FindBonePose("arm")->y, 4, 1e-4f);
    EXPECT_NEAR(anim->FindBonePose("arm")->x, 1, 1e-4f);
    EXPECT_NEAR(anim->FindBonePose("arm")->rotation, 90, 1e-4f);
}

}  // namespace
}  // namespace engine
