#pragma once
// A readable, stable name for a parameterised case, made from its description: "a key given twice"
// becomes "AKeyGivenTwice". Every character but letters and digits goes.
#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name;
}
