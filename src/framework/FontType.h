#pragma once
// The family of a language's font set: the four East Asian sets and `ea` for the Latin languages.
#include <cstdint>

namespace zuSystem {

enum class FontType : std::int32_t {
    ja = 0,
    ko = 1,
    zh_cn = 2,
    zh_tw = 3,
    ea = 4,
};

}  // namespace zuSystem
