/*
 * Turns JSON text, or a value nlohmann already parsed, into the flat node list of a JsonDocument.
 * ReadJson first lets PlainParser walk the text; if that declines, the text comes back, its depth
 * is checked, and the library's result is walked by LibraryValue instead. Both walkers feed one
 * JsonBuilder, which keeps unfinished values on a stack and moves a container's items into the
 * list as it closes. Until Finish runs, containers refer to their items by index, because the list
 * may still move as it grows. Names and strings are pointers into text the document owns.
 */
#include "engine/core/QuickJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

// A linear scan that compares bytes and does not rely on the members being sorted, so it works for
// either order. A value that is not an object gives null, as a missing name does.
const JsonNode* JsonNode::Find(std::string_view name) const {
    if (!isObject()) return nullptr;
    for (const JsonNode& member : *this)
        if (member.m_nameSize == name.size() && std::memcmp(member.m_name, name.data(), name.size()) == 0)
            return &member;
    return nullptr;
}

// Builds a document: the items of each open container wait on a stack (after the container's own
// value) and move into the document's list side by side when it closes.
class JsonBuilder {
public:
    explicit JsonBuilder(JsonDocument& document) : m_document(document) {}

    // A new value on the stack, in the open container; its place there.
    std::size_t Add() {
        // Growing may move the whole stack, so callers hold on to a place, not a reference, across
        // calls to Add.
        m_open.emplace_back();
        return m_open.size() - 1;
    }
    JsonNode& at(std::size_t place) { return m_open[place]; }
    std::size_t stackSize() const { return m_open.size(); }

    void SetName(std::size_t place, const char* name, std::size_t size) {
        m_open[place].m_name = name;
        m_open[place].m_nameSize = size;
    }
    void SetText(std::size_t place, const char* text, std::size_t size) {
        JsonNode& node = m_open[place];
        node.m_kind = JsonNode::Kind::String;
        // Only the pointer is kept, so the characters must stay where they are for as long as the
        // document uses them.
        node.m_text = text;
        node.m_size = size;
    }
    template <class Number>
    void SetNumber(std::size_t place, Number value) {
        JsonNode& node = m_open[place];
        // The argument's static type picks the kind: double gives Float, std::int64_t Integer and
        // std::uint64_t Unsigned. The values share a union, so kind and value must be set
        // together.
        if constexpr (std::is_same_v<Number, double>) {
            node.m_kind = JsonNode::Kind::Float;
            node.m_float = value;
        } else if constexpr (std::is_signed_v<Number>) {
            node.m_kind = JsonNode::Kind::Integer;
            node.m_integer = value;
        } else {
            node.m_kind = JsonNode::Kind::Unsigned;
            node.m_unsigned = value;
        }
    }
    void SetBoolean(std::size_t place, bool value) {
        m_open[place].m_kind = JsonNode::Kind::Boolean;
        m_open[place].m_boolean = value;
    }

    // The items on the stack from `first` on belong to the container at `place`, which is closed.
    void Close(std::size_t place, JsonNode::Kind kind, std::size_t first) {
        std::vector<JsonNode>& nodes = m_document.m_nodes;
        if (kind == JsonNode::Kind::Object && m_document.m_order == JsonDocument::Order::ByName) {
            // Sorting moves whole nodes, which is harmless here: nested containers have already
            // closed and know their items by index in the other list. The order of equal names
            // would be unspecified, but the quick path declines duplicates.
            std::sort(m_open.begin() + static_cast<std::ptrdiff_t>(first), m_open.end(),
                      [](const JsonNode& a, const JsonNode& b) { return a.name() < b.name(); });
        }
        JsonNode& node = m_open[place];
        node.m_kind = kind;
        // For [1,[2,3]] the inner array closes first with index 0 and size 2, leaving 2, 3 in the
        // list. The outer one then gets index 2 and size 2, and the list becomes 2, 3, 1, inner;
        // Finish adds the outer array last.
        node.m_firstItem = nodes.size();
        node.m_size = m_open.size() - first;
        nodes.insert(nodes.end(), m_open.begin() + static_cast<std::ptrdiff_t>(first), m_open.end());
        // The container itself lies below `first`, so it stays on the stack as an item of its own
        // parent.
        m_open.resize(first);
    }

