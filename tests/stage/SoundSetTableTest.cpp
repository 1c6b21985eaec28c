/*
 * Writes sound tables as JSON files, loads them through the engine's resources and checks the rows
 * or the error that results. The fixture prepares a complete valid table in memory; each test
 * changes a copy or single rows of it, writes it to a scratch file and loads that. Failed loads
 * must throw an error that tells where the fault lies, and must leave the rows of the last good
 * load in place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "stage/SoundSetTable.h"

namespace {
using nlohmann::json;
using zuGame::SoundChannel;
using zuGame::SoundDataID;
using zuGame::SoundSetTable;
using zuGame::SoundType;

class SoundSetTableTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clips are looked up by name while loading, so the name that every row uses must be
        // registered before the first Load.
        engine::Resources::Register(
            "c", std::make_shared<engine::AudioClip>("c", 1000, std::vector<std::int16_t>(10)));
        // Walks the enum's own list, because the loader demands one row per id, in id order.
        for (const auto& [name, id] : zuGame::EnumMembers<SoundDataID>::list) {
            rows.push_back({{"id", name},
                            {"type", "SE"},
                            {"channel", "SE_002"},
                            {"channelSub", json::array()},
                            {"clip", "c"},
                            {"clips", json::array()},
                            {"priority", 128},
                            {"volume", 1},
                            {"pitchMin", 1},
                            {"pitchMax", 1},
                            {"loop", false},
                            {"notOverwrite", false}});
        }
    }
    // Every call overwrites the same file. The temporary stream is closed at the end of its
    // statement, so the text is complete on disk before the path is returned.
    std::string Write(const std::string& text) {
        const std::string path = scratch.File("SoundSet.json");
        std::ofstream(path) << text;
        return path;
    }
    json rows = json::array();
    ScratchDir scratch;
};

TEST_F(SoundSetTableTest, ReadsEveryFieldByNameInAnyCase) {
    // Row 41 is the last id, so replacing it keeps the table in order. Its names mix upper and
    // lower case on purpose, as in "env" and "se_029".
    rows[41] = {
        {"id", "OpeningEnv"}, {"type", "env"},  {"channel", "ENV"}, {"channelSub", {"SE_001", "se_029"}},
        {"clip", "c"},        {"clips", {"c"}}, {"priority", 7},    {"volume", 0.25},
        {"pitchMin", 0.5},    {"pitchMax", 2},  {"loop", true},     {"notOverwrite", true}};
    // These two lists may be absent and then count as empty, whereas a missing "volume" is an
    // error in the next test.
    rows[0].erase("channelSub");
    rows[0].erase("clips");
    SoundSetTable table;
    table.Load(Write(rows.dump()));
    ASSERT_EQ(table.soundSets().size(), 42u);
    const auto& env = table.soundSets()[41];
    EXPECT_EQ(env.id, SoundDataID::OpeningEnv);
    EXPECT_EQ(env.type, SoundType::ENV);
    EXPECT_EQ(env.channel, SoundChannel::SE_001) << "ENV and SE_001 are one channel";
    EXPECT_EQ(env.channelSub, (std::vector<SoundChannel>{SoundChannel::ENV, SoundChannel::SE_029}));
    EXPECT_EQ(env.clips.size(), 1u);
    EXPECT_EQ(env.priority, 7);
    EXPECT_FLOAT_EQ(env.volume, 0.25f);
    EXPECT_FLOAT_EQ(env.pitchMin, 0.5f);
    EXPECT_FLOAT_EQ(env.pitchMax, 2.0f);
    EXPECT_TRUE(env.loop);
    EXPECT_TRUE(env.notOverwrite);
    EXPECT_TRUE(table.soundSets()[0].channelSub.empty());
}

TEST_F(SoundSetTableTest, ABrokenFileNamesFileRowAndKeyAndKeepsTheRowsLoaded) {
    SoundSetTable table;
    // A good load comes first, so that every failure below has 42 rows it could lose.
    table.Load(Write(rows.dump()));
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        std::vector<std::string> message;
    };
    const Case cases[] = {
        {"missing key", [](json& r) { r[5].erase("volume"); }, {"row 5", "key \"volume\"", "missing"}},
        {"unknown type",
         [](json& r) { r[0]["type"] = "Music"; },
         {"row 0", "\"Music\" is no member of SoundType"}},
        {"out of order",
         [](json& r) { r[3]["id"] = "MainBGM"; },
         {"row 3", "key \"id\"", "SoundDataID order"}},
        {"unknown clip", [](json& r) { r[2]["clip"] = "nope"; }, {"row 2", "no audio clip named \"nope\""}},
        {"number for a flag", [](json& r) { r[1]["loop"] = 1; }, {"row 1", "key \"loop\"", "true or false"}},
        {"bad sub-channel",
         [](json& r) { r[7]["channelSub"] = {"SE_030"}; },
         {"row 7", "key \"channelSub/0\""}},
        {"misspelt key",
         [](json& r) { r[4]["notOverWrite"] = true; },
         {"row 4", "\"notOverWrite\"", "no field"}},
        {"loud", [](json& r) { r[6]["volume"] = 1.5; }, {"row 6", "between 0 and 1"}},
        {"short", [](json& r) { r.erase(41); }, {"41 rows, expected 42"}},
        {"not rows", [](json& r) { r = json::object(); }, {"array of rows"}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one broken row does not hide the next.
        json broken = rows;
        c.breakIt(broken);
        const std::string path = Write(broken.dump());
        try {
            table.Load(path);
            // Reached only when Load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const zuSystem::zuDataLoadError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(path), std::string::npos) << c.what << ": " << text;
            for (const std::string& part : c.message)
                EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(table.soundSets().size(), 42u) << c.what;
    }
    // A number the parser cannot hold: no row object exists yet, the place is still named.
    std::string beyond = rows.dump();
    // The number is swapped in the text because a json value could not hold it: the largest double
    // is about 1.8e308. dump() writes no spaces, so the ten characters of "volume":1 are found,
    // first in row 0.
    beyond.replace(beyond.find("\"volume\":1"), 10, "\"volume\":1e400");
    try {
        table.Load(Write(beyond));
        ADD_FAILURE() << "a volume beyond the double range loaded";
    } catch (const zuSystem::zuDataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("row 0, key \"volume\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(table.soundSets().size(), 42u);
    // Unfinished JSON and a file that does not exist must raise the same error type as a bad row,
    // so a caller needs only one handler.
    EXPECT_THROW(table.Load(Write("[{")), zuSystem::zuDataLoadError);
    EXPECT_THROW(table.Load(scratch.File("no_such_sound_table.json")), zuSystem::zuDataLoadError);
}

}  // namespace
