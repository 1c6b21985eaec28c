/*
 * Checks how settings are loaded from a settings.json, overridden by environment variables and
 * read back with a type and a default. The fixture gives each test its own folder, a log capture
 * and a set of variables; a test writes a file, loads it, and then looks at the values and at the
 * messages logged. Two stages are told apart: the load refuses bad values of the settings the game
 * knows, while the getters deal with a wrong type at the time of reading. Settings are static
 * state, so they are reset before and after each test.
 */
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
        // The process id and the test's name keep tests that run at the same time in separate
        // processes from overwriting each other's settings.json.
        dir = std::filesystem::temp_directory_path() /
              ("halvora-settings-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterized test's name holds a slash, which makes this a nested path, so all
        // missing levels have to be created.
        std::filesystem::create_directories(dir);
        // The save cipher's texts have no default; the cases that are not about them take them here.
        env.Set("HALVORA_SAVE_KEY", "0123456789abcdef");
        env.Set("HALVORA_SAVE_IV", "fedcba9876543210");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::ResetStaticState();
    }
    // Replaces the whole file and loads it, answering what Load answers. The stream is a temporary
    // that closes at the end of its statement, so the text is on file before Load reads it.
    bool Write(const std::string& text) {
        std::ofstream(dir / "settings.json") << text;
        return Settings::Load(dir.string());
    }

    std::filesystem::path dir;
    // Asks the log anew on each call, so a count covers everything since the test began or since
    // the last log.clear().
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
    // FindBool tells "not set" apart from false, which a getter with a default cannot do.
    EXPECT_EQ(Settings::FindBool("unset"), std::nullopt) << "null means not set";
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsTest, WrongTypeGivesTheDefaultAndNamesFileAndKey) {
    // The load succeeds because these names are not among the settings it checks, so the mistakes
    // only show on reading: one value is text, the other is beyond a 32-bit int's 2147483647.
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
    // Each capital starts a new word, and the words are upper-cased and joined by underscores
    // after the prefix: timeServerHost becomes TIME_SERVER_HOST.
    EXPECT_EQ(Settings::EnvironmentName("timeServerHost"), "HALVORA_TIME_SERVER_HOST");
    // Set after the load, so the getters must look at the environment when they are called and not
    // keep what Load saw.
    env.Set("HALVORA_TIME_SERVER_HOST", "env.example");
    env.Set("HALVORA_TIME_SERVER_PORT", "4123");
    env.Set("HALVORA_NETWORK_REACHABLE", "false");
    EXPECT_EQ(Settings::GetString("timeServerHost", ""), "env.example");
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 4123);
    EXPECT_EQ(Settings::FindBool("networkReachable"), false);

    // A number followed by anything else is not a number. The getter then falls back to the file's
    // 123, not to the default of 0, and logs one error.
    env.Set("HALVORA_TIME_SERVER_PORT", "12x");
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 123) << "a bad override is ignored";
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("HALVORA_TIME_SERVER_PORT"), std::string::npos);
}

