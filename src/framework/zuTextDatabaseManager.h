#pragma once
// The global text database: holds the current language's table (loaded from that language's object
// template, placed under the manager's own object) and answers lookups by label key. The static
// lookups act on the global instance and give empty results when there is none.
// The manager's object must hold nothing else below it: loading a language destroys every active
// object under it.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "framework/LanguageCode.h"
#include "framework/TextData.h"
#include "framework/zuGlobalBehaviour.h"
#include "framework/zuLanguageTextData.h"

namespace zuSystem {

class zuTextDatabaseManager : public zuGlobalBehaviour<zuTextDatabaseManager> {
public:
    struct Data {
        LanguageCode code = LanguageCode::ja;
        std::shared_ptr<engine::ObjectTemplate> prefab;
    };

    // Set when a manager is created; nothing depends on it.
    static inline bool initialized = false;
    // The current language; `ja` until the first change.
    LanguageCode languageCode = LanguageCode::ja;
    // One language template per language, editor-set.
    std::vector<Data> m_languageTextDatas;

    void Awake() override { initialized = true; }

    // The label's text in the current language: "" for a label not in the table, the stored text
    // when `_args` is empty, otherwise the stored text formatted with `_args`. A text key ("TL_")
    // missing from a loaded language is logged once per key.
    static std::string GetText(const std::string& _label, const std::vector<std::string>& _args = {});
    // GetText's stored text without a copy: none for a label not in the table (logged as GetText
    // logs it). Valid until the language is loaded again.
    static const std::string* FindText(const std::string& _label);
    // False for an empty key or one not in the table.
    static bool HasText(const std::string& _label);
    // The label of a text that counts `_count` things (the count as shown): its singular form, the
    // label with "_ONE" added, when the table has that form and the current language says the count
    // in the singular; else the label itself. A shown "1" is singular in every language (those
    // without a singular hold their plural text under "_ONE"), so a panel keeping the chosen label
    // reads right after a language change; French says "0" in the singular too.
    static std::string CountLabel(const std::string& _label, const std::string& _count);
    // The row, or none; valid until the language is loaded again.
    static const TextData* GetData(const std::string& _label);
    // The loaded language, loading the current one first when none is loaded.
    static zuLanguageTextData* GetLanguageData();
    // The loaded language's font at the index (zuLanguageTextData::GetFont); none without a language.
    // Valid until the language is loaded again.
    static const std::shared_ptr<engine::Font>& GetGlyphFont(std::int32_t _index);

    // Switches to the language (unless it is the current one and not forced), loads its table and
    // redraws every loaded panel label, active or not.
    void ChangeLaunguage(LanguageCode _language, bool _force);
    // Replaces the loaded language with the template of `languageCode`; with no template for it the
    // table stays empty.
    void LoadLanguage();

private:
    static const bool s_resetRegistered;

    engine::Ref<zuLanguageTextData> m_languageTextData;
    std::unordered_map<std::string, TextData> m_textTable;
    // The first bytes of the table's keys: a label starting with any other (a number drawn every
    // frame) is known missing without hashing it.
    std::bitset<256> m_keyLeads;
};

}  // namespace zuSystem
