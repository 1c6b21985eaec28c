#pragma once
// Save record of the options. A fresh record has power save on, but every path that hands it to
// the rules first replaces that with the new-game or loaded value.
#include "framework/LanguageCode.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDOption : public ISaveData {
public:
    bool enableBGM() const { return m_enableBGM; }
    bool enableSE() const { return m_enableSE; }
    bool enablePowerSave() const { return m_enablePowerSave; }
    zuSystem::LanguageCode language() const { return m_language; }

    void Reset() override;
    void Save() override;
    void CheckLoadData() override {}
    void Load() override;
    void PostLoad() override;

    // Stored fields in file order.
    bool m_enableBGM = true;
    bool m_enableSE = true;
    bool m_enablePowerSave = true;
    zuSystem::LanguageCode m_language = zuSystem::LanguageCode::unknown;
};

}  // namespace zuGame
