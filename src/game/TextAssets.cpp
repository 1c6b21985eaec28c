/*
 * Pairs each supported language with a text table and a font, and publishes both as named
 * resources. Tables are created unread with their paths, loaded, then registered together with a
 * template that carries table, font and language code. The language list and the template naming
 * function are shared by the registering and the looking-up side, so both agree on order and
 * names. Registration has to come before the font check and before the language list is requested,
 * since both look up what it stored.
 */
#include "game/TextAssets.h"

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/device/Settings.h"
#include "engine/render/Font.h"
#include "framework/zuLanguageTextData.h"
#include "framework/zuTextDatabase.h"

namespace zuGame {
namespace {

using zuSystem::FontType;
using zuSystem::LanguageCode;

// The order matters: RegisterTextTables matches tables to languages by position in this array.
constexpr std::array<LanguageCode, 9> kLanguages = {
    LanguageCode::ja, LanguageCode::en, LanguageCode::fr,    LanguageCode::it,    LanguageCode::es,
    LanguageCode::de, LanguageCode::ko, LanguageCode::zh_cn, LanguageCode::zh_tw,
};

// English, French, Italian, Spanish and German take the default branch and share the type ea,
// which later selects the Latin font.
FontType FontTypeOf(LanguageCode code) {
    switch (code) {
        case LanguageCode::ja:
            return FontType::ja;
        case LanguageCode::ko:
            return FontType::ko;
        case LanguageCode::zh_cn:
            return FontType::zh_cn;
        case LanguageCode::zh_tw:
            return FontType::zh_tw;
        default:
            return FontType::ea;
    }
}

// The two fonts: their resource names, settings and the paths used when the settings give none.
struct FontSetting {
    const char* name;
    const char* setting;
    const char* fallback;
};
constexpr FontSetting kLatinFont{"DejaVuSans", "latinFontPath",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr FontSetting kCjkFont{"WenQuanYiMicroHei", "cjkFontPath",
                               "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

std::string FontPath(const FontSetting& font) {
    return engine::Settings::GetString(font.setting, font.fallback);
}

std::string TemplateName(LanguageCode code) {
    return "LanguageText_" + std::string(LanguageCodeName(code));
}

}  // namespace

std::vector<TextTableFile> TextTableFiles(const std::string& textDir) {
    std::vector<TextTableFile> files;
    for (const LanguageCode code : kLanguages)
        files.push_back({std::make_shared<zuSystem::zuTextDatabase>(),
                         textDir + "/" + std::string(LanguageCodeName(code)) + ".tsv"});
    return files;
}

void RegisterTextAssets(const std::string& textDir) {
    const std::vector<TextTableFile> files = TextTableFiles(textDir);
    // Every table is read before the first registration; loading inside the registering loop would
    // leave earlier languages registered when a later table throws.
    for (const TextTableFile& file : files) file.table->Load(file.path);
    RegisterTextTables(files);
}

void RegisterTextTables(const std::vector<TextTableFile>& tables) {
    const auto latin = engine::Font::Open(kLatinFont.name, FontPath(kLatinFont));
    const auto cjk = engine::Font::Open(kCjkFont.name, FontPath(kCjkFont));
    engine::Resources::Register(latin->name(), latin);
    engine::Resources::Register(cjk->name(), cjk);

    // Expects at least one table per entry of kLanguages, in the same order, as TextTableFiles
    // returns them.
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const LanguageCode code = kLanguages[i];
        const std::string name(LanguageCodeName(code));
        engine::Resources::Register("TextDatabase_" + name, tables[i].table);
        zuSystem::zuLanguageTextData::Data data;
        data.code = code;
        data.type = FontTypeOf(code);
        // For example, fr has type ea and gets DejaVuSans, while ko has its own type and gets
        // WenQuanYiMicroHei.
        data.fonts = {data.type == FontType::ea ? latin : cjk};
        data.textDatabase = tables[i].table;
        // Captured by value, because the template is built after this loop's local is gone.
        engine::Resources::RegisterTemplate(TemplateName(code), [data](engine::GameObject& root) {
            root.AddComponent<zuSystem::zuLanguageTextData>()->m_languageTextData = data;
        });
    }
}

// One opened font is enough, and `error` is written only when both fail.
bool AFontIsOpen(std::string& error) {
    std::string tried;
    for (const FontSetting* font : {&kLatinFont, &kCjkFont}) {
        const auto opened = engine::Resources::Load<engine::Font>(std::string(font->name));
        if (opened && opened->loaded()) return true;
        // Joins the failures into one sentence: the first adds latinFontPath with its path and
        // environment name, the second follows after " nor ".
        tried += std::string(tried.empty() ? "" : " nor ") + font->setting + " '" + FontPath(*font) + "' (" +
                 engine::Settings::EnvironmentName(font->setting) + ")";
    }
    error = "no font can be opened: neither " + tried + "; the window would show no text";
    return false;
}

std::vector<zuSystem::zuTextDatabaseManager::Data> LanguageTextDatas() {
    std::vector<zuSystem::zuTextDatabaseManager::Data> datas;
    for (const LanguageCode code : kLanguages)
        datas.push_back({code, engine::Resources::Load<engine::ObjectTemplate>(TemplateName(code))});
    return datas;
}

}  // namespace zuGame
