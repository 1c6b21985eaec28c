// The start-up's registration of the game content: a broken asset stops the start (the program
// then exits with 1) with the place of the fault named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "game/GameContent.h"

namespace {
namespace fs = std::filesystem;

const fs::path kAssets = HALVORA_SOURCE_DIR "/assets";

class GameContentTest : public EngineFixture {
protected:
    LogCapture log;
    ScratchDir scratch;
};

// The JSON parser refuses such a number by an exception of its own, before any row is read.
TEST_F(GameContentTest, ANumberBeyondTheDoubleRangeInATableStopsTheStartNamingFileRowAndKey) {
    fs::copy_file(kAssets / "settings.json", scratch.path() / "settings.json");
    fs::copy(kAssets / "tables", scratch.path() / "tables");
    const fs::path broken = scratch.path() / "tables" / "GDCommon.json";
    std::ofstream(broken, std::ios::trunc) << R"([{"Name": "CaptainMaxLevel", "Value": 1e400}])";

    EXPECT_FALSE(zuGame::RegisterGameContent(scratch.path().string()));
    const auto errors = log.messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(broken.string() + ": row 0, key \"Value\""), std::string::npos) << errors[0];
}

}  // namespace
