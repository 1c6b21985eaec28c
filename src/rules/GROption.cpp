/*
 * Keeps the player's options in static fields and passes changes on to the texts, the frame rate
 * and the sound volumes. LoadData only copies the save record; PostLoadData must follow it,
 * because that step settles an unknown language and applies the language and frame rate. The
 * setters store the new value before forwarding it. Neither loading step forwards the sound
 * switches.
 */
#include "rules/GROption.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/SystemLanguage.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/save/SDOption.h"
#include "rules/services/StageServices.h"

namespace zuGame {
namespace {

constexpr int kPowerSaveFrameRate = 30;
constexpr int kNormalFrameRate = 60;

// Both callers store the language first, so without a text database the choice stays in m_language
// and only its effect on the texts is missing.
void ChangeTextLanguage(zuSystem::LanguageCode _language, bool _force) {
    auto* texts = zuSystem::zuTextDatabaseManager::Instance();
    if (!texts) {
        engine::Log::Warning("GROption: no text database; language ", zuSystem::LanguageCodeName(_language),
                             " not applied");
        return;
    }
    texts->ChangeLaunguage(_language, _force);
}

}  // namespace

void GROption::ResetStatics() {
    m_enableBGM = true;
    m_enableSE = true;
    m_enablePowerSave = false;
    m_language = zuSystem::LanguageCode::unknown;
}

void GROption::LoadData(const SDOption* _saveData) {
    if (!_saveData) {
        // The fields keep what they held, which after a reset is the defaults.
        engine::Log::Error("the save holds no option record");
        return;
    }
    m_enableBGM = _saveData->enableBGM();
    m_enableSE = _saveData->enableSE();
    m_enablePowerSave = _saveData->enablePowerSave();
    m_language = _saveData->language();
}

zuSystem::LanguageCode GROption::LanguageFromSystem() {
    using Language = engine::SystemLanguage::Language;
    switch (engine::SystemLanguage::Current()) {
        case Language::Chinese:
        case Language::ChineseSimplified:
            return zuSystem::LanguageCode::zh_cn;
        case Language::Japanese:
            return zuSystem::LanguageCode::ja;
        case Language::ChineseTraditional:
            return zuSystem::LanguageCode::zh_tw;
        // A system language not listed above starts the game in English.
        default:
            return zuSystem::LanguageCode::en;
    }
}

void GROption::PostLoadData() {
    // Only a first start chooses; a language once chosen stays.
    if (m_language == zuSystem::LanguageCode::unknown) m_language = LanguageFromSystem();
    ChangeTextLanguage(m_language, true);
    // Forced because the value passed is the stored one, so the equality test would return before
    // a frame rate is set.
    SetPowerSave(m_enablePowerSave, true);
}

void GROption::SetBGM(bool _enable) {
    m_enableBGM = _enable;
    StageServices::Get().SetEnableMasterVolumeBGM(_enable);
    StageServices::Get().SetEnableMasterVolumeENV(_enable);
}

void GROption::SetSE(bool _enable) {
    m_enableSE = _enable;
    StageServices::Get().SetEnableMasterVolumeSE(_enable);
}

void GROption::SetPowerSave(bool _enable, bool _force) {
    if (_enable == m_enablePowerSave && !_force) return;
    m_enablePowerSave = _enable;
    engine::Time::SetTargetFrameRate(_enable ? kPowerSaveFrameRate : kNormalFrameRate);
}

void GROption::SetLanguage(zuSystem::LanguageCode _language) {
    if (_language == m_language) return;
    m_language = _language;
    ChangeTextLanguage(_language, false);
}

}  // namespace zuGame
