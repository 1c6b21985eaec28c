/*
 * Checks how linear groups, grids, fitting groups and wrapping labels turn their settings into
 * rectangles, and when the layout pass runs at all. Tests set up a tree, call Step to let the pass
 * run, and compare the rects it wrote. Since y goes up, a column starts at the group's top edge
 * and later children have smaller y values. The pass is skipped while its inputs are unchanged,
 * which one test detects by planting a false rect and looking whether it survives.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {
// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// Rect; failed comparisons then print coordinates.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace engine

namespace {

using engine::LinearLayoutGroup;
using engine::Rect;
using engine::Vector2;

// A group of 400 x 300 at the canvas's lower left corner, with children of the given sizes.
class LayoutGroupTest : public UiFixture {
protected:
    // Makes a new canvas on each call. Centre (200, 150) and size 400 x 300 put the group's corner
    // at the origin, so the expected rects can be read as positions inside the group. Children
    // keep the order of the list, and their shared position is left for the layout to replace.
    engine::GameObject* Group(std::initializer_list<Vector2> sizes) {
        engine::Canvas* canvas = MakeCanvas("canvas");
        engine::GameObject* group = Element("group", canvas->gameObject(), {200, 150}, {400, 300});
        int i = 0;
        for (Vector2 size : sizes) Element("child" + std::to_string(i++), group, {0, 0}, size);
        return group;
    }
    // Counts children by hierarchy index, including inactive ones.
    static Rect RectOf(engine::GameObject* group, int child) {
        return group->transform()
            ->GetChild(child)
            ->gameObject()
            ->GetComponent<engine::RectTransform>()
            ->rect();
    }
};

TEST_F(LayoutGroupTest, LinearGroupsPlaceChildrenInOrder) {
    struct Case {
        const char* name;
        LinearLayoutGroup::Axis axis;
        // Fractions of the free space: x from left 0 to right 1, y from bottom 0 to top 1.
        Vector2 alignment;
        bool stretch;
        Rect first, second;
    };
    using Axis = LinearLayoutGroup::Axis;
    // Padding left 10, right 20, top 30, bottom 40; spacing 5; children 100 x 50 and 60 x 20.
    const Case cases[] = {
        {"column, centred", Axis::Vertical, {0.5f, 1}, false, {145, 220, 100, 50}, {165, 195, 60, 20}},
        {"column, left", Axis::Vertical, {0, 1}, false, {10, 220, 100, 50}, {10, 195, 60, 20}},
        {"column, stretched", Axis::Vertical, {0.5f, 1}, true, {10, 220, 370, 50}, {10, 195, 370, 20}},
        {"column, bottom", Axis::Vertical, {0.5f, 0}, false, {145, 65, 100, 50}, {165, 40, 60, 20}},
        {"row, middle", Axis::Horizontal, {0, 0.5f}, false, {10, 130, 100, 50}, {115, 145, 60, 20}},
        {"row, centred", Axis::Horizontal, {0.5f, 1}, false, {112.5f, 220, 100, 50}, {217.5f, 250, 60, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Group({{100, 50}, {60, 20}});
        auto* group = go->AddComponent<LinearLayoutGroup>();
        group->SetAxis(c.axis);
        group->SetPadding({10, 20, 30, 40});
        group->SetSpacing(5);
        group->SetChildAlignment(c.alignment);
        group->SetStretchChildren(c.stretch);
        Step();
        EXPECT_EQ(RectOf(go, 0), c.first);
        EXPECT_EQ(RectOf(go, 1), c.second);
        // Destroys the whole canvas, not just the group, because the next case builds its own.
        engine::Destroy(go->transform()->root()->gameObject());
        Step();
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceAndALayoutElementStretchesOnlyItself) {
    engine::GameObject* go = Group({{100, 50}, {60, 20}, {80, 30}});
    auto* group = go->AddComponent<LinearLayoutGroup>();
    group->SetChildAlignment({0, 1});
    // Were the hidden child still given room, the next one would start 50 lower. It begins at the
    // very top instead: 300 - 20 = 280.
    go->transform()->GetChild(0)->gameObject()->SetActive(false);
    // The group itself does not stretch, so only this child takes the full 400 width while its
    // sibling keeps 60. Its height of 30 is untouched, giving y = 280 - 30 = 250.
    go->transform()->GetChild(2)->gameObject()->AddComponent<engine::LayoutElement>();
    Step();
    EXPECT_EQ(RectOf(go, 1), (Rect{0, 280, 60, 20}));
    EXPECT_EQ(RectOf(go, 2), (Rect{0, 250, 400, 30}));
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromTheTopLeft) {
    engine::GameObject* go = Group({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto* grid = go->AddComponent<engine::GridLayoutGroup>();
    grid->SetColumns(2);
    // Replaces the children's own 1 x 1 size. Columns start at 5 and 5 + 100 + 10 = 115; rows at
    // 300 - 5 - 80 = 215, and then 100 lower each time.
    grid->SetCellSize({100, 80});
    grid->SetSpacing({10, 20});
    grid->SetChildAlignment({0, 1});
    grid->SetPadding(engine::Padding::All(5));
    Step();
    EXPECT_EQ(RectOf(go, 0), (Rect{5, 215, 100, 80}));
    EXPECT_EQ(RectOf(go, 1), (Rect{115, 215, 100, 80}));
    EXPECT_EQ(RectOf(go, 2), (Rect{5, 115, 100, 80}));
    EXPECT_EQ(RectOf(go, 4), (Rect{5, 15, 100, 80}));
    // Five children in two columns need three rows, the last half empty: 5 + 100 + 10 + 100 + 5 =
    // 220 wide and 5 + 3 * 80 + 2 * 20 + 5 = 290 high.
    EXPECT_EQ(grid->PreferredSize(), (Vector2{220, 290}));
}

TEST_F(LayoutGroupTest, AFittingGroupSizesItselfToNestedFittingGroups) {
    engine::GameObject* go = Group({});
    auto* column = go->AddComponent<LinearLayoutGroup>();
    // Fits the height only. The row below fits both axes and starts at zero size, so its content
    // must be measured before the column can place it or size itself, all within one step.
    column->SetFitContent(false, true);
    column->SetSpacing(10);
    column->SetPadding(engine::Padding::All(4));
    engine::GameObject* row = Element("row", go, {0, 0}, {0, 0});
    auto* rowGroup = row->AddComponent<LinearLayoutGroup>();
    rowGroup->SetAxis(LinearLayoutGroup::Axis::Horizontal);
    rowGroup->SetFitContent(true, true);
    Element("a", row, {0, 0}, {50, 70});
    Element("b", row, {0, 0}, {30, 20});
    Element("below", go, {0, 0}, {40, 40});
    Step();
    EXPECT_EQ(RectOf(go, 0).height, 70) << "the row fits its tallest child";
    // Widths add up along the row, 50 + 30, while the height is the larger of 70 and 20.
    EXPECT_EQ(RectOf(go, 0).width, 80);
    // The fitted height is written back to sizeDelta, so it replaces the 300 the group was made
    // with.
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta().y, 4 + 70 + 10 + 40 + 4);
}

// The layout pass runs only when something it reads changed: a rect set by hand in between stays
// until then.
TEST_F(LayoutGroupTest, TheLayoutDoesNoWorkWhileNothingItReadsChanged) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* panel = Element("panel", canvas->gameObject(), {200, 150}, {100, 100});
    auto* rt = panel->GetComponent<engine::RectTransform>();
    Step();
    const Rect laidOut = rt->rect();
    // A rect no layout here would produce; finding it unchanged after a step means that no pass
    // ran.
    const Rect marker{1, 2, 3, 4};
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"anchored position",
         [&] {
             rt->SetAnchoredPosition({210, 150});
         }},
        {"local scale",
         [&] {
             panel->transform()->SetLocalScale({2, 2, 1});
         }},
        {"deactivated and back",
         [&] {
             // The final state equals the first, yet toggling must still cause a pass.
             panel->SetActive(false);
             panel->SetActive(true);
         }},
        {"a child added",
         [&] {
             Element("child", panel, {0, 0}, {10, 10});
         }},
        {"a group added", [&] { panel->AddComponent<LinearLayoutGroup>(); }},
    };
    // Writes the result directly without marking the layout as changed, so the marker stays until
    // some other change triggers a pass.
    rt->SetLaidOut(marker, marker);
    Step(3);
    EXPECT_EQ(rt->rect(), marker) << "no pass";
    rt->SetAnchoredPosition({200, 150});
    Step();
    EXPECT_EQ(rt->rect(), marker) << "setting the value it has is no change";
    // One pixel is enough to trigger the pass, and the rect returns to its old place shifted by
    // exactly that pixel.
    rt->SetAnchoredPosition({201, 150});
    Step();
    EXPECT_EQ(rt->rect(), (Rect{laidOut.x + 1, laidOut.y, laidOut.width, laidOut.height}));
    for (const Change& change : changes) {
        // The marker is planted again each time, since the previous change's pass has overwritten
        // it. The changes pile up on one panel, so only the fact of a pass is checked, not the
        // rect it gives.
        rt->SetLaidOut(marker, marker);
        change.apply();
        Step();
        EXPECT_NE(rt->rect(), marker) << change.name;
    }
    // World objects moving never cost the UI a pass.
    engine::GameObject* world = engine::GameObject::Create("world");
    // Lets anything the creation itself triggers finish before the marker is planted, so that only
    // the movement is tested.
    Step();
    rt->SetLaidOut(marker, marker);
    world->transform()->SetLocalScale({3, 3, 1});
    world->transform()->SetLocalPosition({1, 2, 0});
    Step();
    EXPECT_EQ(rt->rect(), marker);
}

TEST_F(LayoutGroupTest, AWrappingLabelBreaksAtItsRectanglesWidth) {
    engine::Canvas* canvas = MakeCanvas("canvas");
    engine::GameObject* go = Element("label", canvas->gameObject(), {375, 667}, {120, 200});
    engine::DestroyImmediate(go->GetComponent<engine::Image>());
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetFontSize(20);
    label->SetText("abcd abcd abcd");  // 44 px a word, estimated
    label->SetWrapping(true);
    // The breaking width comes from the laid-out rectangle, so turning wrapping on has no effect
    // until a step has run.
    EXPECT_EQ(label->lineCount(), 1) << "one line until laid out";
    Step();
    EXPECT_EQ(label->lineCount(), 2) << "two words fit in 120";
    // Each character counts 11 px, so two words and a space take 99. A third word would need 154,
    // more than 120, and moves to the second line; the text's width is that of its longest line.
    EXPECT_FLOAT_EQ(label->textSize().x, 44 + 11 + 44);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({60, 200});
    Step();
    EXPECT_EQ(label->lineCount(), 3);
    label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Top);
    // At 60 wide each word has its own line, so the block is 44 wide and three lines of 24 high.
    // Top alignment puts its lower edge at 200 - 72 = 128.
    EXPECT_EQ(label->PlaceIn({0, 0, 60, 200}), (Rect{0, 200 - 72, 44, 72}));
}

}  // namespace
