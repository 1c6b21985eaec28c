#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/RectMask.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuScrollRect.h"

namespace {
using engine::GameObject;
using engine::Vector2;
using zuSystem::zuButton2;
using zuSystem::zuScrollRect;

// A 400 x 300 list view centred on the screen (x 175..575, y 517..817) over a 500-pixel column of
// five 100-pixel rows; each row's action button (180 x 80) sits on its left, the right half of a
// row is bare list. Row i's button is centred at (275, 767 - 100 i) before any scrolling.
class zuScrollRectTest : public WidgetFixture {
protected:
    static constexpr int kRows = 5;

    void SetUp() override { SetUpWith(true); }
    void SetUpWith(bool autoCollect) {
        WidgetFixture::SetUp();
        buttons.clear();
        clicks.assign(kRows, 0);
        GameObject* viewGo = Element("list", canvas->gameObject(), {375, 667}, {400, 300});
        viewGo->AddComponent<engine::RectMask>();
        view = viewGo->AddComponent<zuScrollRect>();
        view->m_autoCollectButtons = autoCollect;
        GameObject* contentGo = GameObject::Create("content");
        contentGo->transform()->SetParent(viewGo->transform(), false);
        content = contentGo->AddComponent<engine::RectTransform>();
        content->SetAnchors({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, 100 * kRows});
        view->content = content;
        for (int i = 0; i < kRows; ++i) {
            GameObject* rowGo = GameObject::Create("row");
            rowGo->transform()->SetParent(contentGo->transform(), false);
            auto* rt = rowGo->AddComponent<engine::RectTransform>();
            rt->SetAnchors({0, 0});
            rt->SetAnchoredPosition({200, 100.0f * kRows - 50 - 100.0f * i});
            rt->SetSizeDelta({400, 100});
            auto* row = rowGo->AddComponent<zuSystem::zuIntBarItem>();
            row->SetKey(i);
            GameObject* buttonGo = Element("button", rowGo, {100, 50}, {180, 80});
            auto* button = buttonGo->AddComponent<zuButton2>();
            button->m_OnClick.AddListener([this, i] { ++clicks[static_cast<std::size_t>(i)]; });
            row->m_buttons = {button};
            buttons.push_back(button);
        }
        // The view lists its rows when it starts, at its first frame.
        Step(1, kFrame);
    }
    static Vector2 ButtonCentre(int row) { return {275, 767.0f - 100 * row}; }
    // Press at `from`, one move a frame in 10-pixel steps to `to`, release there, then let the
    // buttons finish their animations.
    void Drag(Vector2 from, Vector2 to) {
        input().PointerDown(from);
        Step(1, kFrame);
        const Vector2 d = to - from;
        const int steps = static_cast<int>(d.Magnitude() / 10 + 0.5f);
        for (int s = 1; s <= steps; ++s) {
            input().PointerMove(from + d * (static_cast<float>(s) / static_cast<float>(steps)));
            Step(1, kFrame);
        }
        input().PointerUp(to);
        Step(1, kFrame);
    }
    std::vector<int> Clicks() const { return {clicks.begin(), clicks.end()}; }

    zuScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<zuButton2*> buttons;
    std::vector<int> clicks = std::vector<int>(kRows);
};

TEST_F(zuScrollRectTest, ATapOnARowClicksItAndRowsAtStartListTheirActionButton) {
    input().Tap(ButtonCentre(1));
    Run(0.3f);
    EXPECT_EQ(Clicks(), (std::vector<int>{0, 1, 0, 0, 0}));
    ASSERT_EQ(view->buttons().size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(view->buttons()[3].get(), buttons[3]);
}

TEST_F(zuScrollRectTest, ADragScrollsTheContentAndForwardsTheTapToTheRowItStartedOn) {
    view->inertia = false;
    Drag(ButtonCentre(1), ButtonCentre(1) + Vector2{0, 60});
    // The content follows the finger from where the drag began, one threshold past the press.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50);
    Run(0.3f);
    EXPECT_EQ(Clicks(), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(zuScrollRectTest, OnlyAPressedButtonUnderTheFingerAtTheEndClicksWithinItsLimit) {
    struct Case {
        const char* what;
        Vector2 from, to;
        float limit;
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"ends on its own button, no limit",
         ButtonCentre(2),
         ButtonCentre(2) + Vector2{0, 40},
         -1,
         {0, 0, 1, 0, 0}},
        {"ends on its own button, beyond its limit",
         ButtonCentre(2),
         ButtonCentre(2) + Vector2{0, 40},
         20,
         {0, 0, 0, 0, 0}},
        // The list is at its top, so it does not follow: the finger ends on the next row.
        {"ends on another button", ButtonCentre(0), ButtonCentre(1), -1, {0, 0, 0, 0, 0}},
        {"ends on bare list", ButtonCentre(1), {525, 640}, -1, {0, 0, 0, 0, 0}},
        {"began between rows", {475, 667}, ButtonCentre(1) + Vector2{0, 30}, -1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (zuButton2* b : buttons) b->m_ignoreClickLength = c.limit;
        content->SetAnchoredPosition({});
        clicks.assign(kRows, 0);
        view->inertia = false;
        Drag(c.from, c.to);
        Run(0.3f);
        EXPECT_EQ(Clicks(), c.clicks);
        // Whatever the gesture did, the next tap on a row clicks that row only.
        clicks.assign(kRows, 0);
        input().Tap({275, ButtonCentre(1).y + content->anchoredPosition().y});
        Run(0.3f);
        EXPECT_EQ(Clicks(), (std::vector<int>{0, 1, 0, 0, 0}));
    }
}

TEST_F(zuScrollRectTest, WithoutAutoCollectOnlyAddedButtonsTakePart) {
    struct Case {
        bool autoCollect;
        bool added;
        int clicks;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{false, true, 1}}) {
        // A fresh list per case: the listing is made at start.
        TearDown();
        SetUpWith(c.autoCollect);
        view->inertia = false;
        if (c.added) view->AddButton(buttons[1]);
        Drag(ButtonCentre(1), ButtonCentre(1) + Vector2{0, 40});
        Run(0.3f);
        EXPECT_EQ(clicks[1], c.clicks) << "auto-collect " << c.autoCollect << ", added " << c.added;
    }
}

TEST_F(zuScrollRectTest, ButtonListingAddsRepeatsAndRemovesTheFirstOnly) {
    view->ClearButton();
    view->AddButton(buttons[0]);
    view->AddButton(buttons[1]);
    view->AddButton(buttons[0]);
    view->RemoveButton(buttons[0]);
    ASSERT_EQ(view->buttons().size(), 2u);
    EXPECT_EQ(view->buttons()[0].get(), buttons[1]);
    EXPECT_EQ(view->buttons()[1].get(), buttons[0]);
    view->ClearButton();
    EXPECT_TRUE(view->buttons().empty());
}

}  // namespace
