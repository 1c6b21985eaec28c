/*
 * Checks how values are put into the numbered items of a format string, with an optional width and
 * number format. An item that cannot be read or has no value is left in the result as written, and
 * no error is raised.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/zuTextFormat.h"

namespace {
using zuSystem::zuTextFormat;

struct TextCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

TEST(zuTextFormat, TextValuesFillItemsAndBadItemsStandAsWritten) {
    // A width only pads: 4 puts "ab" at the right of four places, -4 at the left, and 1 is shorter
    // than the text and cuts nothing.
    const TextCase cases[] = {
        {"{0}/{1}", {"5", "7"}, "5/7"},
        {"no items", {}, "no items"},
        {"{2}{1}{0}", {"a", "b", "c"}, "cba"},
        {"{3}-{0}", {"a", "b", "c", "d"}, "d-a"},  // more than three values are all used
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"{1} and {0}", {"a"}, "{1} and a"},  // no value for the index
        {"{0", {"a"}, "{0"},
        {"a}b{0}", {"c"}, "a}bc"},
        {"{x} { 0} {} {-1}", {"a"}, "{x} { 0} {} {-1}"},
        {"{1234567}", {"a"}, "{1234567}"},
        {"{0:a{b}", {"a"}, "{0:a{b}"},
        {"[{0,4}|{0,-4}|{0,1}]", {"ab"}, "[  ab|ab  |ab]"},
        {"{0:D3} {0 :F2}", {"45"}, "45 45"},  // a text ignores the format
    };
    for (const auto& c : cases) EXPECT_EQ(zuTextFormat::Format(c.format, c.args), c.expected) << c.format;
}

TEST(zuTextFormat, NumbersUseTheInvariantNumberFormat) {
    // The explicit integer type matters, as D3 pads whole numbers with zeros. 2.25 is exact in
    // binary, so F1 meets a true tie, and 2.3 shows that it rounds away from zero.
    const std::vector<zuTextFormat::Value> values{std::int64_t{45}, std::int64_t{120}, 2.25, 0.1,
                                                  std::string_view("text")};
    EXPECT_EQ(zuTextFormat::Format("{0:D3}/{1:D3}", values), "045/120");
    EXPECT_EQ(zuTextFormat::Format("{2:F1}|{3}|{2,6:F2}|{4:F2}", values), "2.3|0.1|  2.25|text");
}

}  // namespace
