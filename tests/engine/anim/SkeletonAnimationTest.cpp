/*
 * Runs a SkeletonAnimation component through engine frames and checks what its callers can
 * observe: track time, events heard, bone positions, skin, tint and the draw list. The fixture
 * puts its scratch skeleton files into use before a test body runs, and the helper hands out a
 * component already bound to "test". The timing tests set scales and an animation first, step the
 * engine, then read track 0, because time reaches the animation through the frame. The drawing
 * tests likewise step once before they look at the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/anim/AnimTestSkeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files.Use();
    }
    // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. If the skeleton fails to load, the failure is recorded and the component is still
    // returned.
    SkeletonAnimation* Make(const char* name = "enemy") {
        GameObject* go = GameObject::Create(name);
        auto* anim = go->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(anim->SetSkeleton("test"));
        return anim;
    }

    animtest::ScratchSkeletons files;
};

TEST_F(SkeletonAnimationTest, AdvancesOnScaledTimeAsANamedPhase) {
    SkeletonAnimation* anim = Make();
    EXPECT_TRUE(engine->phases().Has(SkeletonAnimation::kPhaseName));
    anim->state().SetAnimation(0, "spin", true);
    // Both scales multiply the frame time: 0.1 * 0.5 * 2 = 0.1 seconds on the track.
    Time::SetTimeScale(0.5f);
    anim->SetTimeScale(2);
    Step(1, 0.1f);
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroHoldsIt) {
    SkeletonAnimation* anim = Make();
    auto* recorder = anim->gameObject()->AddComponent<animtest::Recorder>();
    // The recorder listens before the animation is set, so nothing sent after that can slip past
    // it.
    recorder->Listen(anim->state());
    anim->state().SetAnimation(0, "shot", false);
    // A zero scale makes each of the 120 steps add exactly nothing, so the track time can be
    // compared for equality instead of nearness.
    anim->SetTimeScale(0);
    Step(120);
    EXPECT_EQ(anim->state().GetCurrent(0)->trackTime, 0);
    EXPECT_TRUE(recorder->heard.empty());
    // Now the zero moves to the game's scale and the component's own is back to 1; either zero
    // alone is enough to hold the animation and its events.
    Time::SetTimeScale(0);
    anim->SetTimeScale(1);
    Step(120);
    EXPECT_TRUE(recorder->heard.empty());
}

// Unscaled: the time scale of the game no longer counts, its own still does.
TEST_F(SkeletonAnimationTest, AnUnscaledOneAdvancesWhileTheGameIsPaused) {
    SkeletonAnimation* anim = Make();
    anim->SetUnscaledTime(true);
    anim->state().SetAnimation(0, "spin", true);
    Time::SetTimeScale(0);
    anim->SetTimeScale(2);
    Step(1, 0.1f);
    // 0.1 * 2 = 0.2: the zero of the game's scale is left out of the product.
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.2f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, InactiveObjectIsNotAdvanced) {
    SkeletonAnimation* anim = Make();
    anim->state().SetAnimation(0, "spin", true);
    anim->gameObject()->SetActive(false);
    Step(10, 0.1f);
    EXPECT_EQ(anim->state().GetCurrent(0)->trackTime, 0);
    // The ten inactive steps, one second in all, are not caught up on: a single step after waking
    // gives 0.1, not 1.1.
    anim->gameObject()->SetActive(true);
    Step(1, 0.1f);
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, DestroyedListenerIsNeverCalledFromTheFrame) {
    SkeletonAnimation* anim = Make();
    auto* recorder = GameObject::Create("listener")->AddComponent<animtest::Recorder>();
    recorder->Listen(anim->state());
    anim->state().SetAnimation(0, "spin", true);
    // Taken while the recorder still lives, so that it can show afterwards that the object is
    // gone.
    Ref<animtest::Recorder> gone(recorder);
    Destroy(recorder->gameObject());
    Step(120, 0.1f);
    EXPECT_FALSE(gone);
    // The dead listener's subscription has left the list too; it isn't merely skipped when events
    // are sent.
    EXPECT_TRUE(anim->state().events().empty());
}

// The hand's rest pose is (1, 3) in the skeleton; the object sits under a moved, scaled, turned
// parent, so the world point goes through both transforms.
TEST_F(SkeletonAnimationTest, BoneWorldPositionFollowsTheTransform) {
    SkeletonAnimation* anim = Make();
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 20, 5});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    // With false the child falls under the parent's transform instead of keeping its world pose.
    // The arithmetic below counts on this: the child's own scale stays 1 and its own rotation 0.
    anim->transform()->SetParent(parent->transform(), false);
    anim->transform()->SetLocalPosition({1, 0, 0});

    Vector3 hand;
    ASSERT_TRUE(anim->GetBoneWorldPosition("hand", hand));
    // local (1 + 1, 3) scaled by 2 = (4, 6), turned 90 degrees = (-6, 4), moved = (4, 24).
    EXPECT_NEAR(hand.x, 4, 1e-4f);
    EXPECT_NEAR(hand.y, 24, 1e-4f);
    EXPECT_NEAR(hand.z, 5, 1e-4f);

    const BoneData* bone = anim->FindBone("hand");
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(bone->rotation, 30);
    EXPECT_FLOAT_EQ(bone->worldRotation, 120);
    EXPECT_FLOAT_EQ(bone->scaleX, 2);

    // Starts at a non-zero value to show that a failed lookup clears the output and doesn't leave
    // the caller's old value in it.
    Vector3 missing{7, 7, 7};
    EXPECT_FALSE(anim->GetBoneWorldPosition("tail", missing));
    EXPECT_EQ(missing, Vector3{});
}

// The same bone is asked for every frame, so the last lookup is kept: it must follow the name's
// text (not where the text lies) and a change of skeleton.
TEST_F(SkeletonAnimationTest, BoneLookupsFollowTheNameAndTheSkeleton) {
    // Here "hand" lies at x 5 instead of 1 and there is no "arm", so a stale lookup shows up both
    // as a wrong position and as a bone that should be missing.
    files.Write("other", R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 5}],
                            "animations": {"idle": {"duration": 1}}})");
    SkeletonAnimation* anim = Make();
    std::string name = "hand";
    ASSERT_NE(anim->FindBonePose(name), nullptr);
    EXPECT_FLOAT_EQ(anim->FindBonePose(name)->worldX, 1);
    // The same buffer, another name.
    name = "arm";
    ASSERT_NE(anim->FindBone(name), nullptr);
    EXPECT_EQ(anim->FindBone(name)->name, "arm");
    name = "tail";
    EXPECT_EQ(anim->FindBonePose(name), nullptr);
    // Asked twice because a miss must hold on the repeat as well, when the kept lookup may answer.
    EXPECT_EQ(anim->FindBonePose(name), nullptr);
    EXPECT_EQ(anim->FindBone("hand")->name, "hand");

    ASSERT_TRUE(anim->SetSkeleton("other"));
    ASSERT_NE(anim->FindBonePose("hand"), nullptr);
    // Same name as the lookup just before, other skeleton: a result kept across the change would
    // still say 1.
    EXPECT_FLOAT_EQ(anim->FindBonePose("hand")->worldX, 5);
    EXPECT_EQ(anim->FindBone("arm"), nullptr);
    ASSERT_TRUE(anim->SetSkeleton("test"));
    EXPECT_FLOAT_EQ(anim->FindBonePose("hand")->worldX, 1);
    LogCapture log;
    EXPECT_FALSE(anim->SetSkeleton("absent"));
    // A failed load drops the skeleton set before it, so bones of "test" can no longer be found.
    EXPECT_EQ(anim->FindBone("hand"), nullptr);
}

TEST_F(SkeletonAnimationTest, TintAndSkin) {
    LogCapture log;
    SkeletonAnimation* anim = Make();
    EXPECT_EQ(anim->color(), (Color{0.5f, 0.25f, 1, 1}));
    anim->SetColor({1, 1, 1, 0.25f});
    EXPECT_EQ(anim->color(), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(anim->skin(), "plain");
    EXPECT_TRUE(anim->SetSkin("gold"));
    // An unknown skin is refused with one warning and leaves the current skin in place.
    EXPECT_FALSE(anim->SetSkin("silver"));
    EXPECT_EQ(anim->skin(), "gold");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(SkeletonAnimationTest, DrawsAPlaceholderInItsTint) {
    SkeletonAnimation* anim = Make();
    // The 2 x 3 box doubles to 4 x 6 and is centred on x but not on y: its left edge is 3 - 4 / 2
    // = 1 and its bottom is 4.
    anim->transform()->SetLocalPosition({3, 4, 0});
    anim->transform()->SetLocalScale({2, 2, 1});
    anim->SetColor({1, 0, 0, 0.5f});
    anim->SetSortingOrder(110);
    // This object and the next must add nothing to the list, one for being inactive and the other
    // for an alpha of 0, which leaves a single item to check.
    GameObject::Create("hidden")->AddComponent<SkeletonAnimation>()->SetSkeleton("test");
    GameObject::Find("hidden")->SetActive(false);
    GameObject::Create("clear")->AddComponent<SkeletonAnimation>()->SetSkeleton("test");
    GameObject::Find("clear")->GetComponent<SkeletonAnimation>()->SetColor({1, 1, 1, 0});
    Step();
    const auto& items = engine->drawList().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, DrawKind::Skeleton);
    EXPECT_EQ(items[0].label, "test");
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(items[0].orderInLayer, 110);
    // 2 x 3 placeholder, doubled, standing on its origin.
    EXPECT_EQ(items[0].rect, (Rect{1, 4, 4, 6}));
}

TEST_F(SkeletonAnimationTest, MissingSkeletonLeavesItUnset) {
    // Opened before the first attempt, so the count at the end covers both failed calls.
    LogCapture log;
    auto* anim = GameObject::Create("x")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(anim->SetSkeleton("nothing_here"));
    EXPECT_FALSE(anim->valid());
    // Without a skeleton the state still exists and answers false, so a caller needn't check
    // valid() before asking it to play.
    EXPECT_FALSE(anim->state().SetAnimation(0, "idle", true));
    Step();
    EXPECT_TRUE(engine->drawList().empty());
    // Reported once, however often it is asked for.
    EXPECT_FALSE(anim->SetSkeleton("nothing_here"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
