/*
 * Tests small display widgets: a row of grade images, two widgets that fill an image and a row
 * that hands out its buttons. Except for the button row, elements are made switched off, given
 * their component and fields, and then switched on, so that set-up finds everything in place. The
 * checks read the images the widgets change as well as the widgets' own getters, which shows when
 * the two differ.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/zuGrade.h"
#include "framework/zuIconDatabase.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuProgress.h"
#include "framework/zuProgressBar.h"

namespace {
using engine::GameObject;
using engine::Image;

class zuBarAndProgressTest : public WidgetFixture {
protected:
    // An inactive element, so that its components are created when it is switched on.
    GameObject* Pending(const std::string& name) {
        GameObject* go = Element(name, canvas->gameObject(), {375, 667}, {100, 20});
        go->SetActive(false);
        return go;
    }
    // The progress bar looks for an image of this type, so it has to be set before the bar's
    // object is switched on.
    static void MakeFilled(GameObject* go) { go->GetComponent<Image>()->type = Image::Type::Filled; }
};

TEST_F(zuBarAndProgressTest, GradeShowsTheFirstImagesOnAndTheRestOff) {
    auto on = std::make_shared<engine::Sprite>("star_on", 8, 8);
    auto off = std::make_shared<engine::Sprite>("star_off", 8, 8);
    // The grade finds its sprites by name in this database. The lambda copies the shared pointers,
    // so the template can be built whenever it is first needed, and the tests can compare against
    // the same sprites.
    engine::Resources::RegisterTemplate("zuGlobalReferences", [=](GameObject& root) {
        root.AddComponent<zuSystem::zuIconDatabase>()->iconShopList = {on, off};
    });
    GameObject* go = Pending("grade");
    auto* grade = go->AddComponent<zuSystem::zuGrade>();
    grade->m_onIcon = "star_on";
    grade->m_offIcon = "star_off";
    grade->m_initialGrageNum = 2;
    std::vector<Image*> images;
    for (int i = 0; i < 5; ++i) {
        images.push_back(Element("star", go, {10.0f + 20 * i, 10}, {16, 16})->GetComponent<Image>());
        grade->m_gradeImages.emplace_back(images.back());
    }
    go->SetActive(true);
    Step(1, kFrame);
    // Writes one sign per image, left to right. An image showing neither sprite gives '?', so one
    // that was never set cannot pass for off.
    auto shown = [&] {
        std::string s;
        for (Image* image : images) s += image->sprite == on ? '+' : image->sprite == off ? '-' : '?';
        return s;
    };
    EXPECT_EQ(shown(), "++---") << "the initial grade, at start";
    struct Case {
        int grade;
        const char* shown;
    };
    // The grade is a count of lit images and needs no clamping by the caller: 3 lights the first
    // three of five, 7 lights all five and -1 lights none.
    for (const Case& c : {Case{0, "-----"}, Case{3, "+++--"}, Case{7, "+++++"}, Case{-1, "-----"}}) {
        grade->SetGrade(c.grade);
        EXPECT_EQ(shown(), c.shown) << "grade " << c.grade;
    }
}

TEST_F(zuBarAndProgressTest, AGradeWithoutImagesRemovesItself) {
    GameObject* go = Pending("grade");
    go->AddComponent<zuSystem::zuGrade>();
    go->SetActive(true);
    Step(1, kFrame);
    // Only the component goes. Its object survives and can still be asked for it.
    EXPECT_EQ(go->GetComponent<zuSystem::zuGrade>(), nullptr);
}

TEST_F(zuBarAndProgressTest, AProgressBarDrivesTheFirstFilledImageOfItsSubtree) {
    GameObject* go = Pending("bar");  // its own image is simple
    // The hidden child comes before the visible one, so a search that included inactive objects
    // would stop at it and fail the test.
    GameObject* hiddenChild = Element("hidden", go, {50, 10}, {100, 20});
    MakeFilled(hiddenChild);
    hiddenChild->SetActive(false);
    GameObject* child = Element("fill", go, {50, 10}, {100, 20});
    MakeFilled(child);
    auto* bar = go->AddComponent<zuSystem::zuProgressBar>();
    go->SetActive(true);
    ASSERT_EQ(bar->progressImage(), child->GetComponent<Image>()) << "inactive descendants are passed over";
    bar->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(child->GetComponent<Image>()->fillAmount(), 0.25f);
    // The bar's own object has an image too, but not a filled one, so it keeps the full amount.
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->fillAmount(), 1.0f);
    bar->SetFillClockwise(false);
    EXPECT_FALSE(child->GetComponent<Image>()->fillClockwise);

    // With no filled image in the subtree the setters do nothing and the getters give 0 and false.
    // The values set here, 0.5 and true, differ from those defaults, so a stored value would be
    // noticed.
    GameObject* plain = Pending("plain");
    auto* inert = plain->AddComponent<zuSystem::zuProgressBar>();
    plain->SetActive(true);
    inert->SetFillAmount(0.5f);
    inert->SetFillClockwise(true);
    EXPECT_EQ(inert->fillAmount(), 0);
    EXPECT_FALSE(inert->fillClockwise());
    EXPECT_FLOAT_EQ(plain->GetComponent<Image>()->fillAmount(), 1.0f);
}

TEST_F(zuBarAndProgressTest, ProgressFillsItsImageAndClearLeavesWhatItShows) {
    GameObject* go = Pending("progress");
    MakeFilled(go);
    auto* progress = go->AddComponent<zuSystem::zuProgress>();
    go->SetActive(true);
    progress->UpdateSequence(0.6f);
    EXPECT_FLOAT_EQ(progress->progress(), 0.6f);
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->fillAmount(), 0.6f);
    // Clear resets the stored progress without touching the image, so the two disagree afterwards:
    // 0 against 0.6.
    progress->Clear();
    EXPECT_EQ(progress->progress(), 0);
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->fillAmount(), 0.6f);
}

TEST_F(zuBarAndProgressTest, ARowReturnsItsOwnArraysAndItsKey) {
    GameObject* go = Element("row", canvas->gameObject(), {375, 667}, {400, 100});
    auto* row = go->AddComponent<zuSystem::zuIntBarItem>();
    int clicks = 0;
    row->m_buttons = {MakeButton("act", go, {50, 50}, clicks), MakeButton("details", go, {350, 50}, clicks)};
    row->SetKey(12);
    // The row is found through its interface, so code that holds only the object can reach the
    // buttons without knowing the concrete row type.
    zuSystem::zuIBar* bar = go->GetComponent<zuSystem::zuIBar>();
    ASSERT_NE(bar, nullptr);
    // Comparing addresses proves that the getter returns the member itself, so a change to
    // m_buttons is visible to holders of the interface.
    EXPECT_EQ(&bar->GetButtons(), &row->m_buttons) << "no copy";
    EXPECT_EQ(bar->GetButtons()[1]->name(), "details");
    EXPECT_EQ(row->key(), 12);
}

}  // namespace
