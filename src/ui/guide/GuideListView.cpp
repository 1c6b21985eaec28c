/*
 * Measures in screen coordinates whether a row's centre lies in a list's visible window and, if it
 * does not, moves the list's content so that the row is centred. Both functions lay out the canvas
 * before they measure.
 */
#include "ui/guide/GuideListView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace zuGame::GuideListView {
namespace {

void LayOut(const engine::Component& _component) {
    if (auto* canvas = _component.gameObject()->GetComponentInParent<engine::Canvas>()) canvas->Layout();
}

float CentreY(const engine::Rect& _r) {
    return _r.y + _r.height / 2;
}

// The list's visible window on the screen.
engine::Rect Window(const engine::ScrollRect& _list) {
    LayOut(_list);
    if (const engine::RectTransform* view = _list.viewport.get()) return view->screenRect();
    const auto* own = _list.GetComponent<engine::RectTransform>();
    return own ? own->screenRect() : engine::Rect{};
}

}  // namespace

bool Inside(const engine::ScrollRect& _list, const engine::RectTransform& _item) {
    const engine::Rect window = Window(_list);
    const engine::Rect item = _item.screenRect();
    const float y = CentreY(item), x = item.x + item.width / 2;
    return window.height > 0 && y >= window.y && y <= window.y + window.height && x >= window.x &&
           x <= window.x + window.width;
}

void ScrollTo(engine::ScrollRect& _list, const engine::RectTransform& _item) {
    engine::RectTransform* content = _list.content.get();
    // Inside also lays out the canvas through Window, so the sizes read below are current.
    if (!content || Inside(_list, _item)) return;
    // Screen pixels per unit of the content's position, from the content's own size on the screen.
    const float units = content->rect().height;
    if (units <= 0) return;
    const float k = content->screenRect().height / units;
    if (k <= 0) return;
    // For content 2000 units high drawn over 1000 pixels, k is 0.5. With the window's middle at y
    // 400 and the row's centre at 250, the shift is 150 pixels, which adds 300 units to the
    // content's y.
    const float shift = CentreY(Window(_list)) - CentreY(_item.screenRect());
    const engine::Vector2 at = content->anchoredPosition();
    _list.StopMovement();
    _list.SetContentAnchoredPosition({at.x, at.y + shift / k});
    LayOut(_list);
}

}  // namespace zuGame::GuideListView
