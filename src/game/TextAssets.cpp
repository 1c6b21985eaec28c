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

constexpr std::array<LanguageCode, 9> kLanguages = {
    LanguageCode::ja, LanguageCode::en, LanguageCode::fr,    LanguageCode::it,    LanguageCode::es,
    LanguageCode::de, LanguageCode::ko, LanguageCode::zh_cn, LanguageCode::zh_tw,
};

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
    for (const TextTableFile& file : files) file.table->Load(file.path);
    RegisterTextTables(files);
}

void RegisterTextTables(const std::vector<TextTableFile>& tables) {
    const auto latin = engine::Font::Open(
        "DejaVuSans",
        engine::Settings::GetString("latinFontPath", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const auto cjk = engine::Font::Open(
        "WenQuanYiMicroHei",
        engine::Settings::GetString("cjkFontPath", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    engine::Resources::Register(latin->name(), latin);
    engine::Resources::Register(cjk->name(), cjk);

    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const LanguageCode code = kLanguages[i];
        const std::string name(LanguageCodeName(code));
        engine::Resources::Register("TextDatabase_" + name, tables[i].table);
        zuSystem::zuLanguageTextData::Data data;
        data.code = code;
        data.type = FontTypeOf(code);
        data.fonts = {data.type == FontType::ea ? latin : cjk};
        data.textDatabase = tables[i].table;
        engine::Resources::RegisterTemplate(TemplateName(code), [data](engine::GameObject& root) {
            root.AddComponent<zuSystem::zuLanguageTextData>()->m_languageTextData = data;
        });
    }
}

std::vector<zuSystem::zuTextDatabaseManager::Data> LanguageTextDatas() {
    std::vector<zuSystem::zuTextDatabaseManager::Data> datas;
    for (const LanguageCode code : kLanguages)
        datas.push_back({code, engine::Resources::Load<engine::ObjectTemplate>(TemplateName(code))});
    return datas;
}

}  // namespace zuGame
