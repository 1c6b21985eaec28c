/*
 * Checks how a text script of timed input becomes a list of commands, and what is refused on the
 * way. Good text is parsed and its commands compared by frame, kind, source line and arguments;
 * bad text must give no script and an exact message led by the file name and line. Several cases
 * pin rules that span lines: frames that do not fall, one pointer, alternating pause and resume,
 * nothing after quit. The last test loads from a path instead, where the kind and size of the file
 * decide first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "game/InputScript.h"

namespace {
using zuGame::InputScript;
using Kind = InputScript::Kind;

// The script packs the tolerated variations into one valid text, so a new rule that is too strict
// fails here. Frames may repeat, as 1, 9 and 10 do, but not fall.
TEST(InputScriptTest, ReadsEveryCommandWithItsFrameAndLine) {
    // The spacing matters. The drag at frame 3 lasts 4 frames and holds the pointer until 7, so 8
    // is the first frame the next drag may use; that one holds it until 9, so the tap waits for
    // 10. The last line has no newline and uses the largest 64-bit frame.
    const std::string text =
        "# a comment, then a blank line\n"
        "\n"
        "1 tap world -1.5 2\n"
        "  1\ttap ui 750 1334  \r\n"
        "2 tap object Main Camera # the name ends before the comment\n"
        "3 drag world 0 0 1e2 -3 4\n"
        "8 drag ui 0 0 10 20 1\n"
        "9 back\t# after a tab\n"
        "9 pause\n"
        "10 resume #\n"
        "10 tap object a#b\n"
        "9223372036854775807 quit";
    std::string error;
    const auto script = InputScript::Parse(text, "s.txt", error);
    ASSERT_TRUE(script) << error;
    struct Want {
        std::int64_t frame;
        Kind kind;
        int line;
    };
    const std::vector<Want> want{{1, Kind::TapWorld, 3},    {1, Kind::TapUi, 4},
                                 {2, Kind::TapObject, 5},   {3, Kind::DragWorld, 6},
                                 {8, Kind::DragUi, 7},      {9, Kind::Back, 8},
                                 {9, Kind::Pause, 9},       {10, Kind::Resume, 10},
                                 {10, Kind::TapObject, 11}, {INT64_MAX, Kind::Quit, 12}};
    // Stops the test on a wrong count, since the loop and the checks after it index by position.
    ASSERT_EQ(script->commands().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& c = script->commands()[i];
        EXPECT_EQ(c.frame, want[i].frame) << i;
        EXPECT_EQ(c.kind, want[i].kind) << i;
        EXPECT_EQ(c.line, want[i].line) << i;
    }
    const auto& c = script->commands();
    EXPECT_FLOAT_EQ(c[0].from.x, -1.5f);
    // 1334 is the bottom limit of the reference screen and is still accepted; the trailing spaces
    // and carriage return are dropped.
    EXPECT_FLOAT_EQ(c[1].from.y, 1334);
    EXPECT_EQ(c[2].name, "Main Camera");
    EXPECT_FLOAT_EQ(c[3].to.x, 100);
    EXPECT_FLOAT_EQ(c[3].to.y, -3);
    EXPECT_EQ(c[3].frames, 4);
    // A '#' starts a comment only after white space, so this one stays in the name.
    EXPECT_EQ(c[8].name, "a#b");
}

TEST(InputScriptTest, RefusesWhatItCannotUseWithFileLineAndReason) {
    struct Case {
        std::string text;
        std::string says;  // the whole message
    };
    // Most cases break one rule each. The drag at frame 5 for 9223372036854775807 frames would end
    // past the 64-bit range and must be refused, not wrap round. The NUL case passes its length of
    // 7, because a string built from the bare literal would end before the NUL.
    const std::vector<Case> cases{
        {"0 back", "f:1: a frame must be a whole number from 1, not '0'"},
        {"-1 back", "f:1: a frame must be a whole number from 1, not '-1'"},
        {"1.5 back", "f:1: a frame must be a whole number from 1, not '1.5'"},
        {"9223372036854775808 back", "f:1: a frame must be a whole number from 1, not '9223372036854775808'"},
        {"\n# c\n3", "f:3: needs a command after the frame"},
        {"1 jump", "f:1: unknown command 'jump' (tap, drag, back, pause, resume or quit)"},
        {"1 Back", "f:1: unknown command 'Back' (tap, drag, back, pause, resume or quit)"},
        {"1 tap", "f:1: needs 'world', 'ui' or 'object'"},
        {"1 tap screen 1 2", "f:1: 'tap' needs 'world', 'ui' or 'object', not 'screen'"},
        {"1 tap world 1", "f:1: needs a world position X Y"},
        {"1 tap world 1 2 3", "f:1: has more than it needs: '3'"},
        {"1 tap world nan 2", "f:1: a world position needs numbers from -1e9 to 1e9, not 'nan'"},
        {"1 tap world 1 2e10", "f:1: a world position needs numbers from -1e9 to 1e9, not '2e10'"},
        {"1 tap world 1 2,", "f:1: a world position needs numbers from -1e9 to 1e9, not '2,'"},
        {"1 tap ui 751 0", "f:1: UI positions lie on the 750 x 1334 reference screen (0 to 750), not '751'"},
        {"1 tap ui 0 -1", "f:1: UI positions lie on the 750 x 1334 reference screen (0 to 1334), not '-1'"},
        {"1 tap object   ", "f:1: 'tap object' needs the object's name"},
        {"1 drag ui 0 0 1 1", "f:1: needs the drag's frame count"},
        {"1 drag ui 0 0 1 1 0", "f:1: the drag's frame count must be a whole number from 1, not '0'"},
        {"1 drag object a b", "f:1: needs 'world' or 'ui', not 'object'"},
        {"1 drag", "f:1: needs 'world' or 'ui'"},
        {"1 tap ui +5 0", "f:1: UI positions lie on the 750 x 1334 reference screen (0 to 750), not '+5'"},
        {"+1 back", "f:1: a frame must be a whole number from 1, not '+1'"},
        {"5 drag world 0 0 1 1 9223372036854775807", "f:1: the drag ends after the last frame there is"},
        {"1 back now", "f:1: has more than it needs: 'now'"},
        {"5 back\n4 back", "f:2: frame 4 comes after frame 5: lines go in frame order"},
        // One pointer: nothing else may press it while a drag holds it, up to its last frame.
        {"1 drag ui 0 0 9 9 3\n4 tap ui 1 1",
         "f:2: the pointer is still held by the drag of line 1 until frame 4"},
        {"1 drag ui 0 0 9 9 3\n2 drag ui 0 0 9 9 3",
         "f:2: the pointer is still held by the drag of line 1 until frame 4"},
        {"1 pause\n2 pause", "f:2: the game is already paused by line 1"},
        {"1 resume", "f:1: resume without a pause"},
        {"1 pause\n2 resume\n3 resume", "f:3: resume without a pause"},
        {"1 quit\n1 back", "f:2: comes after the quit of line 1"},
        {std::string("1 back\0", 7), "f:1: holds a NUL byte"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "f", error)) << c.text;
        // Compares the whole message, so any rewording in the parser has to be repeated in the
        // table.
        EXPECT_EQ(error, c.says) << c.text;
    }
}

TEST(InputScriptTest, WhatIsAllowedNextToTheRefusals) {
    // The pointer is free again the frame after a drag ends; keys are free during it.
    for (const char* text : {"1 drag ui 0 0 9 9 3\n5 tap ui 1 1", "1 drag ui 0 0 9 9 3\n2 back\n2 pause", "",
                             "# only a comment\n\n   \n", "1 pause\n2 resume\n3 pause\n4 quit"}) {
        std::string error;
        // A script without commands is valid too: empty text must not be taken for a failure.
        EXPECT_TRUE(InputScript::Parse(text, "f", error)) << text << ": " << error;
    }
}

// Bounded as every file the game reads: what is no regular file or holds more than 16 MiB is
// refused before it is read, naming the file and the reason; a script at the limit is read.
TEST(InputScriptTest, AFileThatCannotBeReadOrIsPastItsSizeIsRefusedUnreadNamingIt) {
    ScratchDir dir;
    const std::string folder = dir.path().string();
    const std::string fifo = dir.File("fifo.txt"), huge = dir.File("huge.txt"), limit = dir.File("limit.txt");
    // Opening a FIFO for reading normally blocks until a writer comes, so a loader that opened it
    // before looking at its kind would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Sparse: it takes no room on the disk, and reading it would take 3 GiB.
    std::ofstream(huge).close();
    // 3 GiB is 3221225472 bytes, the count the message must show; it does not fit a signed 32-bit
    // integer.
    std::filesystem::resize_file(huge, 3ull << 30);
    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {dir.File("missing.txt"), ": cannot be opened (No such file or directory)"},
        {folder, ": is a folder, not a regular file"},
        {fifo, ": is a FIFO, not a regular file"},
        {"/dev/zero", ": is a character device, not a regular file"},
        {huge, ": holds 3221225472 bytes, more than the 16777216 an input script may hold"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
        // These refusals concern the file as a whole, so the path is followed by the reason with
        // no line number.
        EXPECT_EQ(error, c.path + c.says);
    }
    // Exactly 16 MiB.
    std::ofstream(limit) << std::string((16u << 20) - 7, '\n') << "9 quit\n";
    std::string error;
    const auto script = InputScript::Load(limit, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands().size(), 1u);
    EXPECT_EQ(script->commands()[0].line, (16 << 20) - 6);
}

}  // namespace
