#pragma once
// For lessons that point into a scroll list: whether a row stands inside the list's window, and
// bringing it there, so the icon never points at a row the player cannot reach.
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace zuGame::GuideListView {

// True when the item's centre lies inside the list's window.
bool Inside(const engine::ScrollRect& _list, const engine::RectTransform& _item);
// Scrolls the list (at once, within its range) so that the item's centre comes to the window's
// middle; nothing when it is inside already.
void ScrollTo(engine::ScrollRect& _list, const engine::RectTransform& _item);

}  // namespace zuGame::GuideListView
