/*
 * Checks the conversion between doubles and short amounts such as "1.50K", where a letter symbol
 * stands for a power of 1000. Formatting, the symbol table and reading back are tested apart and
 * then joined in a round trip over the whole table, since both directions depend on the same
 * symbols. Text that is no number must be reported to the caller without a log entry. The last
 * test covers rounding an amount to two significant digits while it stays a number.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "data/gValue.h"
#include "engine/core/Log.h"

namespace {

using zuGame::gValue;

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal to itself, so results that should be NaN are tested with isnan or by their
// text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(gValueTest, ShortForm) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // The value is divided by the largest fitting power of 1000 and the mantissa is then
    // formatted; a whole result loses its decimals, so 1000 gives "1K", not "1.00K". 1e100 is 10 x
    // 1000^33, and key 33 is "bc", hence "10bc".
    const Case cases[] = {
        {0, "F2", "0"},
        {-0.0, "F2", "0"},
        {0.5, "F2", "0.50"},
        {0.001, "F2", "0"},
        {0.005, "F2", "0.01"},  // ties away from zero
        {999, "F2", "999"},
        {1000, "F2", "1K"},
        {1500, "F2", "1.50K"},
        {15000, "F2", "15K"},
        {123456, "F2", "123.46K"},
        {999999, "F2", "1000K"},  // the power is fixed before the mantissa rounds up
        {1234567, "F2", "1.23M"},
        {2.5e15, "F2", "2.50aa"},
        {1e100, "F2", "10bc"},
        {1e308, "F2", "100dt"},
        {DBL_MAX, "F2", "179.77dt"},
        {-5, "F2", "-5"},
        {-1234.567, "F2", "-1234.567"},  // negatives: general form, no symbol, no rounding
        {kNaN, "F2", "NaN"},
        {kInf, "F2", "Infinity"},
        {-kInf, "F2", "-Infinity"},
        {1500, "", "1.5K"},
        {123456, "F1", "123.5K"},
        {1500, "F0", "2K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gValue::Parse(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
    EXPECT_EQ(gValue::Parse(1500, "F2"), "1.50K");
    EXPECT_EQ(gValue::Parse(-5, "F2"), "-5");
}

TEST(gValueTest, BuilderIsClearedAndResultsOutliveTheNextCall) {
    std::string builder = "stale text";
    gValue::Parse(builder, 2.5e15, "F2");
    EXPECT_EQ(builder, "2.50aa");

    const std::string first = gValue::Parse(1500.0, "F2");
    const std::string second = gValue::Parse(7.0, "F2");
    // Both results are held at once: if calls shared one buffer, first would now read "7".
    EXPECT_EQ(first, "1.50K");
    EXPECT_EQ(second, "7");
}

TEST(gValueTest, SymbolTable) {
    ASSERT_EQ(gValue::s_valueSymbol.size(), 102u);
    EXPECT_EQ(gValue::s_valueSymbol.begin()->first, 1);
    EXPECT_EQ(gValue::s_valueSymbol.rbegin()->first, 102);
    // The spots sit where the letters roll over: the two-letter symbols begin at key 5, so "az" is
    // 5 + 25 = 30 and "ba" follows at 31. The last, "dt", is 83 + 19 = 102.
    const std::vector<std::pair<int, std::string>> spots = {
        {1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},   {5, "aa"},  {30, "az"},
        {31, "ba"}, {56, "bz"}, {57, "ca"}, {82, "cz"}, {83, "da"}, {102, "dt"},
    };
    for (const auto& [key, symbol] : spots) EXPECT_EQ(gValue::s_valueSymbol.at(key), symbol) << key;

    std::set<std::string> distinct;
    for (const auto& entry : gValue::s_valueSymbol) distinct.insert(entry.second);
    // Two powers sharing a symbol could not be told apart when read back.
    EXPECT_EQ(distinct.size(), 102u);
}

TEST(gValueTest, EverySymbolRoundTrips) {
    for (const auto& [key, symbol] : gValue::s_valueSymbol) {
        // The highest key gives 2 x 1000^102 = 2e306, still within the range of double.
        const double amount = 2 * std::pow(1000.0, key);
        EXPECT_EQ(gValue::Parse(amount, "F2"), "2" + symbol) << key;
        EXPECT_EQ(gValue::ToDouble("2" + symbol), amount) << key;
        // 1.25 x 2 = 2.5 fits into two decimals, so the F2 text loses nothing and the amount can
        // be recovered.
        EXPECT_DOUBLE_EQ(gValue::ToDouble(gValue::Parse(1.25 * amount, "F2")), 1.25 * amount) << key;
    }
}

TEST(gValueTest, ToDoubleReadsShortText) {
    struct Case {
        const char* text;
        double expected;
    };
    // "1K5K" loses both symbols and becomes 15, then is multiplied once by 1000. "179.77dt" is
    // 179.77e306, just above the largest double, and so reads as infinity.
    const Case cases[] = {
        {"1.5K", 1500},           {"1.50K", 1500},    {"2aa", 2e15},   {"250", 250}, {"-1.5M", -1.5e6},
        {" 1.5K ", 1500},         {"1e3K", 1e6},      {"1K5K", 15000},  // every occurrence goes
        {"179.76dt", 179.76e306}, {"179.77dt", kInf},  // the short form of the largest double rounded past it
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(gValue::ToDouble(c.text), c.expected) << c.text;
}

class gValueLogTest : public ::testing::Test {
protected:
    void SetUp() override {}

    std::vector<std::string> errors() const { return log.messages(engine::LogLevel::Error); }
    LogCapture log;
};

TEST_F(gValueLogTest, TextThatIsNoNumberFailsToTheCallerInsteadOfReadingAsAnAmount) {
    // A symbol at the very start is not taken, so "K" alone leaves no number.
    for (const char* text : {"K", "", "abc", "1.5X", "K1", "1e400", "1e400K"}) {
        // The 7 is a marker: a failed attempt must leave the caller's variable as it was, not set
        // it to 0.
        double out = 7;
        EXPECT_FALSE(gValue::TryToDouble(text, out)) << text;
        EXPECT_EQ(out, 7) << text;
        EXPECT_THROW(gValue::ToDouble(text), std::invalid_argument) << text;
    }
    EXPECT_TRUE(errors().empty()) << "the caller decides how to report it";
    try {
        gValue::ToDouble("K");
    } catch (const std::invalid_argument& e) {
        // The message has to quote the rejected text. That an exception is thrown for "K" at all
        // is already checked in the loop above.
        EXPECT_NE(std::string(e.what()).find("\"K\""), std::string::npos) << e.what();
    }

    double out = 0;
    EXPECT_TRUE(gValue::TryToDouble("2aa", out));
    EXPECT_EQ(out, 2e15);
}

TEST(gValueTest, ParseIntegerKeepsTwoSignificantDigits) {
    struct Case {
        double value;
        double expected;
    };
    // 987654 keeps two digits as 99 x 10000. For 1650 the mantissa 16.5 is a tie and goes down to
    // 16, giving 1600, whereas -3.5 goes to the even -4.
    const Case cases[] = {
        {1234, 1200}, {987654, 990000}, {0, 0},           {5, 5},
        {99, 99},     {1e15, 1e15},     {1650, 1600},     {1750, 1700},  // mantissa halves go toward zero
        {-2.5, -2},   {-3.5, -4},       {-1234.5, -1234},  // negatives: whole number, halves to even
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(gValue::ParseInteger(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(gValue::ParseInteger(kNaN)));
    EXPECT_EQ(gValue::ParseInteger(kInf), kInf);
    EXPECT_EQ(gValue::ParseInteger(-kInf), -kInf);
}

}  // namespace
