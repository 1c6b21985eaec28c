#pragma once
// The player's four options: music, sound effects, power save (30 instead of 60 frames per
// second) and the text language. The sound manager reads the two sound switches itself when it is
// created; the setters reach it through the stage services.
#include "engine/core/StaticState.h"
#include "framework/LanguageCode.h"

namespace zuGame {

class SDOption;

class GROption {
public:
    GROption() = delete;

    static bool enableBGM() { return m_enableBGM; }
    static bool enableSE() { return m_enableSE; }
    static bool enablePowerSave() { return m_enablePowerSave; }
    static zuSystem::LanguageCode language() { return m_language; }

    static void LoadData(const SDOption* _saveData);
    // Chooses the language from the system's on the first start, then applies the language (forced
    // reload) and the frame rate.
    static void PostLoadData();

    // Music and ambient sound together.
    static void SetBGM(bool _enable);
    static void SetSE(bool _enable);
    // Only a change, or `_force`, sets the frame rate.
    static void SetPowerSave(bool _enable, bool _force);
    // Only a change switches (and redraws) the texts.
    static void SetLanguage(zuSystem::LanguageCode _language);

private:
    // The language a first start takes from the system language.
    static zuSystem::LanguageCode LanguageFromSystem();
    static void ResetStatics();

    static inline bool m_enableBGM = true;
    static inline bool m_enableSE = true;
    static inline bool m_enablePowerSave = false;
    static inline zuSystem::LanguageCode m_language = zuSystem::LanguageCode::unknown;
    // In the header, so every user of the class registers the reset, linked or not.
    static inline const bool s_resetRegistered = engine::RegisterStaticReset(&GROption::ResetStatics);
};

}  // namespace zuGame
