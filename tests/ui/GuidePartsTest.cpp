// The guide's pointer registry, icon and mask on a bare canvas: which pointer a type keeps, where
// the icon and the hole go, the mask's fade on game time, and which shown menus cover a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuMenuControllerBase.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"

namespace {
using engine::GameObject;
using zuGame::GameGuide;
using zuGame::GameGuideManager;
using zuGame::GameGuideMask;
using zuGame::GameGuidePointer;
using zuGame::GuidePointType;

// Builds the guide's parts by hand on one canvas, without booting the game, so a test decides
// which parts exist and when they become active. Pointer makes the registered targets, UiChild the
// plain rectangles that icon, mask and menus are put together from.
class GuidePartsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // The parent can be any object, which lets the tests nest: Home holds Icon, Icon holds Image,
    // Image holds Caption.
    GameObject* UiChild(const std::string& name, GameObject& parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent.transform(), false);
        go->AddComponent<engine::RectTransform>();
        return go;
    }
    // Gives a pointer that is already registered on return, unless its type is taken. With rect
    // false the rectangle is left out, for the case where the pointer removes itself.
    GameGuidePointer* Pointer(GuidePointType type, bool rect = true) {
        GameObject* go = GameObject::Create("Pointer");
        go->transform()->SetParent(canvas->transform(), false);
        // Inactive while it is put together, because activation at the end is what registers the
        // pointer, under the type it has at that moment. Added to an active object, it would start
        // before its type and places were set.
        go->SetActive(false);
        if (rect) go->AddComponent<engine::RectTransform>();
        auto* pointer = go->AddComponent<GameGuidePointer>();
        pointer->m_guideType = type;
        // The icon's position and the cut-out's differ in both coordinates, so a mix-up of the two
        // shows in the expectations.
        pointer->m_guidePos = {10, 90};
        pointer->m_guideEulerAngles = {0, 0, 180};
        pointer->m_guideCutoutPos = {4, -2};
        go->SetActive(true);
        return pointer;
    }

    GameObject* canvas = nullptr;
};

// Follows one type's entry through its life: empty, taken, contested, emptied by destruction,
// taken again, and emptied by an explicit call.
TEST_F(GuidePartsTest, ATypeKeepsItsFirstLivePointerAndTakesANewOneOnceThatIsGone) {
    constexpr GuidePointType kType = GuidePointType::CrewTabButton;
    // The registry is reached by static calls, not through an object of this test, so an empty
    // entry here also shows that nothing is left over from an earlier test.
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), nullptr);
    GameGuidePointer* first = Pointer(kType);
    GameGuidePointer* second = Pointer(kType);
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), first);

    // The ignored second one's end leaves the first registered.
    engine::Destroy(second->gameObject());
    // The destroyed pointer is gone after a frame, so the lookup waits for one. What matters is
    // that a pointer takes away its own entry and not whatever is stored under its type.
    Step();
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), first);

    // With the first gone the entry is empty, and a screen made again registers its pointer.
    engine::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), nullptr);
    GameGuidePointer* again = Pointer(kType);
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), again);
    // Unregistering works by type and empties the entry although the pointer is still alive.
    GameGuideManager::UnregistGuidePoint(kType);
    EXPECT_EQ(GameGuideManager::GetGuidePoint(kType), nullptr);

    // A pointer without a rectangle has no place on a screen: it removes itself, unregistered.
    GameObject* placeless = Pointer(GuidePointType::ModuleTabButton, false)->gameObject();
    // The game object was fetched before this frame, since the pointer component is gone after it;
    // the object itself stays and can still be asked for the component.
    Step();
    EXPECT_EQ(GameGuideManager::GetGuidePoint(GuidePointType::ModuleTabButton), nullptr);
    EXPECT_EQ(placeless->GetComponent<GameGuidePointer>(), nullptr);
}

