#include "engine/core/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class Style { General, Fixed, Decimal, Unknown };

struct FormatSpec {
    Style style = Style::Unknown;
    int digits = 0;
};

FormatSpec ReadFormat(std::string_view format) {
    if (format.empty()) return {Style::General, 0};
    FormatSpec spec;
    switch (format[0]) {
        case 'G':
        case 'g':
            spec = {Style::General, 0};
            break;
        case 'F':
        case 'f':
            spec = {Style::Fixed, 2};
            break;
        case 'D':
        case 'd':
            spec = {Style::Decimal, 0};
            break;
        default:
            return {};
    }
    const std::string_view digits = format.substr(1);
    if (digits.empty()) return spec;
    if (spec.style == Style::General || digits.size() > 2) return {};
    spec.digits = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return {};
        spec.digits = spec.digits * 10 + (c - '0');
    }
    return spec;
}

// Once per format and value type, so a label redrawn every frame does not flood the log.
void ReportUnsupported(std::string_view format, std::string_view typeName) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::string key(format);
    key.append("\n").append(typeName);
    const std::lock_guard lock(mutex);
    if (!reported.insert(std::move(key)).second) return;
    Log::Error("number format \"", format, "\" is not supported for ", typeName, "; using the general form");
}

std::string GeneralText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 32> buffer;  // the shortest form of a double needs at most 24 characters
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Exactly halfway between two n-decimal neighbours means the binary value has exactly n + 1 fractional
// bits: v = odd / 2^(n+1) makes v * 10^n = odd * 5^n / 2.
bool IsExactTie(double magnitude, int decimals) {
    if (magnitude >= 0x1p52) return false;  // already a whole number
    const double scaled = std::ldexp(magnitude, decimals + 1);
    return scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
}

// Turns the exact text of a tie (its last digit the 5) into the neighbour away from zero.
void RoundTieAwayFromZero(std::string& text, int decimals) {
    text.pop_back();
    if (decimals == 0) text.pop_back();  // the decimal point
    const std::size_t first = text[0] == '-' ? 1 : 0;
    for (std::size_t i = text.size(); i-- > first;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(first, 1, '1');
}

// The fixed text of a value whose scaled magnitude lies below 2^52 with at most 15 decimals, from
// whole numbers (a HUD clock formats one every frame): v * 10^n is r plus the product's exact error
// e, and r's fraction f (exact) with e tells the nearest whole number, a tie going away from zero.
// False for anything else.
bool SmallFixedText(double value, int decimals, std::string& text) {
    static constexpr std::array<std::uint64_t, 16> kPowers = [] {
        std::array<std::uint64_t, 16> powers{};
        std::uint64_t power = 1;
        for (std::uint64_t& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    if (decimals >= static_cast<int>(kPowers.size())) return false;
    const std::uint64_t power = kPowers[static_cast<std::size_t>(decimals)];
    const double scale = static_cast<double>(power);
    const double magnitude = std::fabs(value);
    const double r = magnitude * scale;
    if (!(r < 0x1p52)) return false;
    const double e = std::fma(magnitude, scale, -r);
    const double whole = std::floor(r);
    // f - 0.5 is exact, and the sign of its sum with e is that of the exact sum.
    const auto n = static_cast<std::uint64_t>(whole) + ((r - whole - 0.5) + e >= 0 ? 1 : 0);
    std::array<char, 40> buffer;
    char* end = buffer.data() + buffer.size();
    char* p = end;
    std::uint64_t fraction = n % power;
    for (int i = 0; i < decimals; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
    if (decimals > 0) *--p = '.';
    std::uint64_t integer = n / power;
    do {
        *--p = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
    if (std::signbit(value)) *--p = '-';
    text.assign(p, end);
    return true;
}

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return GeneralText(value);
    if (std::string text; SmallFixedText(value, decimals, text)) return text;
    // to_chars rounds the exact value correctly but sends halves to even; only exact ties need fixing.
    const bool tie = IsExactTie(std::fabs(value), decimals);
    std::array<char, 416> buffer;  // sign, 309 integer digits, point, up to 100 decimals
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, tie ? decimals + 1 : decimals);
    std::string text(buffer.data(), result.ptr);
    if (tie) RoundTieAwayFromZero(text, decimals);
    return text;
}

std::string IntegerText(std::int64_t value, int minDigits) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    const std::size_t sign = value < 0 ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (digits < static_cast<std::size_t>(minDigits)) text.insert(sign, minDigits - digits, '0');
    return text;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    const FormatSpec spec = ReadFormat(format);
    switch (spec.style) {
        case Style::General:
            return GeneralText(value);
        case Style::Fixed:
            return FixedText(value, spec.digits);
        case Style::Decimal:
        case Style::Unknown:
            break;
    }
    ReportUnsupported(format, "a double");
    return GeneralText(value);
}

std::string FormatNumber(std::int64_t value, std::string_view format) {
    const FormatSpec spec = ReadFormat(format);
    switch (spec.style) {
        case Style::General:
            return IntegerText(value, 0);
        case Style::Decimal:
            return IntegerText(value, spec.digits);
        case Style::Fixed: {
            std::string text = IntegerText(value, 0);
            if (spec.digits > 0) text.append(".").append(spec.digits, '0');
            return text;
        }
        case Style::Unknown:
            break;
    }
    ReportUnsupported(format, "an integer");
    return IntegerText(value, 0);
}

bool ParseDouble(std::string_view text, double& out) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace engine
