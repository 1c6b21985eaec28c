// The level-design dumps written from the debug menu: six UTF-8 files with a byte-order mark in
// the configured folder (made when missing), with the numbers of the rules; and the module-drop
// test, which leaves the game state as it found it and starts no module lesson.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/HyperCoreCostType.h"
#include "debug/DebugGameTest.h"
#include "debug/zuDebugMenu.h"
#include "game/MainTabFixture.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataJson.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GuideType.h"

namespace {
using zuGame::DebugGameTest;

// getline yields no field after a trailing separator, so that last empty field is added by hand:
// "a,b," gives "a", "b" and "". Without it the column counts below would be one short for such
// rows. An empty line gives no fields.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.emplace_back();
    return fields;
}

// The bytes keep the byte-order mark so it can be checked; the lines start after it, so the first
// header compares cleanly.
struct Dump {
    std::string bytes;
    std::vector<std::string> lines;
};

Dump Read(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exactly as written. A file that can't be opened gives an empty
    // dump, which shows up as a failed size check in the tests.
    std::ifstream in(path, std::ios::binary);
    Dump dump{std::string(std::istreambuf_iterator<char>(in), {}), {}};
    // substr throws when the start lies past the end, so content shorter than the three-byte mark
    // is treated as having no lines.
    std::istringstream text(dump.bytes.size() >= 3 ? dump.bytes.substr(3) : "");
    for (std::string line; std::getline(text, line);) dump.lines.push_back(line);
    return dump;
}

class DebugDumpsTest : public MainTabFixture {
protected:
    void SetUp() override {
        // Neither "not" nor "yet" exists, so the dump has to create nested folders. The variable
        // is set before the base set-up, so it is in place for whatever runs from there on.
        folder = scratchDumps.path() / "not" / "yet";
        ::setenv("HALVORA_DEBUG_DUMP_FOLDER", folder.c_str(), 1);
        MainTabFixture::SetUp();
    }
    void TearDown() override {
        // The base is torn down first, while the variable still holds the folder.
        MainTabFixture::TearDown();
        ::unsetenv("HALVORA_DEBUG_DUMP_FOLDER");
    }
    // Every save record as JSON, the clock's fields left out.
    static nlohmann::ordered_json State() {
        zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance();
        // The records are brought up to date first; without this the JSON could show an older
        // state and hide a change.
        saves->SaveToGraph();
        nlohmann::ordered_json state = zuGame::SaveDataJson::ToJson(saves->saveDatas());
        for (auto& record : state) {
            // Keys exist on JSON objects only, so records of another kind stay as they are.
            if (!record.is_object()) continue;
            for (auto it = record.begin(); it != record.end();) {
                // The match is case-sensitive and looks at a record's direct fields, not at nested
                // ones. erase returns the next position, which is why the iterator advances only
                // in the other branch.
                if (it.key().find("Time") != std::string::npos)
                    it = record.erase(it);
                else
                    ++it;
            }
        }
        return state;
    }

    ScratchDir scratchDumps;
    std::filesystem::path folder;
};