    // The one value left on the stack becomes the root, and the items' places become pointers.
    void Finish() {
        std::vector<JsonNode>& nodes = m_document.m_nodes;
        // The root has to be added before any pointer is made, since this last growth could move
        // the list. The loop reads the index and overwrites it with the pointer in the same union,
        // so it can run only once per build.
        nodes.push_back(m_open.front());
        for (JsonNode& node : nodes)
            if (node.isArray() || node.isObject()) node.m_items = nodes.data() + node.m_firstItem;
    }

private:
    JsonDocument& m_document;
    std::vector<JsonNode> m_open;
};

namespace {

// Deeper documents and larger objects than the program's own files go to the library.
constexpr int kMaxDepth = 128;
// ReadJson does not check the depth of a text the quick path accepts, so this path's limit must
// not exceed the general one.
static_assert(kMaxDepth <= static_cast<int>(kMaxJsonDepth));
// Each new name is compared with those before it, so a full object costs at most 64 * 63 / 2 =
// 2016 comparisons; the limit keeps that from growing quadratically.
constexpr std::size_t kMaxQuickMembers = 64;

// A recursive descent over the text with a single cursor. False means declined, not necessarily
// invalid, and leaves half-built values behind, so the builder and document contents must then be
// dropped.
class PlainParser {
public:
    PlainParser(std::string_view text, JsonBuilder& build)
        : m_at(text.data()), m_end(text.data() + text.size()), m_build(build) {}

