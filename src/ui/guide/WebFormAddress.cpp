/*
 * Builds the full URL of a web form and hands it to the browser. Open calls Format, which turns
 * away an empty or schemeless address, escapes the rest and then copies the query, swapping in the
 * encoded values. The two encoders differ in what they let through: PercentEncode keeps just the
 * unreserved characters, while Escaped also keeps those that give a URL its structure. No state is
 * kept between calls.
 */
#include "ui/guide/WebFormAddress.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"

namespace zuGame {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool Reserved(unsigned char c) {
    return std::string_view(":/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}
// Writes the byte as two hex digits, high half first: a space (0x20) gives "%20". A UTF-8
// character of several bytes becomes one such triple per byte.
void AppendEncoded(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}
// scheme ":" with the scheme a letter followed by letters, digits, "+", "-" or ".".
bool HasScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    // This also rejects a colon further along in a path: "forms/a:b" fails at the "/".
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::string WebFormAddress::PercentEncode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c))
            out += ch;
        else
            AppendEncoded(out, c);
    }
    return out;
}

std::string WebFormAddress::Escaped(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // An existing "%" passes, so an address that already holds "%20" does not turn into
        // "%2520".
        if (Unreserved(c) || Reserved(c) || c == '%')
            out += ch;
        else
            AppendEncoded(out, c);
    }
    return out;
}

std::string WebFormAddress::Format(std::string_view address, std::string_view query,
                                   const std::vector<std::string>& values) {
    if (address.empty()) {
        engine::Log::Warning("web form: no address is set; nothing is opened");
        return {};
    }
    if (!HasScheme(address)) {
        engine::Log::Warning("web form: the address '", address, "' is not absolute; nothing is opened");
        return {};
    }
    std::string out = Escaped(address);
    // The query is the program's own; only its placeholders change.
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (query[i] == '{' && i + 2 < query.size() &&
            std::isdigit(static_cast<unsigned char>(query[i + 1])) && query[i + 2] == '}') {
            const auto index = static_cast<std::size_t>(query[i + 1] - '0');
            // A placeholder without a value, such as {3} with two values, stays in the query as it
            // stands.
            if (index < values.size()) {
                out += PercentEncode(values[index]);
                // Two here and one from the loop step over the three characters of "{0}".
                i += 2;
                continue;
            }
        }
        out += query[i];
    }
    return out;
}

bool WebFormAddress::Open(std::string_view address, std::string_view query,
                          const std::vector<std::string>& values) {
    const std::string url = Format(address, query, values);
    return !url.empty() && engine::UrlOpener::Open(url);
}

}  // namespace zuGame
