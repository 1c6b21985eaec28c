#pragma once
// Standard numeric format strings, always in the invariant form (decimal point ".", no digit grouping).
//   "" "G" "g"   general: a double as the shortest text that reads back to the same double ("0.1", "1500",
//                "1e+21", "-0"); an integer as its digits.
//   "F<n>" "f<n>" fixed with n decimals; "F" alone is "F2". The exact binary value is rounded to n decimals;
//                a value exactly halfway goes away from zero (1.125 gives "1.13", 2.5 with "F0" gives "3"),
//                while 2.675, stored just below the half, gives "2.67".
//   "D<n>" "d<n>" integers only: at least n digits, zero-padded after the sign ("D2" of -1 is "-01").
// n is 0 to 99. Non-finite doubles are "NaN", "Infinity" and "-Infinity" in every format. Any other format
// string (or "D" for a double) is logged as an error once per format and the general form is used.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(std::int64_t value, std::string_view format);
// Without it an int argument would be ambiguous between the two overloads above.
inline std::string FormatNumber(int value, std::string_view format) {
    return FormatNumber(static_cast<std::int64_t>(value), format);
}

// Reads an invariant decimal number (optional "-", digits with optional ".", optional exponent), or
// "NaN" / "Infinity" in any case ("inf" too). The whole text must be the number apart from leading and
// trailing white space.
// Returns false and leaves `out` unchanged otherwise, also for a value outside the double range.
bool ParseDouble(std::string_view text, double& out);

}  // namespace engine
