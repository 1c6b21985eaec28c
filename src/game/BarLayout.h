#pragma once
// What the main tab pages' bars share: one row of a page's list, its measures, its back, the bar as
// its own details button and the action button on its right.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/zuButton2.h"
#include "framework/zuIntBarItem.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuGame::BarLayout {

inline constexpr float kBarHeight = 140;
inline constexpr float kIconSize = 96;
inline constexpr float kTextLeft = 124;
inline constexpr float kTextWidth = 386;
inline constexpr float kButtonWidth = 200;
inline constexpr float kButtonHeight = 112;
inline constexpr float kInset = 16;

// The bar on `root`: a row of the list's height with the row's look behind everything on it.
zuSystem::zuIntBarItem& BarRoot(engine::GameObject& root, const kit::Theme& theme);

// The bar itself is its details button (slot 1): a tap on it off the action button opens the bar's
// menu. It gives only slightly under the finger (`scaleOffset`), as the whole row moves.
zuSystem::zuButton2& DetailsButton(engine::GameObject& root, zuSystem::zuIntBarItem& bar,
                                   float scaleOffset = -0.03f);

// The action button `name` on the bar's right, in slot 0: its caption above (in text slot
// `captionSlot`, or fixed to `captionKey` when the slot is below 0), its price below (in
// `priceSlot`, none below 0).
zuSystem::zuButton2* ActionButton(kit::Layout& layout, zuSystem::zuIntBarItem& bar, const std::string& name,
                                  int captionSlot, int priceSlot, const std::string& captionKey = "");

}  // namespace zuGame::BarLayout
