#pragma once
// Slot access of the main tab pages' bars (a slot the template does not have reads as none, so a
// bar made from a smaller template shows what it has), and the icons the pages change.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuIntBarItem.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame::BarSlots {

inline zuSystem::zuGlyphTextPanel* Text(zuSystem::zuIntBarItem* bar, std::size_t slot) {
    return bar && slot < bar->texts().size() ? bar->texts()[slot].get() : nullptr;
}
inline zuSystem::zuButton2* Button(zuSystem::zuIntBarItem* bar, std::size_t slot) {
    return bar && slot < bar->buttons().size() ? bar->buttons()[slot].get() : nullptr;
}
inline engine::Image* Image(zuSystem::zuIntBarItem* bar, std::size_t slot) {
    return bar && slot < bar->images().size() ? bar->images()[slot].get() : nullptr;
}
inline void SetText(zuSystem::zuIntBarItem* bar, std::size_t slot, const std::string& label,
                    const std::vector<std::string>& args = {}) {
    if (zuSystem::zuGlyphTextPanel* text = Text(bar, slot)) text->SetLabel(label, args);
}
inline void ShowText(zuSystem::zuIntBarItem* bar, std::size_t slot, bool show) {
    if (zuSystem::zuGlyphTextPanel* text = Text(bar, slot)) text->SetEnable(show);
}
// Shows the sprite in an image; a placeholder's caption follows it.
inline void SetIcon(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!image) return;
    image->sprite = sprite;
    for (engine::Transform* child : image->transform()->children()) {
        if (child->gameObject()->name() != kit::Layout::kIconCaption) continue;
        if (auto* caption = child->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>())
            caption->SetLabel(sprite && sprite->placeholder() ? kit::Icons::Caption(sprite->name()) : "");
    }
}
// The bar a row's action button sits on: the button is a child of the row.
inline zuSystem::zuIntBarItem* RowOfButton(engine::GameObject* button) {
    engine::Transform* parent = button ? button->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<zuSystem::zuIntBarItem>() : nullptr;
}

}  // namespace zuGame::BarSlots
