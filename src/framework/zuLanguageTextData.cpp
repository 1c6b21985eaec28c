#include "framework/zuLanguageTextData.h"

namespace zuSystem {

namespace {

const std::shared_ptr<engine::Font> kNoFont;

}  // namespace

const std::shared_ptr<engine::Font>& zuLanguageTextData::GetFont(std::int32_t _index) const {
    const auto& fonts = m_languageTextData.fonts;
    if (fonts.empty()) return kNoFont;
    if (_index < 0 || _index >= GetFontNum()) _index = 0;
    return fonts[static_cast<std::size_t>(_index)];
}

void zuLanguageTextData::GetFontNames(std::vector<std::string>& _result) const {
    const auto& fonts = m_languageTextData.fonts;
    if (fonts.empty()) return;
    _result.resize(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) _result[i] = fonts[i] ? fonts[i]->name() : std::string();
}

}  // namespace zuSystem
