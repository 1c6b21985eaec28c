#pragma once
// The four kinds of sound, each with its own master volume.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

enum class SoundType : std::int32_t {
    Invalid = -1,
    BGM = 0,     // music
    SE = 1,      // interface and command sounds
    SE_SUB = 2,  // battle sounds
    ENV = 3,     // ambience
    MAX_NUM = 4,
};

template <>
struct EnumMembers<SoundType> {
    static constexpr std::string_view typeName = "SoundType";
    static constexpr std::array<std::pair<std::string_view, SoundType>, 4> list{{
        {"BGM", SoundType::BGM},
        {"SE", SoundType::SE},
        {"SE_SUB", SoundType::SE_SUB},
        {"ENV", SoundType::ENV},
    }};
};

}  // namespace zuGame