    bool Document() {
        SkipSpace();
        // The root takes place 0 and is alone on the stack again once its value is read, which is
        // what Finish expects.
        if (!Value(m_build.Add(), 0)) return false;
        SkipSpace();
        return m_at == m_end;
    }

private:
    void SkipSpace() {
        // Every other byte stands above the space.
        while (m_at != m_end && static_cast<unsigned char>(*m_at) <= ' ' &&
               (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    // Without a match only whitespace is consumed, so a caller can try a comma and then a closing
    // bracket at the same spot.
    bool Take(char c) {
        SkipSpace();
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }

    // The cursor must already stand on the value's first character, as whitespace is not skipped
    // here. `depth` counts the containers around the value: 0 for the root, so a root array is at
    // depth 1.
    bool Value(std::size_t place, int depth) {
        if (m_at == m_end) return false;
        switch (*m_at) {
            case '{':
                return Object(place, depth + 1);
            case '[':
                return Array(place, depth + 1);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                m_build.SetText(place, text.data(), text.size());
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                m_build.SetBoolean(place, true);
                return true;
            case 'f':
                if (!Literal("false")) return false;
                m_build.SetBoolean(place, false);
                return true;
            case 'n':
                // A node fresh from Add is already Null, so nothing needs setting.
                return Literal("null");
            default:
                // Any other character ends up here too, and Number declines it unless it is a
                // minus or a digit.
                return Number(place);
        }
    }

    bool Literal(std::string_view word) {
        // The length is compared first so that memcmp stays within the text. Only the prefix is
        // matched: in "trueX" the X is declined afterwards, where a comma, a closing bracket or
        // the end is expected.
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::memcmp(m_at, word.data(), word.size()) != 0)
            return false;
        m_at += word.size();
        return true;
    }

    // Plain ASCII only: an escape or any other byte is declined.
    bool String(std::string_view& text) {
        const char* start = ++m_at;
        while (m_at != m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                text = std::string_view(start, static_cast<std::size_t>(m_at - start));
                ++m_at;
                return true;
            }
            // A view can show only the raw bytes, which differ from the value once there is an
            // escape; bytes from 0x80 up would need checking as UTF-8.
            if (c < 0x20 || c >= 0x80 || c == '\\') return false;
            ++m_at;
        }
        return false;
    }

    // The library's grammar and kinds: without a fraction or an exponent an unsigned number, or a
    // signed one after a minus; with either, a double. Out of range is declined (the library reads a
    // too large whole number as a double, and refuses a too large double).
    bool Number(std::size_t place) {
        const char* start = m_at;
        if (m_at != m_end && *m_at == '-') ++m_at;
        if (m_at == m_end || !IsDigit(*m_at)) return false;
        // A leading zero stands alone: "012" stops after the 0, and the caller then declines the
        // 1.
        if (*m_at == '0') {
            ++m_at;
        } else {
            while (m_at != m_end && IsDigit(*m_at)) ++m_at;
        }
        bool whole = true;
        if (m_at != m_end && *m_at == '.') {
            whole = false;
            ++m_at;
            if (m_at == m_end || !IsDigit(*m_at)) return false;
            while (m_at != m_end && IsDigit(*m_at)) ++m_at;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            whole = false;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
            if (m_at == m_end || !IsDigit(*m_at)) return false;
            while (m_at != m_end && IsDigit(*m_at)) ++m_at;
        }
        // So "5" becomes Unsigned, "-5" and "-0" Integer, and "5.0" or "5e0" Float.
        // 18446744073709551616, one above the unsigned range, fails in Read.
        if (whole && *start == '-') return Read<std::int64_t>(start, place);
        if (whole) return Read<std::uint64_t>(start, place);
        double value{};
        const auto [end, error] = std::from_chars(start, m_at, value);
        // Comparing `end` with the cursor makes sure the conversion used exactly the characters
        // the grammar accepted.
        if (error != std::errc() || end != m_at || !std::isfinite(value)) return false;
        m_build.SetNumber(place, value);
        return true;
    }
    template <class Number>
    bool Read(const char* start, std::size_t place) {
        Number value{};
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error != std::errc() || end != m_at) return false;
        m_build.SetNumber(place, value);
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Array(std::size_t place, int depth) {
        // Checked before going further down, which bounds the recursion.
        if (depth > kMaxDepth) return false;
        ++m_at;
        // The array's own node is already below this mark. Nested containers take their items off
        // the stack when they close, so what lies above it is this array's direct items.
        const std::size_t first = m_build.stackSize();
        if (!Take(']')) {
            do {
                SkipSpace();
                // A trailing comma, as in "[1,]", fails here because the bracket is not the start
                // of a value.
                if (!Value(m_build.Add(), depth)) return false;
            } while (Take(','));
            if (!Take(']')) return false;
        }
        m_build.Close(place, JsonNode::Kind::Array, first);
        return true;
    }

    bool Object(std::size_t place, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;
        const std::size_t first = m_build.stackSize();
        if (!Take('}')) {
            do {
                std::string_view name;
                // With 64 members already on the stack the next one is declined, so an object of
                // exactly 64 still passes.
                if (!MemberName(name) || m_build.stackSize() - first == kMaxQuickMembers) return false;
                // A repeated name is left to the library, whose rule then decides what the object
                // holds.
                for (std::size_t i = first; i < m_build.stackSize(); ++i)
                    if (m_build.at(i).name() == name) return false;
                const std::size_t member = m_build.Add();
                // The name can be set ahead of the value, since neither the setters nor Close
                // touch the name fields.
                m_build.SetName(member, name.data(), name.size());
                SkipSpace();
                if (!Value(member, depth)) return false;
            } while (Take(','));
            if (!Take('}')) return false;
        }
        m_build.Close(place, JsonNode::Kind::Object, first);
        return true;
    }
    bool MemberName(std::string_view& name) {
        SkipSpace();
        // String steps over the opening quote without looking at it, so the quote is tested first.
        return m_at != m_end && *m_at == '"' && String(name) && Take(':');
    }

    const char* m_at;
    const char* m_end;
    JsonBuilder& m_build;
};

// A value the library made, its strings copied into the document.
template <class Json>
class LibraryValue {
public:
    LibraryValue(JsonBuilder& build, std::deque<std::string>& owned) : m_build(build), m_owned(owned) {}

