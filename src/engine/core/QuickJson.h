#pragma once
// The program's JSON files read into one flat list of values: no tree of allocated values and no copy
// of a string. The files are plain: ASCII text with no escapes. Such a text is read here at a fraction
// of nlohmann's cost (its lexer copies every character twice, once for its error messages, and every
// value it makes is allocated alone). Anything else is declined, and the caller hands the text to the
// library, which then gives its own result or its own error, so a broken file is reported exactly as
// before; a value the library made is then taken into the same flat form.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a JsonDocument, alive as long as its document. The names follow the library's:
// whole numbers without a sign, with one, and the others are three kinds, and a number reads as a
// plain cast of the value kept, as the library's get<T>() gives it.
class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Unsigned, Integer, Float, String, Array, Object };

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }
    bool isNumber() const {
        return m_kind == Kind::Unsigned || m_kind == Kind::Integer || m_kind == Kind::Float;
    }
    // A whole number, with or without a sign.
    bool isWholeNumber() const { return m_kind == Kind::Unsigned || m_kind == Kind::Integer; }
    bool isUnsigned() const { return m_kind == Kind::Unsigned; }
    bool isString() const { return m_kind == Kind::String; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    bool boolean() const { return m_boolean; }
    std::string_view text() const {
        return isString() ? std::string_view(m_text, m_size) : std::string_view();
    }
    template <class T>
    T number() const {
        switch (m_kind) {
            case Kind::Unsigned:
                return static_cast<T>(m_unsigned);
            case Kind::Integer:
                return static_cast<T>(m_integer);
            case Kind::Float:
                return static_cast<T>(m_float);
            default:
                return static_cast<T>(m_boolean);
        }
    }

    // The elements of an array or the members of an object, in the document's order; none for any
    // other value.
    std::size_t size() const { return isArray() || isObject() ? m_size : 0; }
    bool empty() const { return size() == 0; }
    const JsonNode* begin() const { return isArray() || isObject() ? m_items : nullptr; }
    const JsonNode* end() const { return begin() + size(); }
    const JsonNode& operator[](std::size_t i) const { return m_items[i]; }
    // A member's name within its object.
    std::string_view name() const { return std::string_view(m_name, m_nameSize); }
    // The member named `name` of an object, or none.
    const JsonNode* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    friend class JsonDocument;
    friend class JsonBuilder;

    Kind m_kind = Kind::Null;
    bool m_boolean = false;
    const char* m_name = nullptr;
    std::size_t m_nameSize = 0;
    union {
        std::uint64_t m_unsigned;
        std::int64_t m_integer;
        double m_float;
        const char* m_text;
        const JsonNode* m_items;
        // While the document is built: where the items start in its list.
        std::size_t m_firstItem = 0;
    };
    // A string's length, or a container's count of items.
    std::size_t m_size = 0;
};

// A whole document: every container's items lie side by side in one list, each container's after
// those of the containers it holds, the root last.
class JsonDocument {
public:
    // In the order written, or by name as nlohmann::json (whose objects are sorted maps) walks them.
    enum class Order { AsWritten, ByName };

    explicit JsonDocument(Order order) : m_order(order) {}
    // The values point into the document's own text and list.
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Reads `text` and returns true when it is one well-formed JSON value (surrounded by whitespace at
    // most) whose strings are printable ASCII without escapes, whose objects name no member twice and
    // whose numbers are within range; the document then holds what nlohmann's parser makes of it,
    // number kinds included; the text then belongs to the document. Returns false on anything else,
    // leaving the document empty and the text in `text`.
    bool ReadPlain(std::string& text);
    // Takes a value the library made (nlohmann::json or nlohmann::ordered_json), its members walked
    // in the library's order.
    template <class Json>
    void Take(const Json& value);

    // The whole document's value (null when it is empty).
    const JsonNode& root() const { return m_nodes.empty() ? m_null : m_nodes.back(); }

private:
    friend class JsonBuilder;
    void Clear();

    Order m_order;
    std::string m_text;
    // The strings of a value the library made.
    std::deque<std::string> m_owned;
    std::vector<JsonNode> m_nodes;
    JsonNode m_null;
};

extern template void JsonDocument::Take(const nlohmann::json&);
extern template void JsonDocument::Take(const nlohmann::ordered_json&);

// Arrays and objects nested deeper are refused by every reader: the program's files nest a few
// levels, and values are walked (and the library's values destroyed) by recursion, which a file
// nested a hundred thousand levels deep would take past the end of the stack.
constexpr std::size_t kMaxJsonDepth = 256;

// How deep the text's arrays and objects nest (brackets within strings left out), broken or not.
std::size_t JsonNesting(std::string_view text);
// Why the text may not be read: it nests deeper than kMaxJsonDepth ("nests N levels deep, ..."); empty
// when it may.
std::string JsonDepthFault(std::string_view text);

// Reads `text` as nlohmann::json::parse(text, nullptr, false) reads it, tried on the quick path first:
// false for a text that is not JSON or nests too deep, leaving `out` empty and the reason in `error`.
bool ReadJson(std::string text, JsonDocument& out, std::string& error);

}  // namespace engine
