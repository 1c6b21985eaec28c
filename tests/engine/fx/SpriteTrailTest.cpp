#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/SpriteTrail.h"

namespace engine {
namespace {

class SpriteTrailTest : public EngineFixture {
protected:
    SpriteTrail* Make(int segments, float time) {
        auto* t = GameObject::Create("bullet")->AddComponent<SpriteTrail>();
        t->SetSegments(segments);
        t->SetTrailTime(time);
        return t;
    }
};

struct SegmentCase {
    const char* name;
    int segments;
    float trailTime;
    int frames;
    int expected;
};

class SpriteTrailSegmentTest : public SpriteTrailTest, public ::testing::WithParamInterface<SegmentCase> {};

// One copy every trail time / segments of game time, each living the trail time: about `segments`
// copies show once the trail is under way; 0 segments or no trail time mean no trail.
TEST_P(SpriteTrailSegmentTest, CopiesShowing) {
    SpriteTrail* t = Make(GetParam().segments, GetParam().trailTime);
    t->SetEmitting(true);
    for (int i = 0; i < GetParam().frames; ++i) {
        t->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step(1, 0.1f);
    }
    EXPECT_NEAR(t->segmentCount(), GetParam().expected, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Trails, SpriteTrailSegmentTest,
                         ::testing::Values(SegmentCase{"FiveOverHalfASecond", 5, 0.5f, 30, 5},
                                           SegmentCase{"JustStarted", 5, 0.5f, 3, 3},
                                           SegmentCase{"TwoOverASecond", 2, 1.0f, 30, 2},
                                           SegmentCase{"ZeroSegments", 0, 0.5f, 30, 0},
                                           SegmentCase{"ZeroTime", 5, 0.0f, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTrailTest, CopiesStayBehindAndFade) {
    SpriteTrail* t = Make(5, 0.5f);
    t->SetSize({0.2f, 0.2f});
    t->SetEmitting(true, {0, 1, 0, 1});
    Step(1, 0.1f);  // a copy at the origin
    t->transform()->SetPosition({5, 0, 0});
    t->SetEmitting(false);
    Step(2, 0.1f);  // it is 0.2 s old and stays where it was made
    const auto& items = engine->drawList().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].rect.x + items[0].rect.width * 0.5f, 0, 1e-5f);
    EXPECT_NEAR(items[0].color.a, 1 + (SpriteTrail::kEndAlpha - 1) * 0.4f, 1e-4f);
    EXPECT_EQ(items[0].color.g, 1);
    Step(3, 0.1f);
    EXPECT_EQ(t->segmentCount(), 0);
}

// The copies only show: a run that draws nothing keeps none, and they come back with the drawing.
TEST_F(SpriteTrailTest, KeepsNoCopiesWhileNothingIsDrawn) {
    SpriteTrail* t = Make(5, 0.5f);
    t->SetEmitting(true);
    engine->SetDrawListWithoutRenderer(false);
    Step(10, 0.1f);
    EXPECT_EQ(t->segmentCount(), 0);
    engine->SetDrawListWithoutRenderer(true);
    Step(2, 0.1f);
    EXPECT_EQ(t->segmentCount(), 2);
}

TEST_F(SpriteTrailTest, StopsWhileTheGameIsPaused) {
    SpriteTrail* t = Make(5, 0.5f);
    t->SetEmitting(true);
    Step(2, 0.1f);
    Time::SetTimeScale(0);
    Step(20, 0.1f);
    EXPECT_EQ(t->segmentCount(), 2);
}

}  // namespace
}  // namespace engine