TEST_F(GuidePartsTest, TheIconTakesThePointersPlaceAndAnObjectGivenOverridesItsParent) {
    GameGuidePointer* pointer = Pointer(GuidePointType::CaptainTabButton);
    GameObject* home = UiChild("Home", *canvas);
    GameObject* iconObject = UiChild("Icon", *home);
    GameObject* image = UiChild("Image", *iconObject);
    image->AddComponent<engine::Image>();
    auto* animator = image->AddComponent<engine::Animator>();
    // A placeholder picture's caption.
    auto* caption = UiChild("Caption", *image)->AddComponent<engine::RichTextLabel>();
    // No field of the icon is set here, so it has to find the image, animator and caption below it
    // by itself. They are made first for that reason.
    auto* icon = iconObject->AddComponent<GameGuide>();
    // Gives the pointer a child before the icon arrives. Afterwards the icon must have index 1 of
    // 2; without the sibling it would be first and last at once, and the order would go untested.
    UiChild("Sibling", *pointer->gameObject());

    icon->SetActive(false);
    EXPECT_FALSE(icon->active());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(caption->enabled()) << "a hidden icon leaves no caption behind";
    // Setup alone has to bring the hidden icon back, with its image, animator and caption; there
    // is no SetActive(true) before it.
    icon->Setup(*pointer);
    EXPECT_TRUE(icon->active());
    EXPECT_TRUE(image->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(caption->enabled());
    EXPECT_EQ(icon->transform()->parent(), pointer->transform());
    EXPECT_EQ(icon->transform()->GetSiblingIndex(), pointer->transform()->childCount() - 1);
    EXPECT_EQ(icon->localPosition().x, 10);
    EXPECT_EQ(icon->localPosition().y, 90);
    EXPECT_NEAR(icon->localEulerAngles().z, 180, 1e-3);

    // The pointer's own parent loses to an object given; position and angles still come from it.
    GameObject* elsewhere = UiChild("Elsewhere", *canvas);
    pointer->m_parent = UiChild("PointerParent", *canvas);
    icon->Setup(*pointer, elsewhere);
    EXPECT_EQ(icon->transform()->parent(), elsewhere->transform());
    EXPECT_EQ(icon->localPosition().y, 90);
    // The same pointer without an object falls back to its m_parent. Together with the first
    // Setup, where m_parent was unset, this gives the order: the object given, then m_parent, then
    // the pointer itself.
    icon->Setup(*pointer);
    EXPECT_EQ(icon->transform()->parent(), pointer->m_parent->transform());

    // The cut-out goes under the pointer's place parent at its cut-out position.
    auto* shape = UiChild("Shape", *canvas)->GetComponent<engine::RectTransform>();
    icon->SetupCutout(*pointer, *shape);
    EXPECT_EQ(shape->transform()->parent(), pointer->m_parent->transform());
    EXPECT_EQ(shape->anchoredPosition(), (engine::Vector2{4, -2}));
}

TEST_F(GuidePartsTest, TheMaskFadesInOnGameTimeAndRestartsFromClearWhenShownAgain) {
    GameGuidePointer* pointer = Pointer(GuidePointType::CaptainTabButton);
    GameObject* root = UiChild("Mask", *canvas);
    // Kept inactive until canvas, layer and shape are assigned, so the mask finds them set when it
    // becomes active below.
    root->SetActive(false);
    auto* maskCanvas = root->AddComponent<engine::Canvas>();
    auto* mask = root->AddComponent<GameGuideMask>();
    mask->m_canvasMask = maskCanvas;
    GameObject* layer = UiChild("Layer", *root);
    auto* dark = layer->AddComponent<engine::Image>();
    // Starts opaque with three different channels. Enabling must clear the alpha and leave the
    // colour, which a black layer could not show.
    dark->color = {0.1f, 0.2f, 0.3f, 1};
    mask->m_imgMaskBG = dark;
    mask->m_rtfMaskShape = UiChild("Shape", *root)->GetComponent<engine::RectTransform>();
    root->SetActive(true);
    EXPECT_FALSE(mask->isEnabled());
    // Disabling a mask that was not enabled is allowed and leaves the shape under the mask's root.
    mask->DisableGuideMask();
    EXPECT_EQ(mask->m_rtfMaskShape->transform()->parent(), root->transform());

    mask->EnableGuideMask(*pointer);
    EXPECT_TRUE(mask->isEnabled());
    EXPECT_EQ(dark->color.a, 0);
    EXPECT_FLOAT_EQ(dark->color.r, 0.1f);
    // The shape moves under the pointer, as the pointer has no m_parent, and comes back to the
    // root on disabling.
    EXPECT_EQ(mask->m_rtfMaskShape->transform()->parent(), pointer->transform());
    // 45 frames of 1/60 s are 0.75 s, half of a 1.5 s fade. The quintic ease gives 0.5 to the
    // fifth, 0.03125 of the target alpha, at that point.
    Step(45, 1.0f / 60);
    const float halfway = dark->color.a;
    // easeInQuint: slowly at first.
    EXPECT_NEAR(halfway, GameGuideMask::kTargetAlpha * 0.5f * 0.5f * 0.5f * 0.5f * 0.5f, 1e-3);
    // Paused, it stands still.
    engine::Time::SetTimeScale(0);
    // Another 60 frames would make 105, past the 90 the fade needs, so a fade running on unscaled
    // time would be complete here instead of unchanged.
    Step(60, 1.0f / 60);
    EXPECT_EQ(dark->color.a, halfway);
    engine::Time::SetTimeScale(1);

    // Enabled again without being disabled first: the fade starts over from zero and does not go
    // on from the halfway value.
    mask->EnableGuideMask(*pointer);
    EXPECT_EQ(dark->color.a, 0);
    // 100 frames run past the fade's 90, so this also covers the end: the alpha stops at the
    // target. Unclamped, the ease would reach about 1.69 times that.
    Step(100, 1.0f / 60);
    EXPECT_FLOAT_EQ(dark->color.a, GameGuideMask::kTargetAlpha);

    mask->DisableGuideMask();
    EXPECT_FALSE(mask->isEnabled());
    EXPECT_EQ(mask->m_rtfMaskShape->transform()->parent(), root->transform());
}

TEST_F(GuidePartsTest, TheBandsFollowTheHoleAndTheFadeEachFrame) {
    GameGuidePointer* pointer = Pointer(GuidePointType::CaptainTabButton);
    GameObject* root = UiChild("Mask", *canvas);
    auto* mask = root->AddComponent<GameGuideMask>();
    mask->m_canvasMask = root->AddComponent<engine::Canvas>();
    GameObject* layer = UiChild("Layer", *root);
    // Stretches the layer over the whole of its parent, the mask's root.
    layer->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    mask->m_imgMaskBG = layer->AddComponent<engine::Image>();
    auto* shape = UiChild("Shape", *root)->GetComponent<engine::RectTransform>();
    // Gives the hole a real extent, so the bands have edges to stand at.
    shape->SetSizeDelta({100, 100});
    mask->m_rtfMaskShape = shape;
    // The bands are added without size or place; the mask has to lay them out itself. The index is
    // the enum's value, which lets the test pick out the left one by name.
    for (int i = 0; i < GameGuideMask::BandNum; ++i)
        mask->m_imgMaskBands[static_cast<std::size_t>(i)] =
            UiChild("Band", *root)->AddComponent<engine::Image>();
    auto left = [&] {
        return mask->m_imgMaskBands[GameGuideMask::Left]->GetComponent<engine::RectTransform>();
    };

    mask->EnableGuideMask(*pointer);
    // Bands are brought up to date as frames run, so their place is read after stepping and not
    // straight after enabling.
    Step(2, 1.0f / 60);
    // The band is placed by its anchors, so its right anchor is the hole's left edge as a fraction
    // of the parent's width. Above zero means the band has a width.
    const float holeLeft = left()->anchorMax().x;
    EXPECT_GT(holeLeft, 0);
    EXPECT_EQ(mask->m_imgMaskBands[GameGuideMask::Left]->color, mask->m_imgMaskBG->color);

    // The hole moves right with its pointer; the fade goes on meanwhile.
    auto* place = pointer->GetComponent<engine::RectTransform>();
    // Moves the pointer and nothing else. The shape hangs under it since EnableGuideMask, so the
    // hole goes along, and the left band has to grow to reach it.
    place->SetAnchoredPosition(place->anchoredPosition() + engine::Vector2{120, 0});
    Step(30, 1.0f / 60);
    EXPECT_GT(left()->anchorMax().x, holeLeft);
    // 32 frames into the fade the alpha is small, about 0.6 percent of the target, but no longer
    // zero, so the bands are compared with a colour that has changed.
    EXPECT_GT(mask->m_imgMaskBG->color.a, 0);
    for (const auto& band : mask->m_imgMaskBands) EXPECT_EQ(band->color, mask->m_imgMaskBG->color);
}

// Two menus on the menu canvas (order 100, the second shown after the first) and one on a canvas of
// its own at 120: a target is covered by a shown menu that does not hold it and sorts in front of
// it; at the same order, by one shown after the target's menu; in the HUD, by any.
TEST_F(GuidePartsTest, AShownMenuCoversATargetItDoesNotHoldAndSortsInFrontOf) {
    using zuSystem::zuMenuControllerBase;
    GameObject* menus = GameObject::Create("Menus");
    menus->AddComponent<engine::RectTransform>();
    menus->AddComponent<engine::Canvas>()->sortingOrder = 100;
    // Order 0 stands for no canvas of its own: such a menu sorts with the canvas it sits on. The
    // menu is left inactive, to be brought up by _Show.
    const auto menu = [&](const std::string& name, GameObject& parent, int order) {
        GameObject* go = UiChild(name, parent);
        if (order) go->AddComponent<engine::Canvas>()->sortingOrder = order;
        auto* controller = go->AddComponent<zuMenuControllerBase>();
        go->SetActive(false);
        return controller;
    };
    zuMenuControllerBase* first = menu("First", *menus, 0);
    zuMenuControllerBase* second = menu("Second", *menus, 0);
    zuMenuControllerBase* front = menu("Front", *menus, 120);
    const engine::Transform* hud = UiChild("HudButton", *canvas)->transform();
    // Sits two levels below its menu, so finding the menu that holds a target takes more than a
    // look at the direct parent.
    const engine::Transform* inFirst = UiChild("Button", *UiChild("Row", *first->gameObject()))->transform();
    const engine::Transform* inSecond = UiChild("Button", *second->gameObject())->transform();
    const engine::Transform* inFront = UiChild("Button", *front->gameObject())->transform();

    // The shown list is also the order of showing, which decides between menus of equal order.
    // With front then first, the later one has 100 against 120 and does not cover; with first then
    // front, 120 beats 100 and it does.
    const struct {
        const char* what;
        std::vector<zuMenuControllerBase*> shown;
        const engine::Transform* target;
        bool covered;
    } cases[] = {
        {"HUD, no menu", {}, hud, false},
        {"HUD, a menu", {first}, hud, true},
        {"its own menu", {first}, inFirst, false},
        {"a menu shown after its own", {first, second}, inFirst, true},
        {"a menu shown before its own", {first, second}, inSecond, false},
        {"a menu shown after, sorting behind", {front, first}, inFront, false},
        {"a menu sorting in front", {first, front}, inFirst, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (zuMenuControllerBase* m : c.shown) m->_Show();
        EXPECT_EQ(zuGame::CoveredByMenu(*c.target), c.covered);
        // The three menus are shared by the rows, so they are closed here; a menu left shown would
        // count as covering in the next row.
        zuMenuControllerBase::AllCloseMenu();
    }
}

}  // namespace
