#include "data/gValue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/Rounding.h"
#include "engine/core/NumberFormat.h"

namespace zuGame {
namespace {

std::map<int, std::string> MakeValueSymbols() {
    std::map<int, std::string> symbols{{1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    for (int key = 5; key <= 102; ++key) {
        const char first = static_cast<char>('a' + (key - 5) / 26);
        const char second = static_cast<char>('a' + (key - 5) % 26);
        symbols.emplace(key, std::string{first, second});
    }
    return symbols;
}

double RoundTiesAwayFromZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

// Only an amount with a fraction uses the caller's format; a whole amount has no decimals.
void AppendAmount(std::string& builder, double amount, const std::string& format) {
    builder += engine::FormatNumber(amount, std::fmod(amount, 1.0) > 0 ? std::string_view(format) : "F0");
}

std::string WithoutSymbol(const std::string& text, const std::string& symbol) {
    std::string rest;
    std::size_t from = 0;
    for (std::size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, from)) {
        rest.append(text, from, at - from);
        from = at + symbol.size();
    }
    rest.append(text, from);
    return rest;
}

}  // namespace

const std::map<int, std::string> gValue::s_valueSymbol = MakeValueSymbols();
// The small-string buffer already holds the 10 characters a short form needs.
std::string gValue::s_sbWork;

void gValue::Parse(std::string& builder, double value, const std::string& format) {
    builder.clear();
    if (value < 0 || !std::isfinite(value)) {
        builder += engine::FormatNumber(value, "");
        return;
    }
    if (value == 0) {
        builder += '0';
        return;
    }
    const double lg = std::log10(value);
    const int p = static_cast<int>(lg);  // within [-324, 309] for a finite positive value
    // The power is fixed before the mantissa is rounded, so 999999 comes out as 1000K.
    const double m = RoundTiesTowardZero(std::pow(10.0, lg - p), 6);
    const int q = p / 3;
    const int r = p - 3 * q;
    const auto symbol = s_valueSymbol.find(q);
    if (symbol == s_valueSymbol.end()) {
        AppendAmount(builder, RoundTiesAwayFromZero(m * std::pow(10.0, p), 2), format);
        return;
    }
    AppendAmount(builder, RoundTiesAwayFromZero(m * std::pow(10.0, r), 2), format);
    builder += symbol->second;
}

std::string gValue::Parse(double value, const std::string& format) {
    Parse(s_sbWork, value, format);
    return s_sbWork;
}

std::string gValue::Parse(int value, const std::string& format) {
    return Parse(static_cast<double>(value), format);
}

double gValue::ToDouble(const std::string& text) {
    double value = 0;
    if (!TryToDouble(text, value))
        throw std::invalid_argument("\"" + text + "\" is not a number or short-form amount");
    return value;
}

bool gValue::TryToDouble(const std::string& text, double& out) {
    // Every symbol holds K, M, B, T or a lower-case letter: without one the text is a plain number,
    // and the hundred symbols need no search (the tables hold thousands of such amounts).
    const bool symbols = std::any_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == 'K' || c == 'M' || c == 'B' || c == 'T';
    });
    if (!symbols) return engine::ParseDouble(text, out);
    for (const auto& [key, symbol] : s_valueSymbol) {
        const std::size_t last = text.rfind(symbol);
        if (last == std::string::npos || last == 0) continue;
        double number = 0;
        if (!engine::ParseDouble(WithoutSymbol(text, symbol), number)) return false;
        out = number * std::pow(1000.0, key);
        return true;
    }
    return engine::ParseDouble(text, out);
}

double gValue::ParseInteger(double value) {
    if (value == 0) return 0;
    // nearbyint in the default rounding mode sends halves to even.
    if (value < 0 || !std::isfinite(value)) return std::nearbyint(value);
    const double lg = std::log10(value);
    const int p = static_cast<int>(lg);
    const double m = RoundTiesTowardZero(std::pow(10.0, lg - p), 1);
    return m * std::pow(10.0, p % 3) * std::pow(1000.0, p / 3);
}

}  // namespace zuGame
