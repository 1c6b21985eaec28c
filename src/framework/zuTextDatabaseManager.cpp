#include "framework/zuTextDatabaseManager.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuTextFormat.h"

namespace zuSystem {

const bool zuTextDatabaseManager::s_resetRegistered =
    engine::RegisterStaticReset([] { initialized = false; });

namespace {

// Keys already reported missing, so each is logged once however often it is drawn.
std::unordered_set<std::string>& ReportedMissing() {
    static std::unordered_set<std::string> keys;
    return keys;
}
const bool kMissingResetRegistered = engine::RegisterStaticReset([] { ReportedMissing().clear(); });

}  // namespace

std::string zuTextDatabaseManager::GetText(const std::string& _label, const std::vector<std::string>& _args) {
    const TextData* data = GetData(_label);
    if (!data) {
        // Labels pass plain numbers and markup as keys too: only a text key is missing.
        const zuTextDatabaseManager* manager = Instance();
        if (manager && manager->m_languageTextData && _label.starts_with("TL_") &&
            ReportedMissing().insert(_label).second)
            engine::Log::Warning("text '", _label, "' is missing in ",
                                 LanguageCodeName(manager->languageCode), "; the key is shown");
        return {};
    }
    if (_args.empty()) return data->text;
    return zuTextFormat::Format(data->text, _args);
}

bool zuTextDatabaseManager::HasText(const std::string& _label) {
    return !_label.empty() && GetData(_label) != nullptr;
}

std::string zuTextDatabaseManager::CountLabel(const std::string& _label, const std::string& _count) {
    if (_count != "1") return _label;
    std::string one = _label + "_ONE";
    return HasText(one) ? one : _label;
}

const TextData* zuTextDatabaseManager::GetData(const std::string& _label) {
    zuTextDatabaseManager* manager = Instance();
    if (!manager) return nullptr;
    const auto it = manager->m_textTable.find(_label);
    return it == manager->m_textTable.end() ? nullptr : &it->second;
}

zuLanguageTextData* zuTextDatabaseManager::GetLanguageData() {
    zuTextDatabaseManager* manager = Instance();
    if (!manager) return nullptr;
    if (!manager->m_languageTextData) manager->LoadLanguage();
    return manager->m_languageTextData.get();
}

std::shared_ptr<engine::Font> zuTextDatabaseManager::GetGlyphFont(std::int32_t _index) {
    zuTextDatabaseManager* manager = Instance();
    if (!manager || !manager->m_languageTextData) return nullptr;
    return manager->m_languageTextData->GetFont(_index);
}

void zuTextDatabaseManager::ChangeLaunguage(LanguageCode _language, bool _force) {
    if (_language == languageCode && !_force) return;
    languageCode = _language;
    LoadLanguage();
    const std::string language(LanguageCodeName(languageCode));
    for (zuGlyphTextPanel* panel : engine::FindObjectsOfType<zuGlyphTextPanel>(true))
        panel->OnTextChange(language);
}

void zuTextDatabaseManager::LoadLanguage() {
    // The previous language object; it goes at the end of the frame.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf()) engine::Destroy(child->gameObject());
    m_languageTextData = nullptr;
    m_textTable.clear();

    const Data* entry = nullptr;
    for (const Data& candidate : m_languageTextDatas) {
        if (candidate.code == languageCode) {
            entry = &candidate;
            break;
        }
    }
    if (!entry || !entry->prefab) return;
    engine::GameObject* language = engine::Instantiate(*entry->prefab, transform(), true);
    if (!language) return;
    zuLanguageTextData* data = language->GetComponent<zuLanguageTextData>();
    m_languageTextData = data;
    if (!data || !data->GetTexrDatabase()) return;
    for (const TextData& row : data->GetTexrDatabase()->dataList()) m_textTable.try_emplace(row.label, row);
}

}  // namespace zuSystem
