/*
 * Builds the shared parts of a list bar on a given root object. BarRoot comes first, because the
 * other two functions register their buttons and labels in the bar it returns.
 */
#include "game/BarLayout.h"

#include <cstddef>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace zuGame::BarLayout {

using enum kit::Anchor;
using engine::HorizontalAlign;
using zuSystem::zuButton2;
using zuSystem::zuIntBarItem;

zuIntBarItem& BarRoot(engine::GameObject& root, const kit::Theme& theme) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({0, kBarHeight});
    root.AddComponent<engine::LayoutElement>();
    auto* bar = root.AddComponent<zuIntBarItem>();
    kit::Layout(root, theme).Panel("Back").Fill().Style(theme.row).End();
    return *bar;
}

zuButton2& DetailsButton(engine::GameObject& root, zuIntBarItem& bar, float scaleOffset) {
    auto* details = root.AddComponent<zuButton2>();
    details->m_scaleOffset = scaleOffset;
    // Grows the list only when it is too short, so an action button already in slot 0 is kept.
    if (bar.m_buttons.size() < 2) bar.m_buttons.resize(2);
    bar.m_buttons[1] = details;
    return *details;
}

zuButton2* ActionButton(kit::Layout& layout, zuIntBarItem& bar, const std::string& name, int captionSlot,
                        int priceSlot, const std::string& captionKey) {
    const kit::Theme& theme = layout.theme();
    // Filled in by `Add` in the chain below and returned once the panel is closed.
    zuButton2* button = nullptr;
    // clang-format off
    layout.Panel(name).Anchor(Right).At(-kInset, 0).Add(button).Style(theme.primary)
        .Size(kButtonWidth, kButtonHeight).Slot(bar.m_buttons, 0);
    // The label is 184 wide on a button of 200, which leaves 8 on either side.
    layout.Label("Action", captionKey).Anchor(Top).At(0, -10).Style(theme.caption).Size(kButtonWidth - 16, 44)
        .Align(HorizontalAlign::Center);
    // Has to run before the price label is made, as it applies to the caption just added. The sign
    // is tested before the cast, since -1 would become a huge index.
    if (captionSlot >= 0) layout.Slot(bar.m_texts, static_cast<std::size_t>(captionSlot));
    if (priceSlot >= 0)
        layout.Label("Price").Anchor(Bottom).At(0, 10).Style(theme.price).Size(kButtonWidth - 16, 40)
            .Align(HorizontalAlign::Center).Slot(bar.m_texts, static_cast<std::size_t>(priceSlot));
    // clang-format on
    layout.End();
    return button;
}

}  // namespace zuGame::BarLayout
