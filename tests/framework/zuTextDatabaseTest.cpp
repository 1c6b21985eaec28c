/*
 * Checks how a tab-separated text table is read into rows of label, font names and text. The tests
 * write exact bytes to scratch files, load them and compare dataList(). A load either replaces all
 * rows or throws zuDataLoadError and leaves the earlier ones as they were, and the error message
 * is searched for the path and line. A skipped line does not fail a load and is seen only through
 * the captured warnings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "framework/zuTextDatabase.h"

namespace {
using zuSystem::TextData;
using zuSystem::zuDataLoadError;
using zuSystem::zuTextDatabase;

class zuTextDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {}

    // Writing a name again replaces the file, which the loops below rely on. The stream is closed
    // before the path is returned, and binary mode keeps the bytes and line ends exactly as given.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = scratch.File(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::vector<std::string> warnings() const { return log.messages(engine::LogLevel::Warning); }
    LogCapture log;
    ScratchDir scratch;
};

TEST_F(zuTextDatabaseTest, ImportSplitsRowsAndSkipsLinesWithoutTwoTabs) {
    // The rows cover one rule each: a leading byte order mark is dropped, a quoted font list is
    // split at commas, and a written \n becomes a line feed. Tabs after the second belong to the
    // text, and a carriage return before the line feed is removed. A repeated label is kept, an
    // empty font column gives one empty name, and a leading space stays in the label.
    const std::string path = Write("import.tsv",
                                   "\xEF\xBB\xBFTL_A\t\"Sans,Serif\"\tline one\\nline two\n"
                                   "TL_ONE_TAB\tskipped\n"
                                   "\n"
                                   "TL_TABS\tSans\ttext\twith\ttabs\r\n"
                                   "TL_A\t\tsecond {0}\n"
                                   " TL_SPACE\tSans\tlabel kept as is\n");
    zuTextDatabase db;
    db.Load(path);
    const std::vector<TextData> expected{
        {"TL_A", {"Sans", "Serif"}, "line one\nline two"},
        {"TL_TABS", {"Sans"}, "text\twith\ttabs"},
        {"TL_A", {""}, "second {0}"},
        {" TL_SPACE", {"Sans"}, "label kept as is"},
    };
    EXPECT_EQ(db.dataList(), expected);
    ASSERT_EQ(warnings().size(), 1u) << "only the non-blank skipped line is reported";
    EXPECT_NE(warnings()[0].find("line 2"), std::string::npos) << warnings()[0];
}

// The rows are made at their first use; a later import replaces rows already made.
TEST_F(zuTextDatabaseTest, AnImportReplacesRowsAlreadyMade) {
    zuTextDatabase db;
    db.Load(Write("first.tsv", "TL_A\tSans\tfirst\n"));
    // This read makes the rows of the first file. Without it the second load would have no
    // finished rows to replace.
    ASSERT_EQ(db.dataList().size(), 1u);
    db.Load(Write("second.tsv", "TL_B\tSans\tsecond\nTL_C\tSans\tthird\n"));
    EXPECT_EQ(db.dataList(),
              (std::vector<TextData>{{"TL_B", {"Sans"}, "second"}, {"TL_C", {"Sans"}, "third"}}));
}

// A table cut short, wherever the cut falls in its last row (label, fonts or text), names the file
// and the line, and keeps the rows loaded before.
TEST_F(zuTextDatabaseTest, ATableCutShortNamesFileAndLineAndKeepsTheRows) {
    zuTextDatabase db;
    db.Load(Write("good.tsv", "TL_A\tSans\tkept\n"));
    // Each table has a complete first row and a last row without a line feed. A cut inside the
    // text still leaves two tabs, so the missing line feed is the only sign that something is
    // lost.
    for (const char* cut : {"TL_B\tSans\tfine\nTL_C\tSans\tthe text goes o", "TL_B\tSans\tfine\nTL_C\t\"San",
                            "TL_B\tSans\tfine\nTL_"}) {
        const std::string path = Write("cut.tsv", cut);
        try {
            db.Load(path);
            // Records the failure without leaving the test, so the remaining cuts are still tried.
            ADD_FAILURE() << "a table cut short must not load: " << cut;
        } catch (const zuDataLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": line 2 ends without a line feed"),
                      std::string::npos)
                << e.what();
        }
    }
    // TL_B was complete in every cut file and still must not appear, so a load takes over its rows
    // only once the whole file has passed.
    ASSERT_EQ(db.dataList().size(), 1u);
    EXPECT_EQ(db.dataList()[0].text, "kept");
}

TEST_F(zuTextDatabaseTest, BrokenFileNamesFileAndLineAndKeepsTheRows) {
    zuTextDatabase db;
    db.Load(Write("good.tsv", "TL_A\tSans\tkept\n"));
    const std::string bad = Write("bad.tsv", "TL_B\tSans\tfine\nTL_C\tSans\tbroken \xC3\x28 text\n");
    try {
        db.Load(bad);
        FAIL() << "a file that is not UTF-8 must not load";
    } catch (const zuDataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(bad + ": line 2"), std::string::npos) << e.what();
    }
    // A file that cannot be opened is reported with the same error type as broken content, so
    // callers need one handler.
    EXPECT_THROW(db.Load(scratch.File("missing.tsv")), zuDataLoadError);
    // Without rows every label would show its raw key.
    for (const char* empty : {"", "\n\n", "a line without tabs\n"}) {
        // The three contents reach zero rows in different ways: no bytes, only blank lines, and a
        // line skipped for lacking tabs.
        const std::string path = Write("empty.tsv", empty);
        try {
            db.Load(path);
            ADD_FAILURE() << "a table without rows must not load: '" << empty << "'";
        } catch (const zuDataLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": holds no rows"), std::string::npos) << e.what();
        }
    }
    ASSERT_EQ(db.dataList().size(), 1u);
    EXPECT_EQ(db.dataList()[0].text, "kept");
}

}  // namespace
