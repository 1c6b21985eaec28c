/*
 * Turns an amount into price text and sets an offer's colours and button state from one flag; it
 * keeps no state, so the look changes only when Show is called again.
 */
#include "ui/kit/Offer.h"

#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTextFormat.h"

namespace zuGame::kit {

std::string Offer::PriceText(const std::string& amount) {
    const std::string args[] = {amount};
    // An amount of "50" takes the place of {0}.
    return zuSystem::zuTextFormat::Format("<size=28>x</size> {0}", args);
}

void Offer::Show(bool allowed, zuSystem::zuGlyphTextPanel* explanation, zuSystem::zuButton2* confirm,
                 zuSystem::zuGlyphTextPanel* caption, const Theme& theme) {
    if (explanation) explanation->SetColor(allowed ? theme.allowedText : theme.refusedText);
    if (confirm) {
        if (allowed)
            confirm->On();
        else
            confirm->Disable();
    }
    if (caption) caption->SetColor(allowed ? theme.allowedText : theme.refusedCaption);
}

}  // namespace zuGame::kit
