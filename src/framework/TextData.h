#pragma once
// One row of a text table.
#include <string>
#include <vector>

namespace zuSystem {

struct TextData {
    std::string label;               // the key, e.g. "TL_SYSTEM_ERROR_001"
    std::vector<std::string> fonts;  // font names given by the row; kept, not used for drawing
    std::string text;                // may hold line feeds and placeholders "{0}" .. "{2}"
    bool operator==(const TextData&) const = default;
};

}  // namespace zuSystem
