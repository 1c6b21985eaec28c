/*
 * Checks how a scroll view moves its content under drags, flicks and the mouse wheel, reading the
 * result from the content's anchored position. MakeView builds the canvas, view and content and
 * must come before Drag or a check, since it fills the two pointers they rely on. Input goes to
 * the engine's pointer input, and a stepped frame follows before a result is read. The table tests
 * set the engine up afresh after each case, so no scroll offset carries over to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// A 400 x 300 view centred on the screen over a content anchored at its top left.
class ScrollRectTest : public UiFixture {
protected:
    static constexpr float kFrame = 0.01f;

    // With anchor and pivot both at its top left, the content rests at (0, 0); moving through a
    // list raises y and moving along a strip lowers x. The range is the content size less the
    // view's, so a height of 800 in a view of 300 lets y run from 0 to 500.
    void MakeView(Vector2 contentSize, bool horizontal, bool vertical, float viewScale = 1) {
        engine::Canvas* canvas = MakeCanvas("canvas");
        GameObject* viewGo = Element("view", canvas->gameObject(), {375, 667}, {400, 300});
        viewGo->transform()->SetLocalScale({viewScale, viewScale, 1});
        view = viewGo->AddComponent<engine::ScrollRect>();
        view->horizontal = horizontal;
        view->vertical = vertical;
        GameObject* contentGo = GameObject::Create("content");
        contentGo->transform()->SetParent(viewGo->transform(), false);
        content = contentGo->AddComponent<engine::RectTransform>();
        content->SetAnchors({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        view->content = content;
        Step(1, kFrame);
    }
    // One move a frame in 10-pixel steps.
    void Drag(Vector2 from, Vector2 to) {
        auto& input = engine->pointerInput();
        input.PointerDown(from);
        Step(1, kFrame);
        const Vector2 d = to - from;
        // Rounded to the nearest count, so 110 pixels give 11 moves. Under 5 pixels the count is 0
        // and the loop, with its division by the count, is skipped.
        const int steps = static_cast<int>(d.Magnitude() / 10 + 0.5f);
        for (int s = 1; s <= steps; ++s) {
            // Worked out from the start each time, so rounding errors do not add up and the last
            // move arrives at the release point.
            input.PointerMove(from + d * (static_cast<float>(s) / static_cast<float>(steps)));
            Step(1, kFrame);
        }
        input.PointerUp(to);
        Step(1, kFrame);
    }

    // Null until MakeView runs; after a new SetUp it must run again before either is used.
    engine::ScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentOnItsAxesWithinTheRange) {
    struct Case {
        const char* what;
        Vector2 contentSize;
        bool horizontal, vertical;
        float viewScale;
        // In screen pixels, while the expected position is in content units: at half scale, 60
        // pixels less the threshold of 10 leave 50, which are 100 units.
        Vector2 drag;
        Vector2 expected;
    };
    // The content follows from where the drag began, 10 pixels (the threshold) past the press.
    const Case cases[] = {
        {"up, within the range", {400, 800}, false, true, 1, {0, 110}, {0, 100}},
        {"up, past the end", {400, 800}, false, true, 1, {0, 700}, {0, 500}},
        {"down, past the start", {400, 800}, false, true, 1, {0, -110}, {0, 0}},
        {"sideways on a vertical list", {400, 800}, false, true, 1, {-110, 0}, {0, 0}},
        {"left on a wide strip", {1000, 300}, true, false, 1, {-110, 0}, {-100, 0}},
        {"a short list stays at its top", {400, 200}, false, true, 1, {0, 110}, {0, 0}},
        {"a half-scale view moves twice the pixels", {400, 800}, false, true, 0.5f, {0, 60}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeView(c.contentSize, c.horizontal, c.vertical, c.viewScale);
        // A glide after the release would add to the dragged distance and spoil the exact figures.
        view->inertia = false;
        // Pressed inside the view, however far the finger then goes.
        const Vector2 from{375 - std::clamp(c.drag.x / 2, -90.0f, 90.0f),
                           667 - std::clamp(c.drag.y / 2, -70.0f, 70.0f)};
        // The 700-pixel drag presses at y 667 - 70 = 597, above the view's lower edge at 517. The
        // clamp limits of 90 and 70 also fit the half-scale view, which reaches 100 by 75 from its
        // centre.
        Drag(from, from + c.drag);
        EXPECT_NEAR(content->anchoredPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(content->anchoredPosition().y, c.expected.y, 1e-3f);
        TearDown();
        // Needed after the last case too, because the test framework calls TearDown once more when
        // the body ends.
        UiFixture::SetUp();
    }
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowsDownAndStopsAtTheEndAndAPressStopsIt) {
    MakeView({400, 2000}, false, true);
    Drag({375, 560}, {375, 640});
    const float released = content->anchoredPosition().y;
    Step(10, kFrame);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released);
    Step(10, kFrame);
    // Compares the distance of the second ten frames with that of the first ten.
    EXPECT_LT(content->anchoredPosition().y - glided, glided - released) << "slowing down";
    Step(500, kFrame);
    // Exact on purpose: the glide has to come to a full stop, not fade for ever.
    EXPECT_EQ(view->velocity(), (Vector2{}));

    // Paused games still scroll: the glide is unscaled.
    engine::Time::SetTimeScale(0);
    Drag({375, 560}, {375, 640});
    const float before = content->anchoredPosition().y;
    Step(5, kFrame);
    EXPECT_GT(content->anchoredPosition().y, before);
    engine->pointerInput().PointerDown({375, 600});
    Step(1, kFrame);
    EXPECT_EQ(view->velocity(), (Vector2{}));
    engine->pointerInput().PointerUp({375, 600});
    Step(1, kFrame);
    // The checks above are EXPECTs, which do not leave the test, so the scale is restored even if
    // one fails.
    engine::Time::SetTimeScale(1);

    // A long flick stops at the end of the list.
    view->decelerationRate = 0.9f;
    // Five drags of 280 pixels, less the threshold, move the content 5 x 270 = 1350 by hand, short
    // of the 1700 range; the glides have to help it to the end.
    for (int i = 0; i < 5; ++i) Drag({375, 520}, {375, 800});
    Step(1000, kFrame);
    EXPECT_NEAR(content->anchoredPosition().y, 1700, 1e-3f);
}

// A wheel notch over the list, or over a row in it, moves the content by one row as the layout lays
// the rows out (spacing included), down for a notch towards the user; content of one block, such
// as a page of text, moves an eighth of the view a notch.
TEST_F(ScrollRectTest, AWheelNotchOverTheListScrollsItByOneRow) {
    struct Case {
        const char* what;
        enum { Rows, Grid, Block } content;
        // Expected travel for one notch, in content units.
        float row;
    };
    for (const Case c : {Case{"rows 100 high, 10 apart", Case::Rows, 110},
                         Case{"a grid of 80-pixel cells, 20 apart", Case::Grid, 100},
                         Case{"one block of text", Case::Block, 300 / 8.0f}}) {
        SCOPED_TRACE(c.what);
        MakeView({400, 0}, false, true);
        engine::GameObject* first = nullptr;
        if (c.content == Case::Rows) {
            content->gameObject()->AddComponent<engine::LinearLayoutGroup>()->SetSpacing(10);
        } else if (c.content == Case::Grid) {
            auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
            grid->SetCellSize({80, 80});
            grid->SetSpacing({20, 20});
        }
        for (int i = 0; i < (c.content == Case::Block ? 1 : 30); ++i) {
            GameObject* row = Element("row", content->gameObject(), {200, -50},
                                      {400, c.content == Case::Block ? 1000.0f : 100.0f});
            if (!first) first = row;
        }
        // Leaves a range of 1500 - 300 = 1200, far more than the largest travel checked, 3.5 x 110
        // = 385, so the end of the list does not cut a result short.
        content->SetSizeDelta({400, 1500});
        Step(1, kFrame);
        auto& input = engine->pointerInput();
        // The layout may place the first child anywhere across, so x is read from its rectangle
        // after the frame above; y 760 is 57 pixels below the view's top edge at 817.
        const Vector2 overFirstRow{first->GetComponent<engine::RectTransform>()->screenRect().x + 20, 760};
        input.Scroll(overFirstRow, {0, -1});
        Step(1, kFrame);
        EXPECT_NEAR(content->anchoredPosition().y, c.row, 1e-3f);
        input.Scroll({375, 667}, {0, -2.5f});
        Step(1, kFrame);
        EXPECT_NEAR(content->anchoredPosition().y, 3.5f * c.row, 1e-3f) << "a touchpad's fractions count";
        input.Scroll({375, 667}, {0, 10});
        Step(1, kFrame);
        EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "kept at the top";
        // The notch points down because at the top an upward one would be held at 0 anyway and
        // prove nothing. The view starts at x 175 and y 517, so this point misses it.
        input.Scroll({100, 100}, {0, -1});
        Step(1, kFrame);
        EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "the wheel outside the view scrolls nothing";
        TearDown();
        UiFixture::SetUp();
    }
}

}  // namespace
