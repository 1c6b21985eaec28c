// The sliding panel and the widget builder.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuMenuBase.h"
#include "framework/zuMenuBuilder.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using zuSystem::zuMenuBase;

// Holds one panel whose open position is (40, 300). The object stays inactive until the rectangle
// is placed, because the panel takes its positions from there when it is activated; placing it
// later would give other end points.
class zuMenuBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Panel");
        go->SetActive(false);
        rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({40, 300});
        panel = go->AddComponent<zuMenuBase>();
        go->SetActive(true);
        Step(1, kDt);
    }
    Vector2 pos() const { return rect->anchoredPosition(); }

    static constexpr float kDt = 0.1f;
    engine::RectTransform* rect = nullptr;
    zuMenuBase* panel = nullptr;
};

TEST_F(zuMenuBaseTest, OpenAndClosedPositionsComeFromCreation) {
    EXPECT_EQ(panel->openPos(), (Vector2{40, 300}));
    // Closed keeps x and sets y to 0, so the slide is purely vertical.
    EXPECT_EQ(panel->closePos(), (Vector2{40, 0}));
}

TEST_F(zuMenuBaseTest, QuickOpenLandsInTheSameFrame) {
    // Moved to the closed position first, so that the jump to the open one can be seen.
    rect->SetAnchoredPosition({40, 0});
    panel->OnOpen(true);
    EXPECT_EQ(pos(), (Vector2{40, 300}));
    EXPECT_FALSE(panel->IsBusy());
}

TEST_F(zuMenuBaseTest, OpeningSlideFollowsTheCurveAndEnds) {
    panel->OnOpen(false);
    EXPECT_TRUE(panel->IsOpening());
    // The start is read and not assumed to be 0, since opening may begin part of the way along the
    // curve.
    const float startElapsed = panel->elaspedTime();
    Step(1, kDt);
    // The slide advances the elapsed time before it places the panel, so the first frame already
    // shows one step of progress.
    const float t = (startElapsed + kDt) / panel->inTime;
    EXPECT_NEAR(pos().y, zuSystem::zuEaseUtility::Ease(0.0f, 300.0f, t, zuSystem::EaseType::easeOutQuart),
                1e-3);
    // Seven frames make 0.7 s in all, enough to finish the slide. It then sets the exact end
    // position and returns the elapsed time to 0.
    Step(6, kDt);
    EXPECT_EQ(pos(), (Vector2{40, 300}));
    EXPECT_FALSE(panel->IsOpening());
    EXPECT_EQ(panel->elaspedTime(), 0);
}

TEST_F(zuMenuBaseTest, ClosingSlideEndsByDeactivatingThePanel) {
    panel->OnClose(false);
    EXPECT_TRUE(panel->IsClosing());
    Step(7, kDt);
    EXPECT_EQ(pos(), (Vector2{40, 0}));
    EXPECT_FALSE(panel->IsClosing());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The finished slide has switched the panel off, so a further close must not start one.
    panel->OnClose(false);
    EXPECT_FALSE(panel->IsClosing()) << "an inactive panel does not slide";
}

TEST_F(zuMenuBaseTest, ASlideStartedHalfWayGoesOnFromTheElapsedTime) {
    panel->OnOpen(false);
    Step(2, kDt);
    const float reached = panel->elaspedTime();
    ASSERT_GT(reached, 0);
    panel->OnClose(false);
    EXPECT_FALSE(panel->IsOpening());
    // The margin only absorbs rounding; a reset to 0 would fall far below it.
    EXPECT_GT(panel->elaspedTime(), reached - 1e-6f) << "not reset";
}

TEST_F(zuMenuBaseTest, CalcProgressIsBounded) {
    // Half of the 300 travelled, so the elapsed time must lie strictly between the two ends.
    rect->SetAnchoredPosition({40, 150});
    panel->CalcProgress(true);
    EXPECT_GT(panel->elaspedTime(), 0);
    EXPECT_LT(panel->elaspedTime(), panel->inTime);
    // No point of the curve reaches 900, so the search for the matching time has to stop at
    // inTime.
    rect->SetAnchoredPosition({40, 900});
    panel->CalcProgress(true);
    EXPECT_EQ(panel->elaspedTime(), panel->inTime) << "beyond the end: stops at the curve's end";
    // The search advances by the frame time. At time scale 0 that is zero, and a loop without a
    // guard would never end.
    engine::Time::SetTimeScale(0);
    Step(1, kDt);
    panel->CalcProgress(true);
    EXPECT_EQ(panel->elaspedTime(), 0) << "a zero frame time never steps";
}

class zuMenuBuilderTest : public EngineFixture {};

TEST_F(zuMenuBuilderTest, MakesEachWidgetUnderItselfAndDestroysThemWithIt) {
    engine::Resources::RegisterTemplate("Widget", [](GameObject& root) {
        root.transform()->SetLocalPosition({1, 2, 0});
    });
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* go = GameObject::Create("Builder");
    go->SetActive(false);
    // Added while inactive, because the copies are made from widgetList on activation.
    auto* builder = go->AddComponent<zuSystem::zuMenuBuilder>();
    auto widget = engine::Resources::Load<engine::ObjectTemplate>("Widget");
    // The null entry in the middle is skipped, and the one after it still gets its copy, hence two
    // instances.
    builder->widgetList = {widget, nullptr, widget};
    go->SetActive(true);
    ASSERT_EQ(builder->instanceList().size(), 2u);
    // A Ref turns false once its object is destroyed, so it can be tested after the step below.
    engine::Ref<GameObject> copy = builder->instanceList()[0];
    EXPECT_EQ(copy->transform()->parent(), go->transform());
    EXPECT_EQ(copy->transform()->localPosition(), (engine::Vector3{1, 2, 0}));
    // A copy moved away still goes with the builder.
    builder->instanceList()[1]->transform()->SetParent(elsewhere->transform());
    engine::Ref<GameObject> moved = builder->instanceList()[1];
    engine::Destroy(go);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(moved);
}

}  // namespace
