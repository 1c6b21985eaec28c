#pragma once
// Typed reads of one row of a game-data table file. Keys of nested objects are paths with "/"
// ("Level/Value" is the member "Value" of the member "Level"). A key that is missing (or null) fails,
// except for an array, which then reads as absent (empty); so does a value of the wrong kind. Every
// failure names the file, the row and the key.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/EnumMembers.h"
#include "engine/core/QuickJson.h"

namespace zuGame {

class GDJsonReader;

class GDJsonRow {
public:
    using Json = engine::JsonNode;

    GDJsonRow(const GDJsonReader& file, const Json& node, std::size_t index)
        : m_file(file), m_node(node), m_index(index) {}

    std::size_t index() const { return m_index; }
    bool Has(std::string_view path) const { return Find(path) != nullptr; }

    std::string Text(std::string_view path) const;
    // A whole number in the int range.
    int Int(std::string_view path) const;
    float Float(std::string_view path) const;
    double Double(std::string_view path) const;
    // A big amount in the short text form ("1.5aa").
    double BigAmount(std::string_view path) const;
    // An enumeration member by name, ignoring case. Unlike numbers, a missing name fails.
    template <class E>
    E Enum(std::string_view path) const;

    // Arrays: a missing key gives an empty (absent) array.
    std::size_t ArraySize(std::string_view path) const;
    std::vector<std::string> TextArray(std::string_view path) const;
    std::vector<int> IntArray(std::string_view path) const;
    std::vector<double> DoubleArray(std::string_view path) const;
    std::vector<double> BigAmountArray(std::string_view path) const;
    template <class E>
    std::vector<E> EnumArray(std::string_view path) const;

    // A cost, reward, count or level: the value read by `read`, refused when below 0.
    template <class T>
    T NonNegative(T (GDJsonRow::*read)(std::string_view) const, std::string_view path) const;
    template <class T>
    std::vector<T> NonNegativeArray(std::vector<T> (GDJsonRow::*read)(std::string_view) const,
                                    std::string_view path) const;

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    // The value at the path, or none when a step is missing or null. Fails when a step that should
    // hold the next key is not an object.
    const Json* Find(std::string_view path) const;
    // The array at the path, or none when missing; fails when it is not an array.
    const Json* FindArray(std::string_view path) const;
    // The value at the path; fails when it is missing.
    const Json& Require(std::string_view path) const;
    static std::string ElementKey(std::string_view path, std::size_t i);
    // A value as a message shows it.
    static std::string NumberText(double value);

    // Where a value stands: the path, or an element of the array there. Written out only to fail.
    struct Key {
        Key(std::string_view path) : path(path) {}
        Key(std::string_view path, std::size_t element) : path(path), element(element) {}
        std::string Text() const {
            return element == kNoElement ? std::string(path) : ElementKey(path, element);
        }

        static constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);
        std::string_view path;
        std::size_t element = kNoElement;
    };
    [[noreturn]] void FailAt(const Key& key, const std::string& what) const { Fail(key.Text(), what); }

    std::string ToText(const Json& v, const Key& key) const;
    int ToInt(const Json& v, const Key& key) const;
    double ToDouble(const Json& v, const Key& key) const;
    double ToBigAmount(const Json& v, const Key& key) const;
    template <class E>
    E ToEnum(const Json& v, const Key& key) const;

    const GDJsonReader& m_file;
    const Json& m_node;
    std::size_t m_index;
};

template <class E>
E GDJsonRow::ToEnum(const Json& v, const Key& key) const {
    const std::string_view typeName(EnumMembers<E>::typeName);
    if (!v.isString()) FailAt(key, "expected a " + std::string(typeName) + " member name (a string)");
    const std::string_view text = v.text();
    E out{};
    if (!TryParseEnumName(text, out))
        FailAt(key, "\"" + std::string(text) + "\" is no member of " + std::string(typeName));
    return out;
}

template <class E>
E GDJsonRow::Enum(std::string_view path) const {
    const Json* v = Find(path);
    if (v == nullptr)
        Fail(path, "missing; expected a " + std::string(EnumMembers<E>::typeName) + " member name");
    return ToEnum<E>(*v, path);
}

template <class E>
std::vector<E> GDJsonRow::EnumArray(std::string_view path) const {
    std::vector<E> out;
    if (const Json* a = FindArray(path)) {
        out.reserve(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(ToEnum<E>((*a)[i], Key(path, i)));
    }
    return out;
}

template <class T>
T GDJsonRow::NonNegative(T (GDJsonRow::*read)(std::string_view) const, std::string_view path) const {
    const T value = (this->*read)(path);
    if (value < 0) Fail(path, "must not be negative (it is " + NumberText(value) + ")");
    return value;
}

template <class T>
std::vector<T> GDJsonRow::NonNegativeArray(std::vector<T> (GDJsonRow::*read)(std::string_view) const,
                                           std::string_view path) const {
    std::vector<T> values = (this->*read)(path);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] < 0)
            Fail(ElementKey(path, i), "must not be negative (it is " + NumberText(values[i]) + ")");
    return values;
}

}  // namespace zuGame
