/*
 * Moves one reusable icon between interface anchors and world points, and works out whether a menu
 * stands in front of a target. Awake looks up the components that the placing and hiding calls
 * then use. Interface placement goes through reparenting and canvas ordering before position,
 * while world placement only shifts the icon within its current parent. The covering test merely
 * answers; acting on it is left to the caller.
 */
#include "ui/guide/GameGuide.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/OverWorld.h"
#include "framework/zuMenuControllerBase.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"

namespace zuGame {
namespace {

// The first component of a type on the object or below it.
template <class T>
T* FirstBelow(engine::GameObject& _go) {
    // Depth first, starting with the object itself: a match deep under the first child wins over
    // one directly on the second.
    if (T* found = _go.GetComponent<T>()) return found;
    for (engine::Transform* child : _go.transform()->children())
        if (T* found = FirstBelow<T>(*child->gameObject())) return found;
    return nullptr;
}

// The sorting order of the nearest canvas at or above the object.
int CanvasOrderAt(const engine::GameObject& _go) {
    for (const engine::Transform* t = _go.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas->sortingOrder;
    // With no canvas up to the root, the object compares as if it stood at order 0.
    return 0;
}

}  // namespace

bool CoveredByMenu(const engine::Transform& _target) {
    using zuSystem::zuMenuControllerBase;
    const auto& shown = zuMenuControllerBase::drawMenuList();
    if (shown.empty()) return false;
    const zuMenuControllerBase* own = nullptr;
    for (const engine::Transform* t = &_target; t && !own; t = t->parent())
        own = t->gameObject()->GetComponent<zuMenuControllerBase>();
    if (!own) return true;
    const int order = CanvasOrderAt(*_target.gameObject());
    // Ties are settled by list position. For a target at order 5, another menu at 5 covers it only
    // when listed after the target's own menu; one at 6 covers it wherever it is listed.
    bool afterOwn = false;
    for (const auto& ref : shown) {
        const zuMenuControllerBase* menu = ref.get();
        if (menu == own) afterOwn = true;
        // Outer menus that contain the target are skipped as well as its own, along with entries
        // whose menu is gone.
        if (!menu || _target.IsChildOf(menu->transform())) continue;
        const int menuOrder = CanvasOrderAt(*menu->gameObject());
        if (menuOrder > order || (menuOrder == order && afterOwn)) return true;
    }
    return false;
}

void GameGuide::Awake() {
    m_image = FirstBelow<engine::Image>(*gameObject());
    m_animator = FirstBelow<engine::Animator>(*gameObject());
    m_caption = FirstBelow<engine::RichTextLabel>(*gameObject());
    m_rectTransform = GetComponent<engine::RectTransform>();
    m_canvas = GetComponent<engine::Canvas>();
}

engine::Vector3 GameGuide::localPosition() const {
    const engine::RectTransform* rect = m_rectTransform.get();
    const engine::Vector2 anchored = rect ? rect->anchoredPosition() : engine::Vector2{};
    return {anchored.x, anchored.y, transform()->localPosition().z};
}

// The place is split as the getter reads it: x and y go to the anchored position and only the
// depth to the transform, so reading, adding an offset and writing back moves the icon by just
// that offset.
void GameGuide::localPosition(engine::Vector3 _position) {
    if (engine::RectTransform* rect = m_rectTransform.get())
        rect->SetAnchoredPosition({_position.x, _position.y});
    transform()->SetLocalPosition({0, 0, _position.z});
}

engine::Vector3 GameGuide::localEulerAngles() const {
    return transform()->localEulerAngles();
}

void GameGuide::localEulerAngles(engine::Vector3 _angles) {
    transform()->SetLocalEulerAngles(_angles);
}

void GameGuide::SetActive(bool _enable) {
    // The flag starts true, so a first call to show changes nothing and a first call to hide takes
    // effect.
    if (_enable == m_active) return;
    m_active = _enable;
    if (engine::Image* image = m_image.get()) image->SetEnabled(_enable);
    if (engine::Animator* animator = m_animator.get()) animator->SetEnabled(_enable);
    if (engine::RichTextLabel* caption = m_caption.get()) caption->SetEnabled(_enable);
}

void GameGuide::Setup(const GameGuidePointer& _guide, engine::GameObject* _go) {
    // Parenting comes first: the anchored position is relative to the new parent, and a world
    // rotation set earlier would be turned by that parent.
    PlaceUnder(_go ? *_go : _guide.placeParent());
    if (engine::RectTransform* rect = m_rectTransform.get()) rect->SetAnchoredPosition(_guide.guidePos());
    transform()->SetEulerAngles(_guide.guideEulerAngles());
    SetActive(true);
}

void GameGuide::PlaceUnder(engine::GameObject& _parent) {
    transform()->SetParent(_parent.transform(), false);
    transform()->SetAsLastSibling();
    engine::Canvas* canvas = m_canvas.get();
    if (!canvas) return;
    // Read from the parent, since a search from the icon would stop at its own canvas. A parent at
    // order 3 gives 4; with an enabled mask at 10 the icon gets 11.
    int order = CanvasOrderAt(_parent) + 1;
    if (const GameGuideMask* mask = m_mask.get(); mask && mask->isEnabled())
        order = std::max(order, mask->m_canvasMask->sortingOrder + 1);
    canvas->sortingOrder = order;
}

void GameGuide::PlaceOverWorld(engine::Vector3 _world) {
    engine::RectTransform* rect = m_rectTransform.get();
    // When the point cannot be placed, the icon stays shown or hidden as it was.
    if (!rect || !engine::CentreOverWorldPoint(*rect, _world)) return;
    SetActive(true);
}

void GameGuide::PlaceAboveWorld(engine::Vector3 _world) {
    engine::RectTransform* rect = m_rectTransform.get();
    if (!rect || !engine::CentreOverWorldPoint(*rect, _world)) return;
    const float height = rect->rect().height > 0 ? rect->rect().height : rect->sizeDelta().y;
    // Half the height lifts the bottom edge to the point and the nod is added on top: a height of
    // 100 raises the icon by 62. Centring anew on each call keeps the lift from adding up when a
    // lesson repeats it every frame.
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, height / 2 + kNodReach});
    SetActive(true);
}

void GameGuide::SetCovered(bool _covered) {
    // Independent of the active flag: an icon hidden while covered stays hidden once uncovered,
    // because its image is still off.
    if (engine::Canvas* canvas = m_canvas.get()) canvas->SetEnabled(!_covered);
}

void GameGuide::SetupCutout(const GameGuidePointer& _guide, engine::RectTransform& _rtf) {
    _guide.PlaceCutout(_rtf);
}

}  // namespace zuGame
