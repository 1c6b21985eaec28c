#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/device/Settings.h"

namespace {
using engine::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetStaticState();
        dir = std::filesystem::temp_directory_path() /
              ("halvora-settings-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::ResetStaticState();
    }
    bool Write(const std::string& text) {
        std::ofstream(dir / "settings.json") << text;
        return Settings::Load(dir.string());
    }

    std::filesystem::path dir;
    std::vector<std::string> errors() const { return log.messages(engine::LogLevel::Error); }
    LogCapture log;
    ScopedEnvironment env;
};

TEST_F(SettingsTest, TypedValuesAndDefaults) {
    ASSERT_TRUE(Write(R"({"host": "a.example", "port": 123, "limit": 0.25, "flag": true, "unset": null})"));
    EXPECT_EQ(Settings::GetString("host", "x"), "a.example");
    EXPECT_EQ(Settings::GetInt("port", 1), 123);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("limit", 9), 0.25);
    EXPECT_DOUBLE_EQ(Settings::GetDouble("port", 9), 123) << "a whole number is a number too";
    EXPECT_TRUE(Settings::GetBool("flag", false));
    EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Settings::FindBool("unset"), std::nullopt) << "null means not set";
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsTest, WrongTypeGivesTheDefaultAndNamesFileAndKey) {
    ASSERT_TRUE(Write(R"({"port": "123", "big": 5000000000})"));
    EXPECT_EQ(Settings::GetInt("port", 7), 7);
    EXPECT_EQ(Settings::GetInt("big", 7), 7);
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find((dir / "settings.json").string()), std::string::npos);
    EXPECT_NE(errors()[0].find("\"port\""), std::string::npos);
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
    ASSERT_TRUE(
        Write(R"({"timeServerHost": "file.example", "timeServerPort": 123, "networkReachable": null})"));
    EXPECT_EQ(Settings::EnvironmentName("timeServerHost"), "HALVORA_TIME_SERVER_HOST");
    env.Set("HALVORA_TIME_SERVER_HOST", "env.example");
    env.Set("HALVORA_TIME_SERVER_PORT", "4123");
    env.Set("HALVORA_NETWORK_REACHABLE", "false");
    EXPECT_EQ(Settings::GetString("timeServerHost", ""), "env.example");
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 4123);
    EXPECT_EQ(Settings::FindBool("networkReachable"), false);

    env.Set("HALVORA_TIME_SERVER_PORT", "12x");
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 123) << "a bad override is ignored";
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("HALVORA_TIME_SERVER_PORT"), std::string::npos);
}

TEST_F(SettingsTest, BrokenOrMissingFileIsReportedAndLeavesOnlyDefaults) {
    for (const char* text : {R"({"port": 123,)", R"([1, 2])"}) {
        log.clear();
        EXPECT_FALSE(Write(text)) << text;
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find((dir / "settings.json").string()), std::string::npos);
        EXPECT_EQ(Settings::GetInt("port", 5), 5);
    }
    log.clear();
    EXPECT_FALSE(Settings::Load((dir / "nowhere").string()));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("nowhere/settings.json"), std::string::npos);
}

TEST_F(SettingsTest, ShippedFileReadsCleanlyOnFirstUse) {
    EXPECT_FALSE(Settings::GetString("timeServerHost", "").empty());
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 123);
    EXPECT_EQ(Settings::GetInt("timeLocalPort", 0), 25000);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
