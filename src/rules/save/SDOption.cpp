/*
 * Mirrors the GROption settings in the save record. Reset turns sound on and power save off and
 * leaves the language unknown, then loads those values into the rules at once.
 */
#include "rules/save/SDOption.h"

#include "rules/GROption.h"

namespace zuGame {

void SDOption::Reset() {
    m_enableBGM = true;
    m_enableSE = true;
    m_enablePowerSave = false;
    m_language = zuSystem::LanguageCode::unknown;
    Load();
}

void SDOption::Save() {
    m_enableBGM = GROption::enableBGM();
    m_enableSE = GROption::enableSE();
    m_enablePowerSave = GROption::enablePowerSave();
    m_language = GROption::language();
}

void SDOption::Load() {
    GROption::LoadData(this);
}

void SDOption::PostLoad() {
    GROption::PostLoadData();
}

}  // namespace zuGame
