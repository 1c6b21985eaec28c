// The trail switch over the engine's sprite trail.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/fx/SpriteTrail.h"
#include "framework/zuTrailSpriteRenderer.h"

namespace {

using engine::GameObject;
using engine::SpriteTrail;
using zuSystem::zuTrailSpriteRenderer;

class zuTrailSpriteRendererTest : public EngineFixture {
protected:
    // A source object with its engine trail and the switch, set as the editor would.
    zuTrailSpriteRenderer* Make(int segments, float time) {
        source = GameObject::Create("Bullet");
        // Inactive until segments and time are set, so the switch starts with them in place.
        source->SetActive(false);
        trail = source->AddComponent<SpriteTrail>();
        auto* r = source->AddComponent<zuTrailSpriteRenderer>();
        r->m_trailSegments = segments;
        r->m_trailTime = time;
        source->SetActive(true);
        return r;
    }
    // Moves the source one unit per frame of 0.1 s. Each call starts again at x = 0, so a second
    // call first jumps back.
    void Move(int frames) {
        for (int i = 0; i < frames; ++i) {
            source->transform()->SetPosition({static_cast<float>(i), 0, 0});
            Step(1, 0.1f);
        }
    }

    GameObject* source = nullptr;
    SpriteTrail* trail = nullptr;
};

TEST_F(zuTrailSpriteRendererTest, FiveSegmentsOverHalfASecondShowAboutFiveCopies) {
    zuTrailSpriteRenderer* r = Make(5, 0.5f);
    Move(3);
    EXPECT_EQ(trail->segmentCount(), 0) << "off until switched on";
    r->SetEnabled(true, {1, 0, 0, 1});
    EXPECT_EQ(trail->color(), (engine::Color{1, 0, 0, 1}));
    // 0.5 s shared by 5 segments is one copy every 0.1 s, the length of a frame here. Twenty
    // frames last 2 s, four times the trail's time, so the count has settled; the bounds allow one
    // copy fewer.
    Move(20);
    EXPECT_GE(trail->segmentCount(), 4);
    EXPECT_LE(trail->segmentCount(), 5);
}

TEST_F(zuTrailSpriteRendererTest, NoSegmentsMeansNoTrail) {
    zuTrailSpriteRenderer* r = Make(0, 0.5f);
    r->SetEnabled(true);
    Move(10);
    EXPECT_EQ(trail->segmentCount(), 0);
}

TEST_F(zuTrailSpriteRendererTest, EnablingTheComponentAgainTurnsTheTrailOff) {
    zuTrailSpriteRenderer* r = Make(5, 0.5f);
    r->SetEnabled(true);
    Step();
    ASSERT_TRUE(trail->emitting());
    // The cast reaches the component's own enabled flag. Called on r directly, SetEnabled is the
    // trail switch, which takes a colour as well.
    static_cast<engine::Behaviour*>(r)->SetEnabled(false);
    static_cast<engine::Behaviour*>(r)->SetEnabled(true);
    EXPECT_FALSE(r->isTrailOn());
    EXPECT_FALSE(trail->emitting());
}

TEST_F(zuTrailSpriteRendererTest, WithoutAnEngineTrailTheComponentRemovesItself) {
    // Held by a Ref because the component is destroyed during the test: the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<zuTrailSpriteRenderer> r = GameObject::Create("Bare")->AddComponent<zuTrailSpriteRenderer>();
    // Capturing starts after the component is added, so the one error counted is logged in the
    // frames that follow.
    LogCapture logs;
    Step(2);
    EXPECT_FALSE(r);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 1);
}

}  // namespace
