// The quick JSON path must make exactly what the library makes of every text it takes, and leave
// every other text to the library.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/QuickJson.h"

namespace {
namespace fs = std::filesystem;
using engine::JsonDocument;
using engine::JsonNode;

// Binary and discarded values fall to the default along with null, so a library value of either
// kind would compare as Null.
JsonNode::Kind KindOf(nlohmann::json::value_t type) {
    switch (type) {
        case nlohmann::json::value_t::boolean:
            return JsonNode::Kind::Boolean;
        case nlohmann::json::value_t::number_unsigned:
            return JsonNode::Kind::Unsigned;
        case nlohmann::json::value_t::number_integer:
            return JsonNode::Kind::Integer;
        case nlohmann::json::value_t::number_float:
            return JsonNode::Kind::Float;
        case nlohmann::json::value_t::string:
            return JsonNode::Kind::String;
        case nlohmann::json::value_t::array:
            return JsonNode::Kind::Array;
        case nlohmann::json::value_t::object:
            return JsonNode::Kind::Object;
        default:
            return JsonNode::Kind::Null;
    }
}

// Equal as values, as kinds (unsigned, signed and double numbers are three) and in member order;
// doubles bit for bit.
template <class Json>
::testing::AssertionResult Same(const JsonNode& quick, const Json& library, const std::string& at = "") {
    // Kinds are compared before anything else, because the typed reads below ask the library for
    // the type that the quick node's kind names. It also keeps 1 and 1.0 apart, which are equal as
    // numbers.
    if (quick.kind() != KindOf(library.type()))
        return ::testing::AssertionFailure()
               << at << ": kind " << static_cast<int>(quick.kind()) << " against " << library.type_name()
               << " (" << library.dump() << ")";
    if (quick.isObject() || quick.isArray()) {
        // Equal sizes are required before the walk: the loop tests only the library's end, so a
        // shorter quick node would otherwise be read past its last child.
        if (quick.size() != library.size())
            return ::testing::AssertionFailure()
                   << at << ": " << quick.size() << " against " << library.size();
        const JsonNode* a = quick.begin();
        // Both sides advance together, so members are matched by position and a different order
        // shows up as a different name.
        for (auto b = library.begin(); b != library.end(); ++a, ++b) {
            const std::string step = quick.isObject() ? at + "/" + b.key() : at + "[]";
            if (quick.isObject() && a->name() != b.key())
                return ::testing::AssertionFailure()
                       << at << ": member " << a->name() << " against " << b.key();
            // The first difference ends the comparison and is returned with its path, such as
            // /a/c[] for an element of the array c inside a.
            if (auto same = Same(*a, *b, step); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    bool same = false;
    switch (quick.kind()) {
        case JsonNode::Kind::Null:
            same = true;
            break;
        case JsonNode::Kind::Boolean:
            same = quick.boolean() == library.template get<bool>();
            break;
        // Unsigned and signed values are read at their own 64-bit type: 18446744073709551615 does
        // not fit a signed one, nor -9223372036854775808 an unsigned one.
        case JsonNode::Kind::Unsigned:
            same = quick.number<std::uint64_t>() == library.template get<std::uint64_t>();
            break;
        case JsonNode::Kind::Integer:
            same = quick.number<std::int64_t>() == library.template get<std::int64_t>();
            break;
        case JsonNode::Kind::Float:
            // Comparing with == would let -0.0 pass for 0.0; the bit patterns differ in the sign.
            same = std::bit_cast<std::uint64_t>(quick.number<double>()) ==
                   std::bit_cast<std::uint64_t>(library.template get<double>());
            break;
        // Arrays and objects have returned above, so only strings get here.
        default:
            same = quick.text() == library.template get_ref<const std::string&>();
            break;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": differs from " << library.dump();
}

// The document's member order that the library's object kind walks in.
template <class Json>
constexpr JsonDocument::Order kOrder =
    std::is_same_v<Json, nlohmann::json> ? JsonDocument::Order::ByName : JsonDocument::Order::AsWritten;

// Reads the text by both routes and compares the trees. A declined text is a failure here, even
// though the library could read it, so this checks that the quick path is really used.
template <class Json>
::testing::AssertionResult TakenAsTheLibraryReadsIt(const std::string& text) {
    JsonDocument quick(kOrder<Json>);
    // ReadPlain may change the string it is given, so it gets a copy and the library parses the
    // untouched text.
    std::string taken = text;
    if (!quick.ReadPlain(taken)) return ::testing::AssertionFailure() << "declined";
    return Same(quick.root(), Json::parse(text));
}

// Declined by both orders, the text handed back whole.
::testing::AssertionResult Declined(const std::string& text) {
    // Whether a text is taken must not depend on the member order asked for, so each order gets a
    // fresh document and a fresh copy.
    for (const auto order : {JsonDocument::Order::ByName, JsonDocument::Order::AsWritten}) {
        JsonDocument quick(order);
        std::string given = text;
        if (quick.ReadPlain(given)) return ::testing::AssertionFailure() << "taken";
        // A caller passes a declined text on to the library, which works only if not a byte of it
        // was changed, even when the reading stopped halfway.
        if (given != text) return ::testing::AssertionFailure() << "handed back as " << given;
        // Nodes built before the reader gave up must not stay visible as a partial value.
        if (!quick.root().isNull()) return ::testing::AssertionFailure() << "not left empty";
    }
    return ::testing::AssertionSuccess();
}

TEST(QuickJsonTest, TakesPlainTextsAsTheLibraryReadsThemInBothObjectKinds) {
    // The numbers sit on the edges of their kinds: the largest unsigned and the smallest signed
    // 64-bit values, the smallest and largest doubles, and -0 as an integer beside -0.0 as a
    // double. The strings hold only unescaped ASCII, up to 0x7f.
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
        // nlohmann::json sorts members by name and ordered_json keeps them as written, so {"b": 1,
        // "a": ...} must come out as a, b in the first and b, a in the second.
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::json>(text)) << text;
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::ordered_json>(text)) << text;
    }
}

TEST(QuickJsonTest, LeavesToTheLibraryEveryTextItCannotReadExactly) {
    // 200 levels are well formed and within the 256 that ReadJson allows, yet too deep for the
    // quick path, which leaves them to the library.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    std::string wide = "{";
    // Builds {"m0":0,"m1":0, up to "m64":0}, 65 distinct names, so it is the number of members and
    // not a repeat that makes it decline.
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
    for (const std::string& text : texts) EXPECT_TRUE(Declined(text)) << text;
}

// Every one-character change of a plain document: what the quick path takes, the library reads the
// same; what the library refuses, the quick path declines.
TEST(QuickJsonTest, NoOneCharacterChangeIsTakenOtherwiseThanTheLibraryReadsIt) {
    // The base mixes every kind of value, an empty name, nesting and both 64-bit extremes, so that
    // a single change can turn a number into another kind, push it out of range or make two names
    // equal.
    const std::string base =
        R"({"a": [1, -2, 3.5e-1, 0, true, false, null], "b": {"c": "d e", "": [], "f": {}},)"
        R"( "g": [[-0.0], {"h": 12E+2}], "i": 18446744073709551615, "j": -9223372036854775808})";
    // These are the characters with a meaning in JSON plus a few that begin or break literals,
    // numbers and escapes; random letters would mostly just give other strings.
    const std::string swaps = "\"{}[],:0-1.eE+ tn\\x";
    int taken = 0;
    // The last round stands behind the final character, where only insertion is possible. Every
    // earlier position gives 39 texts: one deletion, 19 insertions and 19 replacements.
    for (std::size_t at = 0; at <= base.size(); ++at) {
        std::vector<std::string> texts;
        if (at < base.size()) texts.push_back(base.substr(0, at) + base.substr(at + 1));
        for (const char c : swaps) {
            texts.push_back(base.substr(0, at) + c + base.substr(at));
            if (at < base.size()) texts.push_back(base.substr(0, at) + c + base.substr(at + 1));
        }
        for (const std::string& text : texts) {
            JsonDocument quick(JsonDocument::Order::ByName);
            JsonDocument ordered(JsonDocument::Order::AsWritten);
            std::string given = text, orderedGiven = text;
            const bool tookQuick = quick.ReadPlain(given);
            // Both orders must agree on taking a text, which also lets the one flag stand for both
            // documents below.
            EXPECT_EQ(ordered.ReadPlain(orderedGiven), tookQuick) << text;
            if (!tookQuick) continue;
            ++taken;
            // Parsing without exceptions gives a discarded value for a malformed text, so a text
            // wrongly taken fails the assertion with its wording instead of ending the test by a
            // throw.
            const auto library = nlohmann::json::parse(text, nullptr, false);
            ASSERT_FALSE(library.is_discarded()) << text;
            EXPECT_TRUE(Same(quick.root(), library)) << text;
            EXPECT_TRUE(Same(ordered.root(), nlohmann::ordered_json::parse(text))) << text;
        }
    }
    // Declined texts are skipped, so a quick path that declined everything would pass the loop
    // without one comparison; this demands that enough were taken.
    EXPECT_GT(taken, 500);
}

// A text is read as the library reads one: a text the quick path declines still gives its value,
// and a broken one, or one nested past the limit, gives none and says why.
TEST(QuickJsonTest, ATextGivesTheLibrarysValueOrNone) {
    // Gives depth opening brackets and as many closing ones: nested(3) is [[[]]].
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The escapes and the deepest allowed nesting are texts the quick path declines, so these pass
    // only if ReadJson goes on to the library after it.
    for (const std::string& text :
         {std::string(R"({"b": [1, 2.5, "x"], "a": {}})"), std::string(R"({"z": "\u00e9", "a": ["\n"]})"),
          std::string(20000, ' ') + "7", nested(engine::kMaxJsonDepth), std::string("[\"[[[[\"]")}) {
        JsonDocument document(JsonDocument::Order::ByName);
        std::string error;
        ASSERT_TRUE(engine::ReadJson(text, document, error)) << text;
        EXPECT_TRUE(Same(document.root(), nlohmann::json::parse(text))) << text;
    }
    // One level past the limit, 257, beside the 256 accepted above, pins the limit from both
    // sides.
    const std::string deep = nested(engine::kMaxJsonDepth + 1);
    // This text is also malformed, since nothing is closed and a second brace cannot follow the
    // first. The expected message is still the one about depth, so nesting is judged ahead of
    // syntax, and 100000 + 100000 levels are counted in full.
    const std::string deepest = std::string(100000, '{') + std::string(100000, '[');
    for (const auto& [text, why] : std::vector<std::pair<std::string, std::string>>{
             {"", "is not valid JSON"},
             {"{", "is not valid JSON"},
             {R"({"a": 1,})", "is not valid JSON"},
             {deep, "nests 257 levels of arrays and objects deep, more than the 256 allowed"},
             {deepest, "nests 200000 levels"}}) {
        JsonDocument document(JsonDocument::Order::ByName);
        std::string error;
        EXPECT_FALSE(engine::ReadJson(text, document, error)) << text.substr(0, 40);
        // Only the beginning is compared, which leaves the message free to add details after it.
        EXPECT_TRUE(error.starts_with(why)) << error;
        // A failed read leaves the document null, so a caller that misses the result finds no
        // half-read value.
        EXPECT_TRUE(document.root().isNull()) << text.substr(0, 40);
    }
}

// A value the library made keeps its own member order, and a document read again forgets the last.
TEST(QuickJsonTest, AValueTakenFromTheLibraryKeepsItsOrder) {
    const auto ordered =
        nlohmann::ordered_json::parse(R"({"z": [1, -2, 0.5, "\u00e9"], "a": {"y": null, "b": true}})");
    JsonDocument document(JsonDocument::Order::ByName);
    std::string text = R"([1, 2, 3])";
    // Fills the document first, so that the comparison after Take also shows the three numbers are
    // gone.
    ASSERT_TRUE(document.ReadPlain(text));
    document.Take(ordered);
    // The document was made to order by name, yet z must still come before a: Take follows the
    // order of the value it is given.
    EXPECT_TRUE(Same(document.root(), ordered));
    ASSERT_NE(document.root().Find("a"), nullptr);
    EXPECT_TRUE(document.root().Find("a")->Find("b")->boolean());
    // The name y exists only inside a, so Find looks at a node's own members and does not descend.
    EXPECT_EQ(document.root().Find("y"), nullptr);
    // The first child is z, an array; asking an array for a member gives null rather than an
    // element.
    EXPECT_EQ(document.root()[0].Find("1"), nullptr);
}

// The program's own files all take the quick path, and it makes of them what the library makes.
TEST(QuickJsonTest, TakesEveryJsonFileOfTheAssets) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(HALVORA_SOURCE_DIR "/assets")) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands over the bytes as stored, with line endings untouched.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::json>(text.str())) << entry.path();
        EXPECT_TRUE(TakenAsTheLibraryReadsIt<nlohmann::ordered_json>(text.str())) << entry.path();
        ++files;
    }
    // A missing or nearly empty set of files would otherwise pass with little or nothing compared.
    EXPECT_GT(files, 60);
}

}  // namespace