TEST_F(DebugDumpsTest, TheMenuWritesSixMarkedFilesWithTheRulesNumbers) {
    Start();
    zuDebug::InstallDebugMenu();
    RunFrames(2);
    ASSERT_EQ(DebugGameTest::DumpFolder(), folder);
    // Confirms that the folder is missing before the taps, so its later existence is the work of
    // the dump.
    ASSERT_FALSE(std::filesystem::exists(folder));
    Tap(zuDebug::zuDebugMenu::kBootButton);
    Tap("DebugDumps");
    Tap("DebugModuleTest");

    for (const char* name :
         {DebugGameTest::kEnemyFile, DebugGameTest::kCaptainFile, DebugGameTest::kCrewFile,
          DebugGameTest::kWarpCircuitFile, DebugGameTest::kHyperCoreFile, DebugGameTest::kModuleTestFile}) {
        const Dump dump = Read(folder / name);
        ASSERT_GE(dump.bytes.size(), 3u) << name;
        EXPECT_EQ(dump.bytes.substr(0, 3), "\xEF\xBB\xBF") << name;
    }
    const zuGame::GDCommon* common = zuGame::GamedataManager::GDCommon();

    const Dump enemy = Read(folder / DebugGameTest::kEnemyFile);
    // The header counts as a line, so a maximum of 2001 stages means 2000 stage rows. Row s then
    // sits at index s, which the loop below relies on.
    ASSERT_EQ(static_cast<int>(enemy.lines.size()), common->stageMaxCount());
    EXPECT_EQ(enemy.lines[0],
              "StageNo\tEnemy HP\t Boss HP\tEnemy Mineral\tBoss Mineral\tStage Mineral\tTotal Mineral");
    for (int s : {1, 2, 50}) {
        const auto row = Split(enemy.lines[static_cast<std::size_t>(s)], '\t');
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], std::to_string(s));
        EXPECT_EQ(row[2], DebugGameTest::NumberCell(zuGame::GRStage::ComputeBossLife(s)));
    }

    const Dump captain = Read(folder / DebugGameTest::kCaptainFile);
    ASSERT_EQ(static_cast<int>(captain.lines.size()), common->captainMaxLevel());
    EXPECT_EQ(captain.lines[0], "Level\t     Atk\t    Cost\tTotal Cost");
    // The last column is a running sum: the level 3 row must show the costs of levels 1, 2 and 3
    // together. The loop builds the same sum beside the file.
    double total = 0;
    for (int level = 1; level <= 3; ++level) {
        const double cost = zuGame::GRCaptain::ComputeCaptainLevelupMineralCost(level, 1);
        total += cost;
        const std::string expected =
            std::to_string(level) + "\t" +
            DebugGameTest::NumberCell(zuGame::GRCaptain::ComputeCaptainBaseAtk(level)) + "\t" +
            DebugGameTest::NumberCell(cost) + "\t" + DebugGameTest::NumberCell(total);
        EXPECT_EQ(captain.lines[static_cast<std::size_t>(level)], expected);
    }

    const Dump crew = Read(folder / DebugGameTest::kCrewFile);
    // This file has two heading lines, so level 1 is at index 2, one further down than in the
    // other level tables.
    ASSERT_EQ(static_cast<int>(crew.lines.size()), common->crewMaxLevel() + 1);
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(crew.lines[0].rfind("Level, ", 0), 0u);
    EXPECT_EQ(Split(crew.lines[1], ',').size(), 61u);
    EXPECT_EQ(Split(crew.lines[2], ',').size(), 61u);
    EXPECT_EQ(Split(crew.lines[2], ',')[0], "1");

    const Dump warp = Read(folder / DebugGameTest::kWarpCircuitFile);
    // One header and the stages 100 to 9999, which are 9900 rows.
    ASSERT_EQ(warp.lines.size(), 9901u);
    const auto first = Split(warp.lines[1], '\t');
    EXPECT_EQ(first[0], "100");
    EXPECT_EQ(first[1], DebugGameTest::NumberCell(zuGame::GRStage::ComputeWarpCircuitNum(100)));
    // In the first row the running total has nothing before it, so it equals the row's own number.
    EXPECT_EQ(first[2], first[1]);
    EXPECT_EQ(Split(warp.lines.back(), '\t')[0], "9999");

    const Dump core = Read(folder / DebugGameTest::kHyperCoreFile);
    ASSERT_EQ(core.lines.size(), 501u);
    const auto level1 = Split(core.lines[1], '\t');
    ASSERT_EQ(level1.size(), 9u);
    EXPECT_EQ(level1[2], DebugGameTest::NumberCell(zuGame::GRHyperCore::ComputeLvelupHyperCoreCost(
                             zuGame::HyperCoreCostType::TypeB, 1, 1)));
    // After the level come two groups of four columns, 1 to 4 and 5 to 8. The second group is zero
    // at level 1, and the first is zero at level 500, the last row.
    for (std::size_t i = 5; i < 9; ++i) EXPECT_EQ(level1[i], DebugGameTest::NumberCell(0)) << i;
    const auto level500 = Split(core.lines.back(), '\t');
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(level500[i], DebugGameTest::NumberCell(0)) << i;

    const Dump modules = Read(folder / DebugGameTest::kModuleTestFile);
    // Twelve summary lines come first, then one line per drawn module. The first of these has
    // index 12 and is numbered from 0.
    ASSERT_EQ(modules.lines.size(), 12u + zuDebug::zuDebugMenu::kModuleTestCount);
    EXPECT_EQ(modules.lines[0], "カテゴリー確率");
    EXPECT_EQ(modules.lines[7], "レアリティ確率");
    EXPECT_EQ(modules.lines[12].rfind("0\t", 0), 0u);
}

