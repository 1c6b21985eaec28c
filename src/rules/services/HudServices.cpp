#include "rules/services/HudServices.h"

#include "engine/core/Log.h"

namespace zuGame {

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
