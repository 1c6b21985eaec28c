#pragma once
// The conventions of a costly action offered in a panel: its price text, and how an allowed and a
// refused offer look (explanation, confirm button and its caption, colours from the theme).
#include <string>

#include "ui/kit/Theme.h"

namespace zuSystem {
class zuButton2;
class zuGlyphTextPanel;
}  // namespace zuSystem

namespace zuGame::kit {

class Offer {
public:
    Offer() = delete;
    // "<size=28>x</size> {0}" with the amount: prices and amounts in such panels.
    static std::string PriceText(const std::string& amount);
    // Allowed: the explanation white, the button On, its caption white. Refused: the explanation
    // in the refusal red, the button disabled, its caption grey. Missing parts are left alone.
    static void Show(bool allowed, zuSystem::zuGlyphTextPanel* explanation, zuSystem::zuButton2* confirm,
                     zuSystem::zuGlyphTextPanel* caption, const Theme& theme = Theme::Default());
};

}  // namespace zuGame::kit