TEST_F(DebugDumpsTest, TheModuleDropTestLeavesTheGameStateAsItWas) {
    Start([] {
        // Near the module limit, so adds scrap the weakest module on the way.
        for (int i = 0; i < 90; ++i)
            zuGame::GRCaptainModule::AddModule(zuGame::CaptainModuleCategoryDef::Unknown,
                                               zuGame::CaptainModuleRareDef::Unknown);
    });
    // Taken after the modules were added, so the comparison covers a filled store in which the
    // test's own modules can push others out.
    const nlohmann::ordered_json before = State();
    std::string error;
    ASSERT_TRUE(DebugGameTest::DoAddModuleTest(300, folder, error)) << error;
    EXPECT_EQ(State(), before);
}

// Before the first module the module lesson waits for one; the test's modules, sold again at
// once, start none, and the game's first module later still does.
TEST_F(DebugDumpsTest, TheModuleDropTestStartsNoModuleLesson) {
    // A collected count of zero is the state in which the next module counts as the first.
    Start([] { zuGame::GRPlaylog::collectModuleNum(0); });
    auto* guide = engine::FindObjectOfType<zuGame::GameGuideManager>();
    ASSERT_NE(guide, nullptr);
    std::string error;
    ASSERT_TRUE(DebugGameTest::DoAddModuleTest(50, folder, error)) << error;
    // Running, or waiting for the lesson running now to end.
    auto moduleLesson = [guide] {
        // Read anew at each call, so the same lambda serves for the checks before and after the
        // real module.
        const auto& pending = guide->cacheGuideList();
        return guide->executeGuideType() == zuGame::GuideType::CaptainModule ||
               std::find(pending.begin(), pending.end(), zuGame::GuideType::CaptainModule) != pending.end();
    };
    EXPECT_FALSE(moduleLesson());
    // The lesson might start some frames later, so the check is repeated after two seconds of
    // running.
    RunSeconds(2);
    EXPECT_FALSE(moduleLesson());
    EXPECT_EQ(zuGame::GRPlaylog::collectModuleNum(), 0);

    zuGame::GRCaptainModule::AddModule(zuGame::CaptainModuleCategoryDef::Blaster,
                                       zuGame::CaptainModuleRareDef::Unknown);
    // This is also the counter-check for the lambda: it can see the lesson, so the two negative
    // results above mean something.
    EXPECT_TRUE(moduleLesson()) << "the first module of the game still has its lesson";
}

TEST_F(DebugDumpsTest, NoModulesGiveNotANumberAsEveryShare) {
    Start();
    std::string error;
    ASSERT_TRUE(DebugGameTest::DoAddModuleTest(0, folder, error)) << error;
    const Dump dump = Read(folder / DebugGameTest::kModuleTestFile);
    // With no modules drawn, just the twelve summary lines remain, and each share is 0 divided by
    // 0, written as NaN instead of failing.
    ASSERT_EQ(dump.lines.size(), 12u);
    EXPECT_EQ(dump.lines[1], "Blaster: 0/0\t(NaN%)");
    EXPECT_EQ(dump.lines[8], "Normal:  0\t/0\t(NaN%)");
}

TEST_F(DebugDumpsTest, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    Start();
    const std::filesystem::path file = scratchDumps.path() / "a-file";
    // The temporary stream closes at the end of the statement, so a regular file exists before the
    // dump is tried.
    std::ofstream(file) << "x";
    std::string error;
    // A folder can't be created below a regular file, which makes this fail whatever permissions
    // the user has.
    EXPECT_FALSE(DebugGameTest::DoLevelDesignParameter(file / "dumps", error));
    // The message has to name the path, so that the person at the debug menu can tell which folder
    // was refused.
    EXPECT_NE(error.find("a-file"), std::string::npos) << error;
}

}  // namespace
