// The quick JSON path must make exactly what the library makes of every text it takes, and leave
// every other text to the library.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/QuickJson.h"

namespace {
namespace fs = std::filesystem;

// Equal as values, as types (unsigned, signed and double numbers are three) and in member order;
// doubles bit for bit.
template <class Json>
::testing::AssertionResult Same(const Json& quick, const Json& library, const std::string& at = "") {
    if (quick.type() != library.type())
        return ::testing::AssertionFailure() << at << ": " << quick.type_name() << " against "
                                             << library.type_name() << " (" << library.dump() << ")";
    if (quick.is_object() || quick.is_array()) {
        if (quick.size() != library.size())
            return ::testing::AssertionFailure()
                   << at << ": " << quick.size() << " against " << library.size();
        auto a = quick.begin();
        for (auto b = library.begin(); b != library.end(); ++a, ++b) {
            const std::string step = quick.is_object() ? at + "/" + a.key() : at + "[]";
            if (quick.is_object() && a.key() != b.key())
                return ::testing::AssertionFailure()
                       << at << ": member " << a.key() << " against " << b.key();
            if (auto same = Same(*a, *b, step); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (quick.is_number_float()) {
        if (std::bit_cast<std::uint64_t>(quick.template get<double>()) ==
            std::bit_cast<std::uint64_t>(library.template get<double>()))
            return ::testing::AssertionSuccess();
    } else if (quick == library) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << at << ": " << quick.dump() << " against " << library.dump();
}

template <class Json>
::testing::AssertionResult TakenAsTheLibraryReadsIt(const std::string& text) {
    Json quick;
    if (!engine::ParsePlainJson(text, quick)) return ::testing::AssertionFailure() << "declined";
    return Same(quick, Json::parse(text));
}

TEST(QuickJsonTest, TakesPlainTextsAsTheLibraryReadsThemInBothObjectKinds) {
    const char* const texts[] = {
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "9223372036854775807",
        "-9223372036854775808",
        "1.5",
        "-0.0",
        "0.1",
        "1e3",
        "1E-3",
        "2.5e+2",
        "-1.25E2",
        "4.9e-324",
        "1.7976931348623157e308",
        "true",
        "false",
        "null",
        "\"\"",
        "\"a b ~{}[],:\x7f\"",
        "[]",
        "{}",
        "[1,[2,[3,[]]],{}]",
        R"({"b": 1, "a": {"": null, "c": [true, false]}})",
        " \t\r\n{ \"x\" : -1 , \"y\":2.0 }\r\n ",
        R"([{"Level": 1, "Total": 9.22}, {"Level": 5}])",
    };
    for (const char* text : texts) {
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::json>(text)) << text;
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::ordered_json>(text)) << text;
    }
}

TEST(QuickJsonTest, LeavesToTheLibraryEveryTextItCannotReadExactly) {
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    std::string wide = "{";
    for (int i = 0; i < 65; ++i) wide += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":0";
    wide += "}";
    const std::string texts[] = {
        // Malformed: the library names the fault.
        "",
        " ",
        "{",
        "[1,]",
        R"({"a":1,})",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "1e+",
        "+1",
        "tru",
        "nul",
        "[1 2]",
        R"({"a" 1})",
        R"({1:2})",
        "{} x",
        "[1]]",
        "'a'",
        std::string("[1\0]", 4),
        // Refused by the library or its callers with a place to name: a repeat, a huge number.
        R"({"a":1,"a":2})",
        R"([{"k":{"a":1,"b":2,"a":3}}])",
        "1e400",
        "-1e400",
        // Read by the library in ways the quick path does not follow.
        "\"\\n\"",
        "\"\\u0041\"",
        "\"\xc3\xa9\"",
        "\"\xff\"",
        "\"a\x01\"",
        "\xef\xbb\xbf{}",
        "18446744073709551616",
        "-9223372036854775809",
        "1e-400",
        deep,
        // An object larger than the program's files holds.
        wide,
    };
    for (const std::string& text : texts) {
        nlohmann::json json;
        nlohmann::ordered_json ordered;
        EXPECT_FALSE(engine::ParsePlainJson(text, json)) << text;
        EXPECT_FALSE(engine::ParsePlainJson(text, ordered)) << text;
    }
}

// Every one-character change of a plain document: what the quick path takes, the library reads the
// same; what the library refuses, the quick path declines.
TEST(QuickJsonTest, NoOneCharacterChangeIsTakenOtherwiseThanTheLibraryReadsIt) {
    const std::string base =
        R"({"a": [1, -2, 3.5e-1, 0, true, false, null], "b": {"c": "d e", "": [], "f": {}},)"
        R"( "g": [[-0.0], {"h": 12E+2}], "i": 18446744073709551615, "j": -9223372036854775808})";
    const std::string swaps = "\"{}[],:0-1.eE+ tn\\x";
    int taken = 0;
    for (std::size_t at = 0; at <= base.size(); ++at) {
        std::vector<std::string> texts;
        if (at < base.size()) texts.push_back(base.substr(0, at) + base.substr(at + 1));
        for (const char c : swaps) {
            texts.push_back(base.substr(0, at) + c + base.substr(at));
            if (at < base.size()) texts.push_back(base.substr(0, at) + c + base.substr(at + 1));
        }
        for (const std::string& text : texts) {
            nlohmann::json quick;
            nlohmann::ordered_json ordered;
            const bool tookQuick = engine::ParsePlainJson(text, quick);
            EXPECT_EQ(engine::ParsePlainJson(text, ordered), tookQuick) << text;
            if (!tookQuick) continue;
            ++taken;
            const auto library = nlohmann::json::parse(text, nullptr, false);
            ASSERT_FALSE(library.is_discarded()) << text;
            EXPECT_TRUE(Same(quick, library)) << text;
            EXPECT_TRUE(Same(ordered, nlohmann::ordered_json::parse(text))) << text;
        }
    }
    EXPECT_GT(taken, 500);
}

// A stream is read as the library reads one: a text the quick path declines still gives its value,
// and a broken one gives a discarded value.
TEST(QuickJsonTest, AStreamGivesTheLibrarysValueOrADiscardedOne) {
    for (const std::string& text : {std::string(R"({"a": [1, 2.5, "x"]})"), std::string(R"({"a": "\u00e9"})"),
                                    std::string(20000, ' ') + "7"}) {
        std::istringstream in(text);
        EXPECT_TRUE(Same(engine::ReadJson(in), nlohmann::json::parse(text))) << text;
    }
    for (const char* text : {"", "{", R"({"a": 1,})"}) {
        std::istringstream in(text);
        EXPECT_TRUE(engine::ReadJson(in).is_discarded()) << text;
    }
}

// The program's own files all take the quick path, and it makes of them what the library makes.
TEST(QuickJsonTest, TakesEveryJsonFileOfTheAssets) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(HALVORA_SOURCE_DIR "/assets")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::json>(text.str())) << entry.path();
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::ordered_json>(text.str())) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 60);
}

}  // namespace