    void Value(const Json& value, std::size_t place) {
        switch (value.type()) {
            case nlohmann::json::value_t::boolean:
                m_build.SetBoolean(place, value.template get<bool>());
                break;
            case nlohmann::json::value_t::number_integer:
                m_build.SetNumber(place, value.template get<std::int64_t>());
                break;
            case nlohmann::json::value_t::number_unsigned:
                m_build.SetNumber(place, value.template get<std::uint64_t>());
                break;
            case nlohmann::json::value_t::number_float:
                m_build.SetNumber(place, value.template get<double>());
                break;
            case nlohmann::json::value_t::string: {
                // The library's value may be gone before the document is, as in ReadJson, where it
                // is a local.
                const std::string& text = Own(value.template get_ref<const std::string&>());
                m_build.SetText(place, text.data(), text.size());
                break;
            }
            case nlohmann::json::value_t::array: {
                const std::size_t first = m_build.stackSize();
                // Recursion follows the value's nesting with no limit of its own; ReadJson checks
                // the depth before it parses.
                for (const Json& item : value) Value(item, m_build.Add());
                m_build.Close(place, JsonNode::Kind::Array, first);
                break;
            }
            case nlohmann::json::value_t::object: {
                const std::size_t first = m_build.stackSize();
                for (auto it = value.begin(); it != value.end(); ++it) {
                    const std::size_t member = m_build.Add();
                    const std::string& name = Own(it.key());
                    m_build.SetName(member, name.data(), name.size());
                    Value(*it, member);
                }
                m_build.Close(place, JsonNode::Kind::Object, first);
                break;
            }
            default:
                // Null; a parse never makes the library's other kinds (binary, discarded).
                break;
        }
    }

private:
    // Appending to a deque leaves its existing strings in place, so pointers to their characters
    // stay valid. In a vector, growth would move short strings along with their characters.
    const std::string& Own(const std::string& text) { return m_owned.emplace_back(text); }

    JsonBuilder& m_build;
    std::deque<std::string>& m_owned;
};

}  // namespace

void JsonDocument::Clear() {
    m_text.clear();
    m_owned.clear();
    m_nodes.clear();
}

bool JsonDocument::ReadPlain(std::string& text) {
    Clear();
    // The swap has to come before parsing, because the nodes will point into m_text.
    m_text.swap(text);
    // About one value to every eight characters of the program's files.
    m_nodes.reserve(m_text.size() / 8);
    JsonBuilder build(*this);
    if (!PlainParser(m_text, build).Document()) {
        // The text is handed back before Clear, which would otherwise erase it; Clear then drops
        // containers that had already closed.
        text.swap(m_text);
        Clear();
        return false;
    }
    build.Finish();
    return true;
}

template <class Json>
void JsonDocument::Take(const Json& value) {
    Clear();
    JsonBuilder build(*this);
    // The library's objects are walked in its own order already.
    const Order order = std::exchange(m_order, Order::AsWritten);
    LibraryValue<Json>(build, m_owned).Value(value, build.Add());
    // A later ReadPlain on this document needs the original order again.
    m_order = order;
    build.Finish();
}

// The template's body is visible only here and the header declares these two as extern, so another
// library type needs its own line.
template void JsonDocument::Take(const nlohmann::json&);
template void JsonDocument::Take(const nlohmann::ordered_json&);

// A plain loop, so even extreme nesting can be measured without using up the stack. {"a":[1,"[["]}
// gives 2, and a closing bracket with nothing open is ignored.
std::size_t JsonNesting(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string JsonDepthFault(std::string_view text) {
    const std::size_t depth = JsonNesting(text);
    // Exactly 256 levels pass; 257 are refused.
    if (depth <= kMaxJsonDepth) return {};
    return "nests " + std::to_string(depth) + " levels of arrays and objects deep, more than the " +
           std::to_string(kMaxJsonDepth) + " allowed";
}

bool ReadJson(std::string text, JsonDocument& out, std::string& error) {
    if (out.ReadPlain(text)) return true;
    // This relies on ReadPlain having put the text back when it declined.
    error = JsonDepthFault(text);
    if (!error.empty()) return false;
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    out.Take(json);
    return true;
}

}  // namespace engine
