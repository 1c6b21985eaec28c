#pragma once
// A bar of the capsule page: keyed by its perk, with the perk's effect kind set when the bar is made.
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "framework/zuBar.h"

namespace zuGame {

class PerkBarItem : public zuSystem::zuBar<PerkEffectNameDef> {
public:
    PerkEffectDef effectDef() const { return m_effectDef; }
    void effectDef(PerkEffectDef _effectDef) { m_effectDef = _effectDef; }

private:
    PerkEffectDef m_effectDef = PerkEffectDef::Unknown;
};

}  // namespace zuGame
