/*
 * Turns the JSON value at a key path of one table row into a checked C++ value. The single-value
 * readers here go through Require and the array readers through FindArray; both rest on Find, and
 * the To... converters then check kind and range. A failed check ends in Fail, which passes the
 * row index and key to the reader to throw. A row holds only references to the reader and its
 * node, so it must not outlive the reader.
 */
#include "data/GDJsonRow.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "data/GDJsonReader.h"
#include "data/gValue.h"

namespace zuGame {

// Never returns, which callers rely on: Require dereferences its pointer right after the null
// check that calls this.
void GDJsonRow::Fail(std::string_view key, const std::string& what) const {
    m_file.FailRow(m_index, key, what);
}

// Walks one step per turn: for "Level/Value" the slash at 5 gives the step "Level", begin becomes
// 6, and the rest, "Value", is the last step.
const GDJsonRow::Json* GDJsonRow::Find(std::string_view path) const {
    const Json* at = &m_node;
    std::size_t begin = 0;
    while (true) {
        const std::size_t slash = path.find('/', begin);
        const std::string_view step =
            path.substr(begin, slash == std::string_view::npos ? path.npos : slash - begin);
        // The message names the part already walked, without its trailing slash: "Level" when
        // begin is 6, and an empty key when the row itself is no object.
        if (!at->isObject()) Fail(path.substr(0, begin == 0 ? 0 : begin - 1), "expected an object");
        at = at->Find(step);
        // A null counts as missing at any depth, so a null "Level" makes "Level/Value" absent
        // instead of failing as a non-object.
        if (at == nullptr || at->isNull()) return nullptr;
        if (slash == std::string_view::npos) return at;
        begin = slash + 1;
    }
}

const GDJsonRow::Json* GDJsonRow::FindArray(std::string_view path) const {
    const Json* v = Find(path);
    if (v != nullptr && !v->isArray()) Fail(path, "expected an array");
    return v;
}

std::string GDJsonRow::ElementKey(std::string_view path, std::size_t i) {
    return std::string(path) + "[" + std::to_string(i) + "]";
}

std::string GDJsonRow::NumberText(double value) {
    std::ostringstream out;
    // Nine significant digits: -5 shows as "-5", while -2147483648 shows rounded as
    // "-2.14748365e+09".
    out.precision(9);
    out << value;
    return out.str();
}

std::string GDJsonRow::ToText(const Json& v, const Key& key) const {
    if (!v.isString()) FailAt(key, "expected a string");
    return std::string(v.text());
}

double GDJsonRow::ToDouble(const Json& v, const Key& key) const {
    if (!v.isNumber()) FailAt(key, "expected a number");
    const double d = v.number<double>();
    if (!std::isfinite(d)) FailAt(key, "outside the double range");
    return d;
}

int GDJsonRow::ToInt(const Json& v, const Key& key) const {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (v.isUnsigned()) {
        const auto u = v.number<std::uint64_t>();
        // Compared in 64 bits before narrowing, so 2147483648 is refused rather than turned into a
        // negative int.
        if (u > static_cast<std::uint64_t>(kMax)) FailAt(key, "outside the int range");
        return static_cast<int>(u);
    }
    if (v.isWholeNumber()) {
        const auto i = v.number<std::int64_t>();
        if (i < kMin || i > kMax) FailAt(key, "outside the int range");
        return static_cast<int>(i);
    }
    // Other numbers pass when they have no fraction: 3.0 gives 3, 3.5 fails. The range check must
    // come before the cast, because converting an out-of-range double to int is undefined.
    const double d = ToDouble(v, key);
    if (d != std::floor(d)) FailAt(key, "expected a whole number");
    if (d < kMin || d > kMax) FailAt(key, "outside the int range");
    return static_cast<int>(d);
}

double GDJsonRow::ToBigAmount(const Json& v, const Key& key) const {
    if (!v.isString()) FailAt(key, "expected an amount in short form (a string such as \"1.5K\")");
    const std::string_view text = v.text();
    double out = 0;
    // Parsed text must also be finite, so an amount too large for a double is refused here.
    if (!gValue::TryToDouble(std::string(text), out) || !std::isfinite(out))
        FailAt(key, "\"" + std::string(text) + "\" is not an amount in short form");
    return out;
}

const GDJsonRow::Json& GDJsonRow::Require(std::string_view path) const {
    const Json* v = Find(path);
    if (v == nullptr) Fail(path, "missing");
    return *v;
}

std::string GDJsonRow::Text(std::string_view path) const {
    return ToText(Require(path), path);
}

int GDJsonRow::Int(std::string_view path) const {
    return ToInt(Require(path), path);
}

float GDJsonRow::Float(std::string_view path) const {
    const double d = ToDouble(Require(path), path);
    // Checked before narrowing: 1e39 fits a double but not a float.
    if (std::abs(d) > std::numeric_limits<float>::max()) Fail(path, "outside the float range");
    return static_cast<float>(d);
}

double GDJsonRow::Double(std::string_view path) const {
    return ToDouble(Require(path), path);
}

double GDJsonRow::BigAmount(std::string_view path) const {
    return ToBigAmount(Require(path), path);
}

std::size_t GDJsonRow::ArraySize(std::string_view path) const {
    const Json* a = FindArray(path);
    return a == nullptr ? 0 : a->size();
}

std::vector<std::string> GDJsonRow::TextArray(std::string_view path) const {
    std::vector<std::string> out;
    if (const Json* a = FindArray(path)) {
        out.reserve(a->size());
        // A null element is not skipped as a null member is; it fails the string check, so
        // positions in the result match those in the file.
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(ToText((*a)[i], Key(path, i)));
    }
    return out;
}

std::vector<int> GDJsonRow::IntArray(std::string_view path) const {
    std::vector<int> out;
    if (const Json* a = FindArray(path)) {
        out.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(ToInt((*a)[i], Key(path, i)));
    }
    return out;
}

std::vector<double> GDJsonRow::DoubleArray(std::string_view path) const {
    std::vector<double> out;
    if (const Json* a = FindArray(path)) {
        out.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(ToDouble((*a)[i], Key(path, i)));
    }
    return out;
}

std::vector<double> GDJsonRow::BigAmountArray(std::string_view path) const {
    std::vector<double> out;
    if (const Json* a = FindArray(path)) {
        out.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(ToBigAmount((*a)[i], Key(path, i)));
    }
    return out;
}

}  // namespace zuGame
