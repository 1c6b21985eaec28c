// The start-up's registration of the game content: a broken asset stops the start (the program
// then exits with 1) with the place of the fault named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScratchDir.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/fx/ParticleEffects.h"
#include "game/GameContent.h"

namespace {
namespace fs = std::filesystem;

const fs::path kAssets = HALVORA_SOURCE_DIR "/assets";

// A copy of the assets that a case breaks in one place.
class GameContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fs::copy(kAssets, scratch.path(), fs::copy_options::recursive);
    }
    // The one error of a start from the copy, which must fail.
    std::string StartError() {
        EXPECT_FALSE(zuGame::RegisterGameContent(scratch.path().string()));
        const auto errors = log.messages(engine::LogLevel::Error);
        EXPECT_EQ(errors.size(), 1u);
        return errors.empty() ? std::string() : errors[0];
    }

    LogCapture log;
    ScratchDir scratch;
};

// The JSON parser refuses such a number by an exception of its own, before any row is read.
TEST_F(GameContentTest, ANumberBeyondTheDoubleRangeInATableStopsTheStartNamingFileRowAndKey) {
    const fs::path broken = scratch.path() / "tables" / "GDCommon.json";
    std::ofstream(broken, std::ios::trunc) << R"([{"Name": "CaptainMaxLevel", "Value": 1e400}])";

    const std::string error = StartError();
    EXPECT_NE(error.find(broken.string() + ": row 0, key \"Value\""), std::string::npos) << error;
}

TEST_F(GameContentTest, TheGivenFolderIsTheOneReadAndADamagedCopyStopsTheStart) {
    ASSERT_TRUE(zuGame::RegisterGameContent(scratch.path().string()));
    EXPECT_EQ(engine::SkeletonCache::folder(), (scratch.path() / "skeletons").string());
    EXPECT_EQ(engine::ParticleEffects::file(), (scratch.path() / "effects" / "particles.json").string());

    engine::ResetStaticState();
    const fs::path effects = scratch.path() / "effects" / "particles.json";
    std::ofstream(effects, std::ios::trunc) << "{";
    EXPECT_NE(StartError().find(effects.string()), std::string::npos);
}

// Each case takes out of one skeleton something the game plays on it.
struct SkeletonCase {
    const char* name;
    const char* skeleton;
    const char* animation;
    const char* event;  // none: the animation goes
};

class SkeletonCheckTest : public GameContentTest, public ::testing::WithParamInterface<SkeletonCase> {};

TEST_P(SkeletonCheckTest, ASkeletonLackingWhatTheGamePlaysStopsTheStartNamingFileSkeletonAndAnimation) {
    const SkeletonCase& c = GetParam();
    const fs::path file = scratch.path() / "skeletons" / (std::string(c.skeleton) + ".json");
    nlohmann::json json;
    std::ifstream(file) >> json;
    nlohmann::json& animation = json["animations"][c.animation];
    if (c.event) {
        auto& events = animation["events"];
        for (auto it = events.begin(); it != events.end();)
            it = (*it)["name"] == c.event ? events.erase(it) : it + 1;
    } else {
        json["animations"].erase(c.animation);
    }
    std::ofstream(file, std::ios::trunc) << json.dump();

    const std::string error = StartError();
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("skeleton \"") + c.skeleton + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("animation \"") + c.animation + "\""), std::string::npos) << error;
    if (c.event) {
        EXPECT_NE(error.find(std::string("event \"") + c.event + "\""), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonCheckTest,
    ::testing::Values(SkeletonCase{"EnemyWithoutDead", "enemy_003", "dead", nullptr},
                      SkeletonCase{"EnemyDeadWithoutFade", "enemy_001", "dead", "ev_dead_alpha"},
                      SkeletonCase{"RockWithoutTap", "mineorite", "tap", nullptr},
                      SkeletonCase{"CrewWithoutIn", "crew_025", "in", nullptr},
                      SkeletonCase{"CrewAttackWithoutShot", "crew_007", "attack", "ev_attack_vfx"},
                      SkeletonCase{"BlasterWithoutSideAttack", "captain_blaster", "attack_side", nullptr},
                      SkeletonCase{"MotherShipWithoutImpact", "mother_ship", "fire", "ev_impact_damage"},
                      SkeletonCase{"SpotWithoutOut", "spot", "out", nullptr},
                      SkeletonCase{"UfoWithoutStart", "ufo_main", "start", nullptr},
                      SkeletonCase{"EnemyEffectWithoutDead", "vfx_enemy_dead", "dead", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The files are read at once on several threads; with two broken, the one reported is the one that
// comes first in reading them one by one: the effects, the skeletons in the check's order, the
// tables in the manager's field order, then the languages.
struct TwoBrokenCase {
    const char* name;
    const char* first;  // under the assets folder
    const char* second;
};

class TwoBrokenFilesTest : public GameContentTest, public ::testing::WithParamInterface<TwoBrokenCase> {};

TEST_P(TwoBrokenFilesTest, TheFileReportedIsTheOneReadFirstOneByOne) {
    const TwoBrokenCase& c = GetParam();
    for (const fs::path& file : {scratch.path() / c.first, scratch.path() / c.second})
        std::ofstream(file, std::ios::trunc) << (file.extension() == ".tsv" ? "cut short" : "{");

    const std::string error = StartError();
    EXPECT_NE(error.find((scratch.path() / c.first).string()), std::string::npos) << error;
    EXPECT_EQ(error.find((scratch.path() / c.second).string()), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBrokenFilesTest,
    ::testing::Values(
        TwoBrokenCase{"EffectsBeforeSkeletons", "effects/particles.json", "skeletons/enemy_001.json"},
        TwoBrokenCase{"EnemyBeforeCrew", "skeletons/mineorite.json", "skeletons/crew_001.json"},
        TwoBrokenCase{"SkeletonsBeforeTables", "skeletons/spot.json", "tables/GDCommon.json"},
        TwoBrokenCase{"FieldOrderOfTables", "tables/GDCommon.json", "tables/GDAchievement.json"},
        TwoBrokenCase{"TablesBeforeTexts", "tables/GDAchievement.json", "text/ja.tsv"},
        TwoBrokenCase{"LanguageOrderOfTexts", "text/ja.tsv", "text/zh_tw.tsv"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