TEST_F(SettingsTest, BrokenOrMissingFileIsReportedAndLeavesOnlyDefaults) {
    // The first text breaks off in mid-object, the second is valid JSON but not an object. The
    // port read before the break must not survive, hence the default of 5 below.
    for (const char* text : {R"({"port": 123,)", R"([1, 2])"}) {
        // Cleared each round so that the count of one belongs to this text alone.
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

TEST_F(SettingsTest, WithoutAFileOnlyTheEnvironmentAndTheDefaultsCount) {
    EXPECT_EQ(Settings::GetInt("timeServerPort", 7), 7) << "no file is read unless one is loaded";
    env.Set("HALVORA_TIME_SERVER_PORT", "4123");
    EXPECT_EQ(Settings::GetInt("timeServerPort", 7), 4123);
}

TEST_F(SettingsTest, TheShippedFileIsAcceptedWithoutAWord) {
    // Loads the real file directly, since Write would put a test's text in its place. The key and
    // IV still come from SetUp's variables, so passing here does not show that the file holds
    // them.
    ASSERT_TRUE(Settings::Load(HALVORA_SOURCE_DIR "/assets"));
    EXPECT_FALSE(Settings::valueRefused());
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 123);
    EXPECT_EQ(Settings::GetInt("timeLocalPort", 0), 25000);
    EXPECT_TRUE(log.messages(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(errors().empty());
}

// A value the game cannot use stops the start (the program exits with 2) instead of being replaced
// by a default later: the message names the key and what it accepts.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* file;      // settings.json's text
    const char* variable;  // or an environment override of the shipped file (none: the file alone)
    // Read only when `variable` is set; null otherwise.
    const char* value;
    const char* named;  // what the message must hold
    // A piece of the message's description of valid values, or of what was wrong with the given
    // one.
    const char* accepts;
};

// SettingsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedSettingTest : public SettingsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSettingTest, IsRefusedNamingTheKeyAndWhatItAccepts) {
    const RefusedCase& c = GetParam();
    // Must come before Write, because the load is what checks the variables.
    if (c.variable) env.Set(c.variable, c.value);
    EXPECT_FALSE(Write(c.file));
    // A broken or missing file makes Load answer false too; this flag is what says that a value
    // was refused.
    EXPECT_TRUE(Settings::valueRefused());
    ASSERT_EQ(errors().size(), 1u) << "reported once";
    EXPECT_NE(errors()[0].find(c.named), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[0].find(c.accepts), std::string::npos) << errors()[0];
    // Checked for every case, but it bites in the two that use this text as a key or IV: the
    // message may give its length of 11 bytes, never the text.
    EXPECT_EQ(errors()[0].find("sh0rtSecret"), std::string::npos) << errors()[0];
}

// The variable cases use "{}" as the file, so the one error can only come from the variable. In
// the cases with a bad saveKey or saveIv in the file, SetUp's good variables are still set, so a
// wrong value in the file is refused even when a variable overrides it. An empty HALVORA_SAVE_KEY
// counts as a text of 0 bytes, not as unset. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSettingTest,
    ::testing::Values(RefusedCase{"PortAsText", R"({"timeServerPort": "abc"})", nullptr, nullptr,
                                  "\"timeServerPort\"", "a whole number from 1 to 65535"},
                      RefusedCase{"PortTooHigh", R"({"timeServerPort": 99999})", nullptr, nullptr, "99999",
                                  "from 1 to 65535"},
                      RefusedCase{"PortFraction", R"({"timeLocalPort": 80.5})", nullptr, nullptr,
                                  "\"timeLocalPort\"", "from 0 to 65535"},
                      RefusedCase{"NegativeDelay", R"({"adReadyDelay": -3})", nullptr, nullptr,
                                  "\"adReadyDelay\"", "a number from 0 up"},
                      RefusedCase{"UnknownOutcome", R"({"adOutcome": "banana"})", nullptr, nullptr, "banana",
                                  "one of finished, skipped or failed"},
                      RefusedCase{"UnknownLanguage", R"({"systemLanguage": "klingon"})", nullptr, nullptr,
                                  "\"systemLanguage\"", "ja, en, fr"},
                      RefusedCase{"TimeoutTooLong", R"({"timeReceiveTimeout": 2})", nullptr, nullptr,
                                  "\"timeReceiveTimeout\"", "above 0 up to 0.9"},
                      RefusedCase{"FlagAsText", R"({"adSupported": "yes"})", nullptr, nullptr,
                                  "\"adSupported\"", "true or false"},
                      RefusedCase{"VariablePortAsText", "{}", "HALVORA_TIME_SERVER_PORT", "abc",
                                  "HALVORA_TIME_SERVER_PORT", "a whole number from 1 to 65535"},
                      RefusedCase{"VariableMaybe", "{}", "HALVORA_AD_SUPPORTED", "maybe", "\"adSupported\"",
                                  "true or false"},
                      RefusedCase{"VariableOutcome", "{}", "HALVORA_AD_OUTCOME", "banana",
                                  "HALVORA_AD_OUTCOME", "finished"},
                      RefusedCase{"VariableDelay", "{}", "HALVORA_AD_READY_DELAY", "-3",
                                  "HALVORA_AD_READY_DELAY", "from 0 up"},
                      // The save cipher's texts have its length; their values are never shown.
                      RefusedCase{"KeyTooShort", R"({"saveKey": "sh0rtSecret"})", nullptr, nullptr,
                                  "\"saveKey\" must be a text of exactly 16 bytes", "not a text of 11 bytes"},
                      RefusedCase{"IvTooLong", R"({"saveIv": "0123456789abcdefX"})", nullptr, nullptr,
                                  "\"saveIv\"", "not a text of 17 bytes"},
                      RefusedCase{"KeyAsNumber", R"({"saveKey": 1234567890123456})", nullptr, nullptr,
                                  "\"saveKey\"", "not a JSON number"},
                      RefusedCase{"VariableKeyEmpty", "{}", "HALVORA_SAVE_KEY", "", "HALVORA_SAVE_KEY",
                                  "a text of exactly 16 bytes, not a text of 0 bytes"},
                      RefusedCase{"VariableIvShort", "{}", "HALVORA_SAVE_IV", "sh0rtSecret", "\"saveIv\"",
                                  "not a text of 11 bytes"},
                      // A key given twice would keep only one of its values.
                      RefusedCase{"KeyTwice",
                                  R"({"adOutcome": "failed", "adReadyDelay": 1, "adOutcome": "finished"})",
                                  nullptr, nullptr, "\"adOutcome\"", "is given more than once"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the save cipher's texts every save of the session would fail: null or left out, each is
// refused as a wrong length is, unless its variable gives it.
TEST_F(SettingsTest, ASaveKeyOrIvThatIsNullOrLeftOutIsRefused) {
    // Takes away SetUp's values so that the file alone decides.
    env.Unset("HALVORA_SAVE_KEY");
    env.Unset("HALVORA_SAVE_IV");
    // The IV is valid here, so the single error must be about the key.
    EXPECT_FALSE(Write(R"({"saveKey": null, "saveIv": "fedcba9876543210"})"));
    EXPECT_TRUE(Settings::valueRefused());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(
                  "\"saveKey\" must be a text of exactly 16 bytes, not null (or set HALVORA_SAVE_KEY)"),
              std::string::npos)
        << errors()[0];

    log.clear();
    // Now both are missing, and each gets its own error, the key's first.
    EXPECT_FALSE(Write("{}"));
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find("\"saveKey\" must be a text of exactly 16 bytes, not left out"),
              std::string::npos)
        << errors()[0];
    EXPECT_NE(errors()[1].find("\"saveIv\""), std::string::npos) << errors()[1];

    log.clear();
    env.Set("HALVORA_SAVE_KEY", "0123456789abcdef");
    env.Set("HALVORA_SAVE_IV", "fedcba9876543210");
    // With the variables back, null for one and nothing for the other is accepted. That differs
    // from a value of the wrong length in the file, which the variables do not excuse.
    EXPECT_TRUE(Write(R"({"saveKey": null})"));
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsTest, AnUnknownKeyOrVariableIsWarnedAboutOnceAndTheRestIsUsed) {
    // A misspelt PORT. It only earns a warning, and its 1234 must not reach timeServerPort, which
    // keeps the file's 321 below.
    env.Set("HALVORA_TIME_SERVER_PROT", "1234");
    env.Set("HALVORA_DATA_DIR", (dir / "data").string());
    ASSERT_TRUE(Write(R"({"timeServerPrt": 5, "timeServerPort": 321, "networkReachable": null})"));
    const auto warnings = log.messages(engine::LogLevel::Warning);
    // The file's unknown key is reported before the unknown variable. A known key set to null,
    // like networkReachable here, brings no warning.
    ASSERT_EQ(warnings.size(), 2u) << "the data folder's own variable is known";
    EXPECT_NE(warnings[0].find("\"timeServerPrt\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("HALVORA_TIME_SERVER_PROT"), std::string::npos) << warnings[1];
    EXPECT_EQ(Settings::GetInt("timeServerPort", 0), 321);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SettingsTest, TheEdgesOfEachRangeAndEveryLanguageAreAccepted) {
    // The upper ends 65535 and 0.9 and the lower ends 0 belong to their ranges. The language may
    // be a locale name with a region, not just one of the bare codes the refusal lists.
    EXPECT_TRUE(
        Write(R"({"timeServerPort": 65535, "timeLocalPort": 0, "adReadyDelay": 0, "adVideoSeconds": 0.5,
                          "timeReceiveTimeout": 0.9, "adOutcome": "skipped", "systemLanguage": "zh_TW"})"));
    // An empty language is accepted, unlike an empty save key. The file is loaded again for each
    // one because the check is made during the load.
    for (const char* language : {"", "ja", "en_US.UTF-8", "fr", "it", "es", "de", "ko", "zh", "zh_CN"}) {
        env.Set("HALVORA_SYSTEM_LANGUAGE", language);
        EXPECT_TRUE(Write("{}")) << language;
    }
    // The log is not cleared in this test, so this covers all the loads above.
    EXPECT_TRUE(errors().empty());
}

}  // namespace
