#pragma once
// The capsule page's bar template and the page's editor-set values: its bar template, its scroll
// content and the four looks of a bar's button (plain and held, usable and disabled).
#include <string>

#include "engine/ui/RectTransform.h"

namespace zuGame {

class UITabMainPerk;

inline const std::string kPerkBarTemplate = "PerkBarItem";

void RegisterCapsuleBarTemplate();
void SetUpCapsulePage(UITabMainPerk& _page, engine::RectTransform& _content);

}  // namespace zuGame
