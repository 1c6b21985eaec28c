#pragma once
// The component on a language's object template: the language's code, font family, fonts and
// text table, all editor-set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "framework/FontType.h"
#include "framework/LanguageCode.h"
#include "framework/zuTextDatabase.h"

namespace zuSystem {

class zuLanguageTextData : public engine::Component {
public:
    struct Data {
        LanguageCode code = LanguageCode::ja;
        FontType type = FontType::ja;
        std::vector<std::shared_ptr<engine::Font>> fonts;  // addressed by index
        std::shared_ptr<zuTextDatabase> textDatabase;
    };

    Data m_languageTextData;  // editor-set

    const std::shared_ptr<zuTextDatabase>& GetTexrDatabase() const { return m_languageTextData.textDatabase; }
    LanguageCode GetCode() const { return m_languageTextData.code; }
    // The font at the index, the first font for an index outside the fonts, none without fonts.
    // Valid while the fonts stay as they are.
    const std::shared_ptr<engine::Font>& GetFont(std::int32_t _index) const {
        const auto& fonts = m_languageTextData.fonts;
        if (fonts.empty()) return kNoFont;
        return fonts[_index < 0 || _index >= GetFontNum() ? 0 : static_cast<std::size_t>(_index)];
    }
    std::int32_t GetFontNum() const { return static_cast<std::int32_t>(m_languageTextData.fonts.size()); }
    // With fonts, makes `_result` hold their names in order (a missing font has an empty name);
    // without fonts it is left as it is.
    void GetFontNames(std::vector<std::string>& _result) const;

private:
    static inline const std::shared_ptr<engine::Font> kNoFont;
};

}  // namespace zuSystem
