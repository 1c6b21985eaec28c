#pragma once
// Composite formatting of texts: "{index[,alignment][:format]}" is the value at index, padded with
// spaces to |alignment| (on the left for a positive alignment, on the right for a negative one);
// "{{" and "}}" are literal braces. A text value ignores the format; a number is written by
// engine::FormatNumber with it (invariant, "." decimal point).
// Formatting never fails: a brace that does not start a valid item, an index with no value and a
// lone "}" are copied as they stand, and every value passed is usable (not only the first three).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zuSystem {

class zuTextFormat {
public:
    using Value = std::variant<std::string_view, std::int64_t, double>;

    zuTextFormat() = delete;
    static std::string Format(std::string_view format, std::span<const std::string> args);
    static std::string Format(std::string_view format, std::span<const Value> args);
};

}  // namespace zuSystem
