/*
 * Pins the exact text FormatNumber yields for fixed, general and integer formats, and the text
 * ParseDouble accepts or refuses. Most tests run a table of cases through one loop and name the
 * failing case in the message. The two functions meet in the round-trip check, where general text
 * must read back to the same bits. Unknown formats are observed through the error log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace {

using engine::FormatNumber;
using engine::ParseDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormatTest, FixedRoundsTheExactValueWithTiesAwayFromZero) {
    // Rounding goes by the binary value actually stored, not the decimal literal: 0.125 is stored
    // exactly and rounds up to 0.13, while 2.675 is stored slightly low and gives 2.67. A bare F
    // means two digits, and the sign survives even when all digits round to zero.
    const DoubleCase cases[] = {
        {1.5, "F2", "1.50"},
        {1234.5678, "F", "1234.57"},
        {0.125, "f2", "0.13"},  // exact tie
        {1.125, "F2", "1.13"},
        {-1.125, "F2", "-1.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {99.5, "F0", "100"},    // carry through every digit
        {-9.95, "F1", "-9.9"},  // stored as -9.9499...
        {2.675, "F2", "2.67"},  // stored just below the half
        {1.005, "F2", "1.00"},
        {0.001, "F2", "0.00"},
        {-0.001, "F2", "-0.00"},
        {std::ldexp(1.0, 50) + 0.25, "F1", "1125899906842624.3"},  // tie where one ulp exceeds the half step
        {0.3, "F20", "0.29999999999999998890"},
        {1e21, "F0", "1000000000000000000000"},
        {5e-324, "F2", "0.00"},
        {-0.0, "F2", "-0.00"},
        {static_cast<double>(29.53f), "F2", "29.53"},  // a float clock's reading
        {0x1p52 - 0.5, "F0", "4503599627370496"},      // the largest tie below 2^52
        {0x1p52 + 1, "F0", "4503599627370497"},
        {0.1, "F15", "0.100000000000000"},
        {0.1, "F16", "0.1000000000000000"},
        {kNaN, "F2", "NaN"},
        {kInf, "F2", "Infinity"},
        {-kInf, "F0", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with " << c.format;
    }
}

TEST(NumberFormatTest, GeneralIsTheShortestTextThatReadsBack) {
    // An empty format and G in either case select the same form.
    const DoubleCase cases[] = {
        {0.1, "", "0.1"},       {1500.0, "G", "1500"}, {1.5, "g", "1.5"}, {1.0 / 3, "", "0.3333333333333333"},
        {1e21, "", "1e+21"},    {-0.0, "", "-0"},      {kNaN, "", "NaN"}, {-kInf, "G", "-Infinity"},
        {kInf, "", "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with " << c.format;
    }

    // Picked to strain the shortest form: 0.1 + 0.2 needs 17 digits, 5e-324 is the smallest
    // positive double, and the long negative value is the lowest finite one.
    const double values[] = {0.1 + 0.2, 123.46, 2.5e15, 1e-300, 5e-324, -1.7976931348623157e308, 1e100};
    for (const double value : values) {
        double back = 0;
        ASSERT_TRUE(ParseDouble(FormatNumber(value, ""), back)) << FormatNumber(value, "");
        // Compares bits, which is stricter than ==.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << FormatNumber(value, "");
    }
}

TEST(NumberFormatTest, IntegerFormats) {
    struct IntCase {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    // The number after D is a minimum count of digits, sign excluded: -1 with D2 is "-01", and
    // 1234 stays whole. The lowest value has 19 digits, so D20 adds one zero; its magnitude does
    // not fit the signed type.
    const IntCase cases[] = {
        {-1, "D2", "-01"},
        {7, "D3", "007"},
        {5, "d2", "05"},
        {1234, "D2", "1234"},
        {0, "D", "0"},
        {0, "D2", "00"},
        {std::numeric_limits<std::int64_t>::min(), "D20", "-09223372036854775808"},
        {std::numeric_limits<std::int64_t>::max(), "", "9223372036854775807"},
        {42, "G", "42"},
        {5, "F2", "5.00"},
        {-3, "F", "-3.00"},
        {3, "F0", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with " << c.format;
    }
    EXPECT_EQ(FormatNumber(9, "D2"), "09");  // a plain int picks the integer form
}

class NumberFormatLogTest : public ::testing::Test {
protected:
    void SetUp() override {}

    std::vector<std::string> errors() const { return log.messages(engine::LogLevel::Error); }
    // The fixture is built anew for each test, so the error counts start from zero.
    LogCapture log;
};

TEST_F(NumberFormatLogTest, UnknownFormatIsLoggedOnceAndFallsBackToGeneral) {
    // Formats unique to this test, so earlier reports in the same process do not hide these.
    EXPECT_EQ(FormatNumber(1.5, "X7"), "1.5");
    EXPECT_EQ(FormatNumber(1.5, "X7"), "1.5");
    // The same format was used twice but reported once.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("X7"), std::string::npos);

    EXPECT_EQ(FormatNumber(2.25, "F123"), "2.25");
    EXPECT_EQ(FormatNumber(2.25, "F2x"), "2.25");
    EXPECT_EQ(FormatNumber(2.25, "G7"), "2.25");
    EXPECT_EQ(FormatNumber(std::int64_t{12}, "Q"), "12");
    // One report from before plus four new formats makes five.
    EXPECT_EQ(errors().size(), 5u);

    EXPECT_EQ(FormatNumber(2.25, "D4"), "2.25");  // D is for integers only
    EXPECT_EQ(FormatNumber(std::int64_t{12}, "D4"), "0012");
    // Only the double with D4 added a report; for an integer the same format is valid.
    EXPECT_EQ(errors().size(), 6u);
}

TEST(NumberFormatTest, ParseDoubleReadsTheWholeInvariantText) {
    struct ParseCase {
        const char* text;
        double expected;
    };
    // Blanks around the number are allowed, and digits may be missing on one side of the point.
    const ParseCase accepted[] = {
        {"1.5", 1.5}, {" 250 ", 250}, {"\t-1e+21\n", -1e21}, {".5", 0.5},
        {"5.", 5},    {"1E3", 1000},  {"Infinity", kInf},    {"-Infinity", -kInf},
    };
    for (const auto& c : accepted) {
        double out = 0;
        EXPECT_TRUE(ParseDouble(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
    double nan = 0;
    // Kept out of the table because NaN never compares equal to itself.
    EXPECT_TRUE(ParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    for (const char* text : {"", "   ", "1.5K", "1,5", "abc", "1.5 2", "0x10", "+", "1e400", "-1e400"}) {
        // A marker value: a refused text must leave the output untouched. That includes 1e400,
        // which is beyond the range of a double and is refused rather than read as infinity.
        double out = 7;
        EXPECT_FALSE(ParseDouble(text, out)) << text;
        EXPECT_EQ(out, 7) << text;
    }
}

}  // namespace
