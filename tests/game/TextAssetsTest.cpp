/*
 * Checks the game's text tables language by language: matching keys and placeholders, singular and
 * plural pairs, unbreakable amounts, keys named by the data tables, font coverage and a load with
 * a table missing. Apart from that last failing load, a test registers the assets, walks
 * LanguageTextDatas, instantiates the prefab of a language and reads its rows through the
 * zuLanguageTextData component. Registration has to come before that walk, as the prefabs are null
 * when it has failed. Placeholders reduces a text to a short signature, so that translations with
 * different wording can still be compared.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/ui/Utf8.h"
#include "framework/zuTextFormat.h"
#include "game/TextAssets.h"

namespace {
using zuSystem::LanguageCode;
using zuSystem::zuLanguageTextData;
using zuSystem::zuTextDatabase;

const std::string kTextDir = HALVORA_SOURCE_DIR "/assets/text";
const std::string kTableDir = HALVORA_SOURCE_DIR "/assets/tables";

// The markers a text's valid placeholders {0} .. {2} turn into; anything else keeps a brace.
std::string Placeholders(const std::string& text) {
    // The literals are split because a hex escape takes every hex digit that follows: "\x010"
    // would be the single character 0x10, not 0x01 followed by '0'.
    const std::vector<std::string> markers{
        "\x01"
        "0",
        "\x01"
        "1",
        "\x01"
        "2"};
    const std::string formatted = zuSystem::zuTextFormat::Format(text, markers);
    // A literal brace in a text counts as invalid too, not just a bad index such as {3}.
    if (formatted.find_first_of("{}") != std::string::npos) return "invalid";
    std::string found;
    // Going by marker and not by position makes the result independent of word order and repeats:
    // "{1} of {0}, {1}" gives "01", the same as "{0}: {1}".
    for (const auto& marker : markers)
        if (formatted.find(marker) != std::string::npos) found += marker.back();
    return found;
}

class TextAssetsTest : public EngineFixture {};

TEST_F(TextAssetsTest, EveryKeyInEveryLanguageWithTheSamePlaceholders) {
    zuGame::RegisterTextAssets(kTextDir);
    const auto datas = zuGame::LanguageTextDatas();
    // The exact count keeps the loop below from passing over a shortened list.
    ASSERT_EQ(datas.size(), 9u);

    std::map<std::string, std::string> reference;  // key -> placeholders, from the first language
    for (const auto& [code, prefab] : datas) {
        // The ASSERT forms leave the test at once, which the dereferences after them rely on; the
        // EXPECT checks on rows go on, so one run lists every bad row.
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* go = engine::Instantiate(*prefab);
        const auto* language = go->GetComponent<zuLanguageTextData>();
        ASSERT_NE(language, nullptr);
        ASSERT_EQ(language->GetCode(), code);
        const std::string name(LanguageCodeName(code));
        std::map<std::string, std::string> keys;
        for (const auto& row : language->GetTexrDatabase()->dataList()) {
            EXPECT_TRUE(row.label.starts_with("TL_")) << name << ": " << row.label;
            EXPECT_FALSE(row.text.empty()) << name << ": " << row.label;
            // The insert fails on a label already seen, and the map then keeps the placeholders of
            // the first row with that label.
            EXPECT_TRUE(keys.emplace(row.label, Placeholders(row.text)).second)
                << name << ": twice " << row.label;
            EXPECT_NE(keys[row.label], "invalid") << name << ": " << row.label << " \"" << row.text << "\"";
        }
        // The first language is compared with itself; from then on map equality catches a missing
        // key, an extra key and a differing placeholder set alike.
        if (reference.empty()) reference = keys;
        EXPECT_EQ(keys, reference) << name << " differs from ja in keys or placeholders";
    }
    // Equality between languages can't notice a key that is absent from all of them, so these are
    // looked up by name.
    for (const char* key :
         {"TL_SYSTEM_ERROR_001", "TL_DIALOG_REVIEW_TEXT_001", "TL_COMMON_MINERAL", "TL_COMMON_BATTERY",
          "TL_COMMON_ENERGY", "TL_COMMON_SKILL_POINT_GET_NUM", "TL_COMMON_MEMORY_GET_NUM",
          "TL_LEVEL_VALUE_002", "TL_DIALOG_UFO_REWARD_TEXT_001", "TL_DIALOG_UFO_REWARD_TEXT_003",
          "TL_DIALOG_MODULE_REWARD_TEXT_001", "TL_DIALOG_LIMIT_OVER_REWARD_TEXT_001"})
        EXPECT_TRUE(reference.contains(key)) << key;
}

// A singular form ("_ONE") stands in for its plural with the same values; the languages that say
// every count alike hold the plural's text under it, so a label picked for one reads right in them.
TEST_F(TextAssetsTest, ASingularFormMatchesItsPlural) {
    zuGame::RegisterTextAssets(kTextDir);
    int singulars = 0;
    for (const auto& [code, prefab] : zuGame::LanguageTextDatas()) {
        const auto* language = engine::Instantiate(*prefab)->GetComponent<zuLanguageTextData>();
        ASSERT_NE(language, nullptr);
        std::map<std::string, std::string> texts;
        for (const auto& row : language->GetTexrDatabase()->dataList()) texts.emplace(row.label, row.text);
        const bool countsAlike = code == LanguageCode::ja || code == LanguageCode::ko ||
                                 code == LanguageCode::zh_cn || code == LanguageCode::zh_tw;
        for (const auto& [label, text] : texts) {
            if (!label.ends_with("_ONE")) continue;
            const std::string name = std::string(LanguageCodeName(code)) + ": " + label;
            // Drops the four characters of "_ONE", so "TL_X_ONE" is paired with "TL_X".
            const auto plural = texts.find(label.substr(0, label.size() - 4));
            ASSERT_NE(plural, texts.end()) << name << " has no plural";
            EXPECT_EQ(Placeholders(text), Placeholders(plural->second)) << name;
            if (countsAlike) {
                EXPECT_EQ(text, plural->second) << name;
            }
            ++singulars;
        }
    }
    // A floor on the total over all languages, ten each on average, so the test can't pass because
    // no label matched the suffix.
    EXPECT_GE(singulars, 9 * 10);
}

// A capsule's effect keeps each amount on the line of its unit ("10 min", "100 %") however its label
// wraps: the two are joined by a no-break space, where the line breaker never breaks.
TEST_F(TextAssetsTest, ACapsulesAmountsStayOnTheLineOfTheirUnits) {
    zuGame::RegisterTextAssets(kTextDir);
    int checked = 0;
    for (const auto& [code, prefab] : zuGame::LanguageTextDatas()) {
        engine::GameObject* go = engine::Instantiate(*prefab);
        const auto* language = go->GetComponent<zuLanguageTextData>();
        ASSERT_NE(language, nullptr);
        for (const auto& row : language->GetTexrDatabase()->dataList()) {
            if (!row.label.starts_with("TL_CAPSULE_EFFECT_")) continue;
            // These units begin with an ordinary space. A no-break space is a different byte
            // sequence in UTF-8, so "10 min" is found only when it is joined by the plain one.
            for (const char* unit : {" min", " Min.", " %"})
                EXPECT_EQ(row.text.find(unit), std::string::npos)
                    << LanguageCodeName(code) << ": " << row.label << " \"" << row.text
                    << "\" breaks before \"" << (unit + 1) << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 9 * 6);
}

// The game-data tables name their labels by key; each of those keys must have a text everywhere.
TEST_F(TextAssetsTest, EveryKeyOfTheTablesInEveryLanguage) {
    // A key used by several tables keeps the first one read, which is enough to point to in a
    // failure message.
    std::map<std::string, std::string> used;  // key -> a table that names it
    // The files are searched as raw text, not parsed, so a quoted key is found at any depth of
    // nesting.
    const std::regex key("\"(TL_[^\"]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(kTableDir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The iterators of the search below point into this string, so it has to be a named object
        // that outlives them.
        const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator it(json.begin(), json.end(), key), end; it != end; ++it)
            used.emplace((*it)[1], entry.path().filename().string());
    }
    // With no keys collected, the loops below would check nothing and still pass.
    ASSERT_FALSE(used.empty());

    zuGame::RegisterTextAssets(kTextDir);
    for (const auto& [code, prefab] : zuGame::LanguageTextDatas()) {
        const auto* language = engine::Instantiate(*prefab)->GetComponent<zuLanguageTextData>();
        std::set<std::string> labels;
        for (const auto& row : language->GetTexrDatabase()->dataList()) labels.insert(row.label);
        for (const auto& [label, table] : used)
            EXPECT_TRUE(labels.contains(label)) << LanguageCodeName(code) << ": " << label << " of " << table;
    }
}

// Every character of a language's texts has a glyph in that language's font (no empty boxes).
TEST_F(TextAssetsTest, FontsCoverTheirLanguagesTexts) {
    zuGame::RegisterTextAssets(kTextDir);
    for (const auto& [code, prefab] : zuGame::LanguageTextDatas()) {
        const auto* language = engine::Instantiate(*prefab)->GetComponent<zuLanguageTextData>();
        const auto font = language->GetFont(0);
        ASSERT_NE(font, nullptr);
        // Skipping leaves the whole test, so the languages after this one aren't checked either.
        if (!font->loaded()) GTEST_SKIP() << "font " << font->path() << " is not installed";
        _TTF_Font* face = font->Face(20, true);
        for (const auto& row : language->GetTexrDatabase()->dataList()) {
            // The loop header has no step of its own: Next moves pos past the character it
            // decodes, which may take several bytes.
            for (std::size_t pos = 0; pos < row.text.size();) {
                const char32_t cp = engine::utf8::Next(row.text, pos);
                // A line break is layout and needs no glyph.
                if (cp == '\n') continue;
                // The 32-bit query also takes code points above U+FFFF. The cast to int lets the
                // message print the code point as a hex number.
                EXPECT_TRUE(TTF_GlyphIsProvided32(face, cp)) << LanguageCodeName(code) << " " << row.label
                                                             << ": U+" << std::hex << static_cast<int>(cp);
            }
        }
    }
}

TEST_F(TextAssetsTest, MissingTableStopsWithItsNameAndRegistersNothing) {
    const ScratchDir scratch;
    const std::string dir = scratch.File("text");
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kTextDir + "/ja.tsv", dir + "/ja.tsv",
                               std::filesystem::copy_options::overwrite_existing);
    // Removing a file that isn't there is no error, so en.tsv is sure to be absent whatever the
    // directory held before.
    std::filesystem::remove(dir + "/en.tsv");
    try {
        zuGame::RegisterTextAssets(dir);
        // Reached only when the load returns normally.
        FAIL() << "a missing table must stop the load";
    } catch (const zuSystem::zuDataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(dir + "/en.tsv"), std::string::npos) << e.what();
    }
    // The ja table was there to be read, yet it must not be registered either: a failed load
    // leaves nothing half done. The list of languages keeps its entries, with a null prefab.
    EXPECT_EQ(engine::Resources::Load<zuTextDatabase>("TextDatabase_ja"), nullptr);
    EXPECT_EQ(zuGame::LanguageTextDatas()[0].prefab, nullptr);
}

}  // namespace
