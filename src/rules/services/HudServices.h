#pragma once
// What the rules ask of the HUD-and-main-tabs subsystem: the perk page of the main tabs
// (`UITabMainPerk`). Reached through `HudServices::Get()` (see ServiceSlot.h); the bodies here are
// the stand-in form: no page shows anything.
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "rules/services/ServiceSlot.h"

namespace zuGame {

class HudServices {
public:
    virtual ~HudServices() = default;

    static HudServices& Get() { return ServiceSlot<HudServices>::Get(); }
    static void Install(HudServices* service) { ServiceSlot<HudServices>::Install(service); }

    // `UITabMainPerk::UpdatePerkEffectTime`: writes each running effect's remaining-time text into
    // its bar.
    virtual void UpdatePerkEffectTime();
    // `UITabMainPerk::AddDailyBonusPerk`: shows the perk's bar as held; values outside the bars are
    // ignored.
    virtual void AddDailyBonusPerk(PerkEffectNameDef _nameType);
    // `UITabMainPerk::EndPerkUse`: puts the perk's bar back to its default look and refreshes the
    // buttons of every bar of that effect kind.
    virtual void EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef);
};

}  // namespace zuGame
