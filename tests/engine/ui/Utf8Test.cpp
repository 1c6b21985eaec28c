#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"

namespace {

using engine::utf8::IsValid;

// Plain ASCII is checked eight bytes at a time: a sequence anywhere in or after such a run, at every
// offset from the word's edges, must be judged as it would be alone.
TEST(Utf8, IsValidJudgesASequenceAtEveryOffsetInPlainText) {
    struct Case {
        const char* what;
        std::string sequence;
        bool valid;
    };
    const Case cases[] = {
        {"a two-byte letter", "\xC3\xA9", true},
        {"a three-byte letter", "\xE3\x81\x82", true},
        {"a four-byte sign", "\xF0\x9F\x98\x80", true},
        {"a written-out replacement character", "\xEF\xBF\xBD", true},
        {"a stray continuation byte", "\x80", false},
        {"a lead byte cut short", "\xE3\x81", false},
        {"an overlong form", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"a byte that never starts a sequence", "\xFF", false},
    };
    for (const Case& c : cases) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (const std::size_t after : {0u, 1u, 9u}) {
                const std::string text = std::string(before, 'a') + c.sequence + std::string(after, 'b');
                EXPECT_EQ(IsValid(text), c.valid)
                    << c.what << ", " << before << " bytes before, " << after << " after";
            }
        }
    }
    EXPECT_TRUE(IsValid(""));
    EXPECT_TRUE(IsValid(std::string(64, 'x')));
}

}  // namespace
