#pragma once
// A save comes from outside: every level and count in it is brought into the range the rules and
// tables give it when it is loaded, with one warning naming the record and the field, and counts
// stop at the int limit instead of overflowing.
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"

namespace zuGame {

// `_value` within [_lo, _hi] (NaN reads as _lo). The field is "<array>[<index>].<member>" when an
// index is given (without ".<member>" for an array of plain values), else `_field` alone.
template <class T>
T ClampSaved(T _value, T _lo, T _hi, std::string_view _record, std::string_view _field, int _index = -1,
             std::string_view _member = {}) {
    T clamped = _value;
    if constexpr (std::numeric_limits<T>::has_quiet_NaN) {
        if (std::isnan(_value)) clamped = _lo;
    }
    if (clamped < _lo) clamped = _lo;
    if (clamped > _hi) clamped = _hi;
    if (clamped == _value) return clamped;
    if (_index < 0) {
        engine::Log::Warning("save record ", _record, ", field ", _field, ": ", _value, " is outside ", _lo,
                             " to ", _hi, ", read as ", clamped);
    } else {
        engine::Log::Warning("save record ", _record, ", field ", _field, "[", _index, "]",
                             _member.empty() ? "" : ".", _member, ": ", _value, " is outside ", _lo, " to ",
                             _hi, ", read as ", clamped);
    }
    return clamped;
}

// A count that is never negative.
inline int ClampSavedCount(int _value, std::string_view _record, std::string_view _field) {
    return ClampSaved(_value, 0, std::numeric_limits<int>::max(), _record, _field);
}

// One more, stopping at the int limit.
inline int CountUp(int _count) {
    return _count < std::numeric_limits<int>::max() ? _count + 1 : _count;
}

}  // namespace zuGame
