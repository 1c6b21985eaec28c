#pragma once
// A fast path for the program's own JSON files, in front of nlohmann's parser. The files are plain:
// ASCII text with no escapes. Such a text is read here at a fraction of the library's cost (its lexer
// copies every character twice, once for its error messages). Anything else is declined, and the
// caller hands the text to the library, which then gives its own result or its own error, so a broken
// file is reported exactly as before.
#include <istream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Parses `text` into `out` and returns true when it is one well-formed JSON value (surrounded by
// whitespace at most) whose strings are printable ASCII without escapes, whose objects name no
// member twice and whose numbers are within range; `out` then equals what nlohmann's parser makes
// of it, number types included. Returns false on anything else, leaving `out` unspecified.
template <class Json>
bool ParsePlainJson(std::string_view text, Json& out);

extern template bool ParsePlainJson(std::string_view, nlohmann::json&);
extern template bool ParsePlainJson(std::string_view, nlohmann::ordered_json&);

// What nlohmann::json::parse(in, nullptr, false) gives (a discarded value for text that is not
// JSON), the rest of the stream read at once and tried on the quick path first.
nlohmann::json ReadJson(std::istream& in);

}  // namespace engine
