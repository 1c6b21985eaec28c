// The sliding tab panel: slides on unscaled time, switches pages, turns back, and the pages' hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuTab.h"

namespace {

using zuSystem::zuTab;
using zuSystem::zuTabParts;
using State = zuTab::STATE;

// One list shared by all pages, so the order of hooks between two pages is kept as well as the
// order within one. It outlives the fixture, which is why SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A page that records its hooks as "<id>:<hook>".
class RecordingPage : public zuTabParts {
public:
    // The comma operator makes the hook record itself before the base hook runs, so the list holds
    // the order in which the hooks were entered.
    void OnShow() override { Record("OnShow"), zuTabParts::OnShow(); }
    void OnShowing() override { Record("OnShowing"), zuTabParts::OnShowing(); }
    void OnHide() override { Record("OnHide"), zuTabParts::OnHide(); }
    void OnHiding() override { Record("OnHiding"), zuTabParts::OnHiding(); }

private:
    // The id is read when the hook runs, so the entries can be told apart only after the tab has
    // numbered its pages.
    void Record(const char* hook) { Calls().push_back(std::to_string(id()) + ":" + hook); }
};

// Stands for a scroll view: only its enabled flag matters to a page.
class FakeScroll : public engine::Behaviour {};

// Builds a tab with three recording pages and leaves it started, hidden and with an empty hook
// list, so each test sees only the hooks it causes itself.
class zuTabTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Calls().clear();
        engine::GameObject* root = engine::GameObject::Create("Tab");
        // Kept inactive until positions, times and pages are all set, so that the tab finds them
        // in place when it starts.
        root->SetActive(false);
        tab = root->AddComponent<zuTab>();
        // Both positions share x = 5, and y runs from -600 to 400. The tests pass those two y
        // values to Ease as the ends of the slide.
        tab->m_showPos = {5, 400};
        tab->m_hidePos = {5, -600};
        tab->m_showTime = 0.5f;
        tab->m_hideTime = 0.5f;
        panel = root->AddComponent<engine::RectTransform>();
        tab->m_rtfTabMain = panel;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Page" + std::to_string(i));
            go->transform()->SetParent(root->transform(), false);
            go->AddComponent<engine::Canvas>();
            go->AddComponent<engine::CanvasRaycaster>();
            auto* page = go->AddComponent<RecordingPage>();
            page->m_scrollRect = go->AddComponent<FakeScroll>();
            pages.push_back(page);
            tab->m_tabParts.push_back(page);
        }
        root->SetActive(true);
        // One frame of zero length lets the tab start without moving any slide forward. Hooks
        // recorded up to here belong to the start and are dropped.
        Step(1, 0);
        Calls().clear();
    }
    float y() const { return panel->anchoredPosition().y; }
    // Draws, takes taps, scrolls.
    std::vector<bool> Looks(int i) const {
        return {pages[i]->canvasMain()->enabled(), pages[i]->raycasterMain()->enabled(),
                pages[i]->m_scrollRect->enabled()};
    }

    zuTab* tab = nullptr;
    engine::RectTransform* panel = nullptr;
    std::vector<zuTabParts*> pages;
};

TEST_F(zuTabTest, NumbersPagesAndStartsHiddenAtZeroWithEveryPageOff) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i]->id(), i);
        EXPECT_EQ(Looks(i), (std::vector<bool>{false, false, false}));
    }
    EXPECT_EQ(tab->state(), State::HIDE);
    EXPECT_EQ(tab->selectedID(), -1);
    // The panel is still where it was created, not at m_hidePos (5, -600): the HIDE state does not
    // mean that a slide has placed the panel.
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{0, 0}));
}

// The slide runs on unscaled time along easeOutQuart on y only, and the page is drawn but untappable
// until the frame the slide ends.
TEST_F(zuTabTest, SlidesInOnUnscaledTimeAndShowsThePageWhenTheSlideEnds) {
    // With a time scale of 0, scaled time stands still, so a slide driven by it would never leave
    // its start.
    engine::Time::SetTimeScale(0);
    tab->OnSelect(pages[1]);
    EXPECT_EQ(tab->state(), State::SHOWING);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:OnShowing"}));
    EXPECT_EQ(Looks(1), (std::vector<bool>{true, false, false}));
    // 0.1 s of the 0.5 s slide is a progress of 0.2, the value given to Ease below.
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 5);  // x stays at the start's
    EXPECT_FLOAT_EQ(y(),
                    zuSystem::zuEaseUtility::Ease(-600.0f, 400.0f, 0.2f, zuSystem::EaseType::easeOutQuart));
    // Three more frames make 0.4 s, still short of the end. The single step after the checks
    // reaches 0.5 s.
    Step(3, 0.1f);
    EXPECT_FALSE(tab->IsTabShowed(1));
    EXPECT_TRUE(tab->IsTabMoving(1));
    Step(1, 0.1f);
    EXPECT_TRUE(tab->IsTabShowed(1));
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{5, 400}));
    EXPECT_EQ(Looks(1), (std::vector<bool>{true, true, true}));
    // OnShowing is expected twice: once from OnSelect, as checked above, and once more in the
    // frames after it, before OnShow. A page's hook must therefore bear being run again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1:OnShowing", "1:OnShowing", "1:OnShow"}));
}

