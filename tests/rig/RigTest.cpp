/*
 * Checks a rig library against one tiny skeleton whose numbers can be worked out by hand: reading
 * bones, tinting, and re-parenting a character on first activation. The fixture writes the
 * skeleton to a scratch folder and hangs it under a moved, turned and scaled parent, so a bone
 * read that skipped one of those steps gives a different number. Bone positions come back in world
 * space, while rotation and scale are the bone's own local values. The character tests build their
 * object switched off and then activate it, because the re-parenting happens at activation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "rig/RigCharacter.h"
#include "rig/RigExtensionHelper.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/core/GameObject.h"

namespace {
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::Vector3;
using zuGame::RigCharacter;
using zuGame::RigExtensionHelper;
using zuGame::RigSRT;

// The muzzle sits at (1, 3) in the skeleton's space: the arm at (1, 2) turned 90 degrees, the
// muzzle one unit along it, turned 30 more and stretched.
constexpr const char* kSkeleton = R"({
    "bones": [{"name": "root"},
              {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 90},
              {"name": "muzzle", "parent": "arm", "x": 1, "rotation": 30, "scaleX": 2, "scaleY": 0.5}],
    "animations": {"idle": {"duration": 1, "loop": true}}})";

// Compares each component within 1e-4, since turning by 90 degrees leaves small float errors.
// Values that must come through unchanged are compared with EXPECT_EQ instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RigTest : public EngineFixture {
protected:
    // The order matters: the skeleton file and its folder must be in place before SetSkeleton
    // looks up "rig". The temporary stream closes at the end of its statement, so the file is
    // complete by then.
    void SetUp() override {
        EngineFixture::SetUp();
        std::ofstream(dir.File("rig.json")) << kSkeleton;
        engine::SkeletonCache::SetFolder(dir.path().string());
        // The skeleton hangs under a parent that was moved, turned and scaled.
        parent = GameObject::Create("parent");
        parent->transform()->SetPosition({10, 20, 5});
        parent->transform()->SetLocalEulerAngles({0, 0, 90});
        parent->transform()->SetLocalScale({2, 2, 1});
        GameObject* body = GameObject::Create("body");
        body->transform()->SetParent(parent->transform(), false);
        // Set after the attachment, so (1, 0, 0) is measured in the parent's space and is itself
        // scaled and turned by the parent.
        body->transform()->SetLocalPosition({1, 0, 0});
        animation = body->AddComponent<SkeletonAnimation>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test reads bones from a
        // skeleton that did not load.
        ASSERT_TRUE(animation->SetSkeleton("rig"));
    }

    ScratchDir dir;
    GameObject* parent = nullptr;
    SkeletonAnimation* animation = nullptr;
};

TEST_F(RigTest, BoneOperationsFollowTheMovedParent) {
    Vector3 pos;
    ASSERT_TRUE(RigExtensionHelper::GetBonePosition(*animation, "muzzle", pos));
    // Skeleton space (1, 3) offset by the body's (1, 0), scaled by 2, turned 90: (-6, 4) from the parent.
    ExpectNear(pos, {4, 24, 5});
    // The same point taken through the engine's transform, which ties the hand-worked numbers to
    // the hierarchy really in use.
    ExpectNear(pos, animation->transform()->TransformPoint({1, 3, 0}));

    Vector3 rot;
    ASSERT_TRUE(RigExtensionHelper::GetBoneRotation(*animation, "muzzle", rot));
    // Only the bone's own 30 degrees. Adding the arm's 90 and the parent's 90 would give 210.
    ExpectNear(rot, {0, 0, 30});
    Vector3 scale;
    ASSERT_TRUE(RigExtensionHelper::GetBoneScale(*animation, "muzzle", scale));
    // The bone's own scale as well, without the parent's factor of 2; z is 1 because the skeleton
    // gives no value for it.
    ExpectNear(scale, {2, 0.5f, 1});

    // The combined read must agree with the three single ones, including their mix of world
    // position and local rotation and scale.
    RigSRT srt;
    ASSERT_TRUE(RigExtensionHelper::GetBoneSRT(*animation, "muzzle", srt));
    ExpectNear(srt.position, pos);
    ExpectNear(srt.localEulerAngles, rot);
    ExpectNear(srt.localScale, scale);
    EXPECT_EQ(RigExtensionHelper::FindBone(*animation, "arm")->name, "arm");
}

TEST_F(RigTest, MissingBoneGivesFalseAndTheNeutralValues) {
    // Filled with sevens so that the neutral values below can only come from the calls, which
    // write their output even when they return false.
    Vector3 pos{7, 7, 7}, rot{7, 7, 7}, scale{7, 7, 7};
    EXPECT_FALSE(RigExtensionHelper::GetBonePosition(*animation, "none", pos));
    EXPECT_FALSE(RigExtensionHelper::GetBoneRotation(*animation, "none", rot));
    EXPECT_FALSE(RigExtensionHelper::GetBoneScale(*animation, "none", scale));
    EXPECT_EQ(pos, Vector3{});
    EXPECT_EQ(rot, Vector3{});
    EXPECT_EQ(scale, Vector3::one());
    RigSRT srt{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    EXPECT_FALSE(RigExtensionHelper::GetBoneSRT(*animation, "none", srt));
    EXPECT_EQ(srt.position, Vector3{});
    EXPECT_EQ(srt.localEulerAngles, Vector3{});
    EXPECT_EQ(srt.localScale, Vector3::one());
    // The lookup reports a missing bone as null, so a caller has to test the result before using
    // it.
    EXPECT_EQ(RigExtensionHelper::FindBone(*animation, "none"), nullptr);
}

// Alpha 0 is part of the round trip, so a tint that dropped or forced the alpha would show. The
// components are exact in binary, hence the plain equality.
TEST_F(RigTest, ColourIsTheSkeletonTint) {
    RigExtensionHelper::SetColor(*animation, {0.5f, 0.25f, 1, 0});
    EXPECT_EQ(RigExtensionHelper::GetColor(*animation), (engine::Color{0.5f, 0.25f, 1, 0}));
    EXPECT_EQ(animation->color(), (engine::Color{0.5f, 0.25f, 1, 0}));
}

// The character is built inactive, as a template makes it, so its set-up waits for activation.
RigCharacter* MakeCharacter(GameObject* startParent, Vector3 scale) {
    GameObject* go = GameObject::Create("character");
    go->SetActive(false);
    go->transform()->SetPosition({3, 4, 0});
    go->transform()->SetLocalScale(scale);
    auto* rig = go->AddComponent<RigCharacter>();
    // Set while the object is still inactive, because activation is the moment it is read.
    rig->m_startSetParent = startParent;
    return rig;
}

TEST_F(RigTest, FirstActivationMovesUnderTheStartParentAndRoundsTheScale) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({1, 1, 0});
    // A scale of 3 makes the character's local scale 1/3 once it hangs here with its world size
    // kept.
    holder->transform()->SetLocalScale({3, 3, 3});
    RigCharacter* rig = MakeCharacter(holder, {1, 1, 1});
    EXPECT_EQ(rig->transform()->parent(), nullptr);

    rig->gameObject()->SetActive(true);
    EXPECT_EQ(rig->transform()->parent(), holder->transform());
    // The world position survives the move, so the local one becomes ((3 - 1) / 3, (4 - 1) / 3).
    ExpectNear(rig->transform()->position(), {3, 4, 0});
    // One third stored as 0.33333334 becomes 0.3333.
    EXPECT_EQ(rig->transform()->localScale(), (Vector3{0.3333f, 0.3333f, 0.3333f}));

    // Only the first activation moves it.
    rig->transform()->SetParent(nullptr, true);
    // The character was detached just before; a move repeated on each activation would put it back
    // under the holder.
    rig->gameObject()->SetActive(false);
    rig->gameObject()->SetActive(true);
    EXPECT_EQ(rig->transform()->parent(), nullptr);
}

TEST_F(RigTest, WithoutStartParentNothingMoves) {
    // The x scale is the very value that the move would round to 0.3333. It stays exact, so the
    // rounding belongs to the re-parenting and not to activation.
    RigCharacter* rig = MakeCharacter(nullptr, {0.33333334f, 1, 1});
    rig->gameObject()->SetActive(true);
    EXPECT_EQ(rig->transform()->parent(), nullptr);
    EXPECT_EQ(rig->transform()->localScale(), (Vector3{0.33333334f, 1, 1}));
}

TEST_F(RigTest, SetScaleIsUniform) {
    // Three different starting values show that each axis is replaced, not multiplied. The object
    // is never activated, so SetScale does not depend on that.
    RigCharacter* rig = MakeCharacter(nullptr, {1, 2, 3});
    rig->SetScale(1.5f);
    EXPECT_EQ(rig->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

}  // namespace
