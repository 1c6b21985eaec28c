#pragma once
// One running perk effect slot.
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/DateTime.h"

namespace zuGame {

class PerkEffectAccessor {
public:
    // The minimum date-time means no effect.
    engine::DateTime endTime = engine::DateTime::MinValue();
    // The perk that started the effect (Unknown for none or a trial).
    PerkEffectNameDef nameType = PerkEffectNameDef::Unknown;
    PerkEffectDef effectType = PerkEffectDef::Unknown;
};

}  // namespace zuGame