TEST_F(zuTabTest, OtherPageWhileShownSwitchesAtOnceAndTheShownPageHidesThePanel) {
    tab->OnSelect(pages[0]);
    // Forty frames of the default length must cover the 0.5 s slide, or the next OnSelect would
    // meet a tab that is still moving.
    Step(40);
    Calls().clear();
    tab->OnSelect(pages[2]);
    EXPECT_EQ(tab->state(), State::SHOW);
    EXPECT_EQ(tab->selectedID(), 2);
    EXPECT_EQ(tab->prevSelectedID(), 0);
    // No frame passes between OnSelect and this check. The old page is hidden first, then the new
    // one gets both of its hooks, and the panel stays where it is.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"0:OnHide", "2:OnShowing", "2:OnShow"}));
    EXPECT_EQ(Looks(0), (std::vector<bool>{false, false, false}));

    Calls().clear();
    tab->OnSelect(pages[2]);
    EXPECT_TRUE(tab->IsTabHiding());
    EXPECT_EQ(Looks(2), (std::vector<bool>{true, false, false}));
    // The same page again while it slides out does nothing.
    tab->OnSelect(pages[2]);
    EXPECT_TRUE(tab->IsTabHiding());
    Step(40);
    EXPECT_EQ(tab->state(), State::HIDE);
    // At the end of hiding, the selection moves into prevSelectedID and -1 takes its place, so 2
    // and -1 here.
    EXPECT_EQ(tab->selectedID(), -1);
    EXPECT_EQ(tab->prevSelectedID(), 2);
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{5, -600}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"2:OnHiding", "2:OnHiding", "2:OnHide"}));
}

TEST_F(zuTabTest, AnotherPageWhileSlidingOutBringsThePanelBackFromTheHiddenPosition) {
    tab->OnSelect(pages[0]);
    Step(40);
    tab->OnSelect(pages[0]);
    // Long enough to move the panel off its shown position but shorter than the 0.5 s hide time;
    // the assertion after it guards that.
    Step(10);
    ASSERT_TRUE(tab->IsTabHiding());
    tab->OnSelect(pages[1]);
    EXPECT_EQ(tab->state(), State::SHOWING);
    EXPECT_EQ(tab->selectedID(), 1);
    // 0.05 s of 0.5 s is a progress of 0.1. The expected y starts from -600 although the panel had
    // not got that far down, so the slide in begins afresh at m_hidePos.
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(y(),
                    zuSystem::zuEaseUtility::Ease(-600.0f, 400.0f, 0.1f, zuSystem::EaseType::easeOutQuart));
    Step(30);
    EXPECT_TRUE(tab->IsTabShowed(1));
}

TEST_F(zuTabTest, AnotherPageWhileSlidingInSwapsThePageWithoutRestartingTheSlide) {
    tab->OnSelect(pages[0]);
    Step(3, 0.1f);
    const float before = y();
    Calls().clear();
    tab->OnSelect(pages[2]);
    // Page 0 gets OnHide without ever having had OnShow, so a page must not rely on the two being
    // paired. Page 2 has no OnShow yet because the slide is still running.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"0:OnHide", "2:OnShowing"}));
    EXPECT_EQ(tab->selectedID(), 2);
    EXPECT_EQ(tab->prevSelectedID(), 0);
    EXPECT_FLOAT_EQ(y(), before);
    // 0.3 s before the swap and 0.2 s after it make the full 0.5 s. A restarted slide would be at
    // 0.2 s and the page not yet shown.
    Step(2, 0.1f);
    EXPECT_TRUE(tab->IsTabShowed(2));
}

TEST_F(zuTabTest, ImmediateHidingEndsNextFrameAndDoesNothingWhenHidden) {
    tab->OnImmediateHiding(0);
    EXPECT_EQ(tab->state(), State::HIDE);
    EXPECT_TRUE(Calls().empty());

    tab->OnSelect(pages[1]);
    Step(40);
    // The state passes through hiding even here, and the next frame finishes it without waiting
    // for the 0.5 s of m_hideTime.
    tab->OnImmediateHiding(1);
    EXPECT_TRUE(tab->IsTabHiding());
    Step(1);
    EXPECT_EQ(tab->state(), State::HIDE);
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{5, -600}));
}

// Slide times of 0 finish at the next frame, never dividing by zero.
TEST_F(zuTabTest, SlideTimeOfZeroEndsAtTheNextFrame) {
    // Set after the tab has started, so the time has to be read when a slide runs and not kept
    // from the start.
    tab->m_showTime = 0;
    tab->OnSelect(pages[0]);
    Step(1);
    EXPECT_TRUE(tab->IsTabShowed(0));
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{5, 400}));
}

}  // namespace
