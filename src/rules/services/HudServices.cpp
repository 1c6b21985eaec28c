/*
 * Answers the HUD calls with one debug line each and changes no game state. The two questions
 * about the main tab agree with each other, -1 for the page and true for hidden, so a caller sees
 * a closed panel whichever it asks. The canvas arguments are not read.
 */
#include "rules/services/HudServices.h"

#include "engine/core/Log.h"

namespace zuGame {

void HudServices::OnMineralAnimation() {
    engine::Log::Debug("inventory panel not built: OnMineralAnimation ignored");
}

void HudServices::OnBatteryAnimation() {
    engine::Log::Debug("inventory panel not built: OnBatteryAnimation ignored");
}

void HudServices::OnTapFever(float _seconds) {
    engine::Log::Debug("tap fever manager not built: OnTapFever(", _seconds, ") starts no fever");
}

int HudServices::GetMainTabSelectedID(engine::GameObject*) {
    engine::Log::Debug("main tab panel not built: no page selected");
    return -1;
}

// `OnMainTabHiding` below moves no panel, so a false here would never turn true and a caller
// polling for the close would go on waiting.
bool HudServices::IsMainTabHide(engine::GameObject*) {
    engine::Log::Debug("main tab panel not built: reads as hidden");
    return true;
}

void HudServices::OnMainTabHiding(engine::GameObject*, int _id) {
    engine::Log::Debug("main tab panel not built: OnHiding(", _id, ") ignored");
}

void HudServices::UpdatePerkEffectTime() {
    engine::Log::Debug("perk page not built: UpdatePerkEffectTime ignored");
}

void HudServices::AddDailyBonusPerk(PerkEffectNameDef _nameType) {
    engine::Log::Debug("perk page not built: AddDailyBonusPerk(", static_cast<int>(_nameType), ") ignored");
}

void HudServices::EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef) {
    engine::Log::Debug("perk page not built: EndPerkUse(", static_cast<int>(_nameType), ", ",
                       static_cast<int>(_effectDef), ") ignored");
}

}  // namespace zuGame
