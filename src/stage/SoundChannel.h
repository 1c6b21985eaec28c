/*
 * Names the audio sources a sound row can ask for and pairs each name with its value. SoundManager
 * casts a channel to an index into m_audioSources, while the sound table's loader reads channels
 * by member name.
 */
#pragma once
// Index into the sound manager's bank of 30 audio sources. ENV and SE_001 are the same source, so
// ambience and the first effect channel cut each other off.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/EnumMembers.h"

namespace zuGame {

// The values are bank positions, so renumbering a member sends its sounds to another source.
enum class SoundChannel : std::int32_t {
    BGM = 0,
    ENV = 1,
    // Equal to ENV in every comparison; a switch cannot hold a case for both.
    SE_001 = 1,
    SE_002 = 2,
    SE_003 = 3,
    SE_004 = 4,
    SE_005 = 5,
    SE_006 = 6,
    SE_007 = 7,
    SE_008 = 8,
    SE_009 = 9,
    SE_010 = 10,
    SE_011 = 11,
    SE_012 = 12,
    SE_013 = 13,
    SE_014 = 14,
    SE_015 = 15,
    SE_016 = 16,
    SE_017 = 17,
    SE_018 = 18,
    SE_019 = 19,
    SE_020 = 20,
    SE_021 = 21,
    SE_022 = 22,
    SE_023 = 23,
    SE_024 = 24,
    SE_025 = 25,
    SE_026 = 26,
    SE_027 = 27,
    SE_028 = 28,
    SE_029 = 29,
    // One past the last index: a count rather than a channel, and so left out of the name list
    // below.
    MAX_NUM = 30,
};

template <>
struct EnumMembers<SoundChannel> {
    static constexpr std::string_view typeName = "SoundChannel";
    // 31 entries for 30 sources, since index 1 has two names. The size is written by hand: an
    // entry too many fails to compile, one too few leaves an empty pair at the end.
    static constexpr std::array<std::pair<std::string_view, SoundChannel>, 31> list{{
        {"BGM", SoundChannel::BGM},       {"ENV", SoundChannel::ENV},       {"SE_001", SoundChannel::SE_001},
        {"SE_002", SoundChannel::SE_002}, {"SE_003", SoundChannel::SE_003}, {"SE_004", SoundChannel::SE_004},
        {"SE_005", SoundChannel::SE_005}, {"SE_006", SoundChannel::SE_006}, {"SE_007", SoundChannel::SE_007},
        {"SE_008", SoundChannel::SE_008}, {"SE_009", SoundChannel::SE_009}, {"SE_010", SoundChannel::SE_010},
        {"SE_011", SoundChannel::SE_011}, {"SE_012", SoundChannel::SE_012}, {"SE_013", SoundChannel::SE_013},
        {"SE_014", SoundChannel::SE_014}, {"SE_015", SoundChannel::SE_015}, {"SE_016", SoundChannel::SE_016},
        {"SE_017", SoundChannel::SE_017}, {"SE_018", SoundChannel::SE_018}, {"SE_019", SoundChannel::SE_019},
        {"SE_020", SoundChannel::SE_020}, {"SE_021", SoundChannel::SE_021}, {"SE_022", SoundChannel::SE_022},
        {"SE_023", SoundChannel::SE_023}, {"SE_024", SoundChannel::SE_024}, {"SE_025", SoundChannel::SE_025},
        {"SE_026", SoundChannel::SE_026}, {"SE_027", SoundChannel::SE_027}, {"SE_028", SoundChannel::SE_028},
        {"SE_029", SoundChannel::SE_029},
    }};
};

}  // namespace zuGame
