/*
 * Writes the font names by index into the caller's vector; a null font still takes its place, so
 * positions match the font indices.
 */
#include "framework/zuLanguageTextData.h"

namespace zuSystem {

void zuLanguageTextData::GetFontNames(std::vector<std::string>& _result) const {
    const auto& fonts = m_languageTextData.fonts;
    if (fonts.empty()) return;
    _result.resize(fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) _result[i] = fonts[i] ? fonts[i]->name() : std::string();
}

}  // namespace zuSystem
