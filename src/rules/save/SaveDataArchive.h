#pragma once
// What the save archives share: which element types are nested records, and which enumeration
// values a file may hold.
#include <type_traits>

#include "data/EnumMembers.h"
#include "engine/core/DateTime.h"
#include "framework/LanguageCode.h"

namespace zuGame {

class SaveDataArchive {
public:
    // Nested records are walked field by field; everything else is one value.
    template <class T>
    static constexpr bool kIsRecord =
        std::is_class_v<T> && !std::is_same_v<T, engine::DateTime> && !std::is_same_v<T, engine::TimeSpan>;

    // A value some member has; "Max", one past the last, counts only where a member shares it.
    template <class E>
    static bool IsMember(E _value) {
        if constexpr (std::is_same_v<E, zuSystem::LanguageCode>) {
            const auto raw = static_cast<int>(_value);
            return raw >= -1 && raw < static_cast<int>(zuSystem::LanguageCode::max_num);
        } else {
            for (const auto& [name, value] : EnumMembers<E>::list) {
                if (value == _value && name != "Max") return true;
            }
            return false;
        }
    }
};

}  // namespace zuGame
