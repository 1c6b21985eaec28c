/*
 * Checks how a list of option words becomes a settings object or a refusal with a message.
 * Accepted lines are checked field by field against exact limits and defaults, while refused lines
 * must give an empty result and a message naming the cause. The tests share only a small
 * forwarding helper, and the long lists of cases run as tables in which a failing case does not
 * stop the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/AssetFolder.h"
#include "game/CommandLine.h"

namespace {
using zuGame::CommandLine;

// Fixing the parameter type lets the tests pass plain braced lists. The words start with the first
// option, with no program name before them.
std::optional<CommandLine> Parse(const std::vector<const char*>& args, std::string& error) {
    return CommandLine::Parse(args, error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    // The largest frame count is 2^63 - 1 and the largest seed 2^32 - 1. Read through a double,
    // that frame count would round up to 2^63, so the exact comparison below also guards against
    // losing digits.
    const auto line =
        Parse({"--headless", "--frames", "9223372036854775807", "--seconds", "2.5", "--dt", "0.0001",
               "--seed", "4294967295", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--dump-state",
               "/tmp/s.json", "--screenshot", "/tmp/s.png", "--script", "/tmp/i.txt"},
              error);
    // Must stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_FALSE(line->help);
    EXPECT_EQ(line->frames, INT64_MAX);
    EXPECT_EQ(line->seconds, 2.5);
    EXPECT_FLOAT_EQ(line->dt, 0.0001f);
    // Tells a step given on the line from the default one, which leaves this flag false.
    EXPECT_TRUE(line->fixedDt);
    EXPECT_EQ(line->seed, 4294967295u);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->assetsDir, "/tmp/a");
    EXPECT_EQ(line->dumpState, "/tmp/s.json");
    EXPECT_EQ(line->screenshot, "/tmp/s.png");
    EXPECT_EQ(line->script, "/tmp/i.txt");
}

TEST(CommandLineTest, NoArgumentsKeepTheDefaults) {
    std::string error;
    const auto line = Parse({}, error);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->headless);
    // Each field is read as a truth value, so a failure here does not say which of the three was
    // set.
    EXPECT_FALSE(line->frames || line->seconds || line->seed);
    EXPECT_FALSE(line->fixedDt);
    EXPECT_FLOAT_EQ(line->dt, 1.0f / 60.0f);
    EXPECT_TRUE(line->dataDir.empty());
    EXPECT_TRUE(line->screenshot.empty());
    EXPECT_TRUE(line->script.empty());
    EXPECT_EQ(line->assetsDir, engine::AssetFolder::Default()) << "beside the program, not the checkout";
}

TEST(CommandLineTest, TheEdgesOfEachRangeAreTaken) {
    // Only acceptance is checked, not the values read. Leading zeros are allowed in a count, and
    // times may use an exponent, which counts may not.
    const std::vector<std::vector<const char*>> cases{
        {"--frames", "0"}, {"--frames", "007"}, {"--seconds", "0"}, {"--seconds", "1e9"},
        {"--dt", "1"},     {"--dt", "1e-4"},    {"--seed", "0"}};
    for (const auto& args : cases) {
        std::string error;
        EXPECT_TRUE(Parse(args, error)) << args[0] << " " << args[1] << ": " << error;
    }
}

// Help is asked for wherever it stands, and the rest of the line is read as without it: an unknown
// option or a wrong value is refused before or after it alike.
TEST(CommandLineTest, HelpComesWithAWellFormedLineOnly) {
    for (const char* help : {"--help", "-h"}) {
        std::string error;
        const auto line = Parse({"--headless", help, "--frames", "5"}, error);
        ASSERT_TRUE(line) << help << ": " << error;
        EXPECT_TRUE(line->help);
        // Only the first list spells out its type; the other two take theirs from it.
        for (const std::vector<const char*>& args :
             {std::vector<const char*>{help, "--bogus"}, {"--bogus", help}, {help, "--frames", "nan"}}) {
            EXPECT_FALSE(Parse(args, error)) << args[0] << " " << args[1];
            // The second word picks the expected message: "--frames" there means the bad value nan
            // is to blame, otherwise "--bogus" is. The string_view makes this compare text rather
            // than pointers.
            EXPECT_NE(
                error.find(std::string_view(args[1]) == "--frames" ? "--frames needs" : "unknown option"),
                std::string::npos)
                << error;
        }
    }
}

TEST(CommandLineTest, RefusesWhatItCannotUseAndSaysWhy) {
    struct Case {
        std::vector<const char*> args;
        const char* says;  // a part of the message
    };
    // Several values are wrong in form alone: "0x1p-3" is 0.125, well inside the step's range, and
    // " 5" and "+5" are forms that the C library's number readers would take. "1e-50" fits a
    // double but becomes 0 as a float, while "1e-400" is too small even for a double. "--frame"
    // shows that a shortened name is not completed to "--frames".
    const std::vector<Case> cases{
        // Counts are whole numbers in range: no cutting of 2^63, inf, nan or fractions to fit.
        {{"--frames", "9223372036854775808"}, "--frames needs a whole number of frames from 0 to"},
        {{"--frames", "1e300"}, "not '1e300'"},
        {{"--frames", "inf"}, "not 'inf'"},
        {{"--frames", "nan"}, "not 'nan'"},
        {{"--frames", "-1"}, "not '-1'"},
        {{"--frames", "1.5"}, "not '1.5'"},
        {{"--frames", "+5"}, "not '+5'"},
        {{"--frames", " 5"}, "not ' 5'"},
        {{"--frames", "5x"}, "not '5x'"},
        {{"--frames", ""}, "not ''"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "1e20"}, "not '1e20'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        // Times are finite and bounded so that every bounded run ends.
        {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1e9, not 'nan'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "-1"}, "not '-1'"},
        {{"--seconds", "1e10"}, "not '1e10'"},
        {{"--seconds", "1s"}, "not '1s'"},
        {{"--dt", "1e-50"}, "--dt needs a step from 0.0001 to 1 seconds, not '1e-50'"},
        {{"--dt", "1e-400"}, "not '1e-400'"},
        {{"--dt", "0"}, "not '0'"},
        {{"--dt", "2"}, "not '2'"},
        {{"--dt", "nan"}, "not 'nan'"},
        {{"--dt", "0x1p-3"}, "not '0x1p-3'"},
        // Missing values, empty folders and unknown words.
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--data-dir"}, "--data-dir needs a value"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--dump-state", ""}, "--dump-state needs a file"},
        {{"--dump-state"}, "--dump-state needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--script", ""}, "--script needs a file"},
        {{"--script"}, "--script needs a value"},
        {{"--frame", "5"}, "unknown option '--frame'"},
        {{"600"}, "unknown option '600'"},
        // An option given twice, whatever its values: neither is picked silently.
        {{"--frames", "5", "--frames", "7"}, "--frames is given more than once"},
        {{"--headless", "--seed", "1", "--headless"}, "--headless is given more than once"},
        {{"--data-dir", "a", "--data-dir", "a"}, "--data-dir is given more than once"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = Parse(c.args, error);
        // Some cases hold a single word, so the second is read only after the size check. Words
        // past the second are left out of the label.
        const std::string shown =
            std::string(c.args[0]) + (c.args.size() > 1 ? std::string(" ") + c.args[1] : "");
        EXPECT_FALSE(line) << shown;
        EXPECT_NE(error.find(c.says), std::string::npos) << shown << " said: " << error;
    }
}

}  // namespace
