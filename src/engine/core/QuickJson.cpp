#include "engine/core/QuickJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ReadStream.h"

namespace engine {
namespace {

// Deeper documents and larger objects than the program's own files go to the library.
constexpr int kMaxDepth = 128;
constexpr std::size_t kMaxQuickMembers = 64;

template <class Json>
class PlainParser {
public:
    explicit PlainParser(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return m_at == m_end;
    }

private:
    // The library's ordered object keeps its names const, so it is filled once its members are known.
    static constexpr bool kOrdered = requires(typename Json::object_t & object) { object.reserve(1); };
    using Members = std::vector<std::pair<std::string, Json>>;

    void SkipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
    }
    bool Take(char c) {
        SkipSpace();
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }

    bool Value(Json& out, int depth) {
        if (m_at == m_end) return false;
        switch (*m_at) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                out = typename Json::string_t(text);
                return true;
            }
            case 't':
                return Literal("true", out, true);
            case 'f':
                return Literal("false", out, false);
            case 'n':
                return Literal("null", out, nullptr);
            default:
                return Number(out);
        }
    }

    template <class Constant>
    bool Literal(std::string_view word, Json& out, Constant value) {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() ||
            std::memcmp(m_at, word.data(), word.size()) != 0)
            return false;
        m_at += word.size();
        out = value;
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
            if (c < 0x20 || c >= 0x80 || c == '\\') return false;
            ++m_at;
        }
        return false;
    }

    // The library's grammar and types: without a fraction or an exponent an unsigned number, or a
    // signed one after a minus; with either, a double. Out of range is declined (the library reads a
    // too large whole number as a double, and refuses a too large double).
    bool Number(Json& out) {
        const char* start = m_at;
        if (m_at != m_end && *m_at == '-') ++m_at;
        if (m_at == m_end || !IsDigit(*m_at)) return false;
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
        if (whole && *start == '-') return Read<typename Json::number_integer_t>(start, out);
        if (whole) return Read<typename Json::number_unsigned_t>(start, out);
        typename Json::number_float_t value{};
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error != std::errc() || end != m_at || !std::isfinite(value)) return false;
        out = value;
        return true;
    }
    template <class Number>
    bool Read(const char* start, Json& out) {
        Number value{};
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error != std::errc() || end != m_at) return false;
        out = value;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Array(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;
        out = Json::array();
        auto& items = out.template get_ref<typename Json::array_t&>();
        if (Take(']')) return true;
        do {
            SkipSpace();
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Object(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++m_at;
        out = Json::object();
        if (Take('}')) return true;
        if constexpr (kOrdered) {
            // One gathering list per depth, kept for the next object there.
            if (m_gathering.size() < static_cast<std::size_t>(depth))
                m_gathering.resize(static_cast<std::size_t>(depth));
            Members& members = m_gathering[static_cast<std::size_t>(depth) - 1];
            members.clear();
            do {
                std::string_view name;
                if (!MemberName(name) || members.size() == kMaxQuickMembers) return false;
                for (const auto& member : members)
                    if (member.first == name) return false;
                members.emplace_back(std::string(name), Json());
                SkipSpace();
                if (!Value(members.back().second, depth)) return false;
            } while (Take(','));
            if (!Take('}')) return false;
            auto& object = out.template get_ref<typename Json::object_t&>();
            object.reserve(members.size());
            for (auto& [name, value] : members) object.emplace_back(std::move(name), std::move(value));
            members.clear();
            return true;
        } else {
            auto& object = out.template get_ref<typename Json::object_t&>();
            do {
                std::string_view name;
                if (!MemberName(name) || object.size() == kMaxQuickMembers) return false;
                const auto [member, added] = object.emplace(std::string(name), Json());
                if (!added) return false;
                SkipSpace();
                if (!Value(member->second, depth)) return false;
            } while (Take(','));
            return Take('}');
        }
    }
    bool MemberName(std::string_view& name) {
        SkipSpace();
        return m_at != m_end && *m_at == '"' && String(name) && Take(':');
    }

    const char* m_at;
    const char* m_end;
    // A deque: a deeper object adding its list leaves the lists of the objects around it in place.
    std::deque<Members> m_gathering;
};

}  // namespace

template <class Json>
bool ParsePlainJson(std::string_view text, Json& out) {
    return PlainParser<Json>(text).Document(out);
}

template bool ParsePlainJson(std::string_view, nlohmann::json&);
template bool ParsePlainJson(std::string_view, nlohmann::ordered_json&);

nlohmann::json ReadJson(std::istream& in) {
    const std::string text = ReadRest(in);
    nlohmann::json json;
    if (!ParsePlainJson(text, json)) json = nlohmann::json::parse(text, nullptr, false);
    return json;
}

}  // namespace engine
