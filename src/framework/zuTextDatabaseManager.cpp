/*
 * Serves texts by label from the table of one loaded language. LoadLanguage instantiates the
 * prefab for languageCode and copies its rows into m_textTable, noting each label's first byte in
 * m_keyLeads. GetText, FindText, HasText and CountLabel all look rows up through GetData, which
 * does not load a language itself; GetLanguageData and ChangeLaunguage do.
 */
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
// GetGlyphFont returns a reference, so its empty answer needs an object that outlives the call.
const std::shared_ptr<engine::Font> kNoFont;

const bool kMissingResetRegistered = engine::RegisterStaticReset([] { ReportedMissing().clear(); });

}  // namespace

// A missing label gives an empty string. Without arguments the text is returned unformatted, so
// any placeholders in it stay as written.
std::string zuTextDatabaseManager::GetText(const std::string& _label, const std::vector<std::string>& _args) {
    const std::string* text = FindText(_label);
    if (!text) return {};
    if (_args.empty()) return *text;
    return zuTextFormat::Format(*text, _args);
}

// The pointer leads into m_textTable and is good only until the next LoadLanguage clears it.
const std::string* zuTextDatabaseManager::FindText(const std::string& _label) {
    if (const TextData* data = GetData(_label)) return &data->text;
    // Labels pass plain numbers and markup as keys too: only a text key is missing.
    if (!_label.starts_with("TL_")) return nullptr;
    const zuTextDatabaseManager* manager = Instance();
    // The insert comes last, so a key asked for before a language is loaded is not marked as
    // reported and can still be logged later.
    if (manager && manager->m_languageTextData && ReportedMissing().insert(_label).second)
        engine::Log::Warning("text '", _label, "' is missing in ", LanguageCodeName(manager->languageCode),
                             "; the key is shown");
    return nullptr;
}

// Asks GetData directly, so testing for a label logs no warning.
bool zuTextDatabaseManager::HasText(const std::string& _label) {
    return !_label.empty() && GetData(_label) != nullptr;
}

std::string zuTextDatabaseManager::CountLabel(const std::string& _label, const std::string& _count) {
    const zuTextDatabaseManager* manager = Instance();
    const bool french = manager && manager->languageCode == LanguageCode::fr;
    // The count is compared as text: "1" tries the label with _ONE added, and in French "0" does
    // too, while "01" keeps the plain label. A table without the _ONE row also falls back to the
    // plain label.
    if (_count != "1" && !(french && _count == "0")) return _label;
    std::string one = _label + "_ONE";
    return HasText(one) ? one : _label;
}

const TextData* zuTextDatabaseManager::GetData(const std::string& _label) {
    zuTextDatabaseManager* manager = Instance();
    if (!manager) return nullptr;
    // Rejects a key whose first byte starts no label before the table is searched: if all labels
    // start with T, "123" stops here. The cast keeps bytes above 127 from becoming negative
    // indexes.
    if (!_label.empty() && !manager->m_keyLeads[static_cast<unsigned char>(_label[0])]) return nullptr;
    const auto it = manager->m_textTable.find(_label);
    return it == manager->m_textTable.end() ? nullptr : &it->second;
}

zuLanguageTextData* zuTextDatabaseManager::GetLanguageData() {
    zuTextDatabaseManager* manager = Instance();
    if (!manager) return nullptr;
    if (!manager->m_languageTextData) manager->LoadLanguage();
    return manager->m_languageTextData.get();
}

const std::shared_ptr<engine::Font>& zuTextDatabaseManager::GetGlyphFont(std::int32_t _index) {
    const zuTextDatabaseManager* manager = Instance();
    const zuLanguageTextData* language = manager ? manager->m_languageTextData.get() : nullptr;
    return language ? language->GetFont(_index) : kNoFont;
}

void zuTextDatabaseManager::ChangeLaunguage(LanguageCode _language, bool _force) {
    if (_language == languageCode && !_force) return;
    // Set before LoadLanguage, which picks the prefab by it; the panels are told last, when the
    // new table is in place.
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
    // Emptied before the prefab is looked up, so a language that cannot be loaded leaves no texts
    // rather than the previous language's.
    m_languageTextData = nullptr;
    m_textTable.clear();
    m_keyLeads.reset();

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
    for (const TextData& row : data->GetTexrDatabase()->dataList()) {
        // try_emplace keeps the first row of a repeated label; assigning would keep the last.
        m_textTable.try_emplace(row.label, row);
        if (!row.label.empty()) m_keyLeads.set(static_cast<unsigned char>(row.label[0]));
    }
}

}  // namespace zuSystem
