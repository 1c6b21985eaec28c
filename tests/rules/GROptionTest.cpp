// The options: the first start's language from the system, the text database and frame rate at
// start-up, and the setters reaching the sound switches and the texts only on a change.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GROption.h"
#include "rules/save/SDOption.h"

namespace {

using namespace zuGame;
using zuSystem::LanguageCode;

// Gives the options a text database whose loads can be observed, so a test can tell a real reload
// from a call that changed nothing.
class GROptionTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // A text database on the global root whose language tables record each load.
        auto* root = engine::GameObject::Find("zuGlobalReferences");
        // A failed ASSERT leaves SetUp at once, so the null root is not used on the next line.
        ASSERT_NE(root, nullptr);
        texts = root->AddComponent<zuSystem::zuTextDatabaseManager>();
        // One entry per language code below max_num. The template's callback appends its code to
        // loads, so the list shows which tables were loaded and in what order.
        for (int i = 0; i < static_cast<int>(LanguageCode::max_num); ++i) {
            const auto code = static_cast<LanguageCode>(i);
            texts->m_languageTextDatas.push_back(
                {code, std::make_shared<engine::ObjectTemplate>(
                           "language", [this, code](engine::GameObject&) { loads.push_back(code); })});
        }
        // The tests watch this component, so it has to be the one that Instance() returns.
        ASSERT_EQ(zuSystem::zuTextDatabaseManager::Instance(), texts);
    }
    void TearDown() override {
        // The variable belongs to the whole process and would otherwise carry over into later
        // tests.
        unsetenv("HALVORA_SYSTEM_LANGUAGE");
        RulesFixture::TearDown();
    }

    // The last argument, 1, overwrites an earlier value, which the table of languages needs
    // because it sets the variable once per row.
    static void SetSystemLanguage(const char* locale) { setenv("HALVORA_SYSTEM_LANGUAGE", locale, 1); }

    zuSystem::zuTextDatabaseManager* texts = nullptr;
    std::vector<LanguageCode> loads;
};

TEST_F(GROptionTest, FirstStartTakesTheSystemLanguageAndLaterStartsKeepTheChoice) {
    struct Case {
        const char* system;
        LanguageCode saved;
        LanguageCode expected;
    };
    // An unknown saved language is resolved from the system: Chinese and Japanese are recognised,
    // and the other locales here give English, even "ko_KR" and "fr_FR". A saved language wins, so
    // "zh_CN" with ko saved stays ko.
    const Case cases[] = {
        {"zh_CN.UTF-8", LanguageCode::unknown, LanguageCode::zh_cn},
        {"zh", LanguageCode::unknown, LanguageCode::zh_cn},
        {"zh_TW", LanguageCode::unknown, LanguageCode::zh_tw},
        {"ja_JP.UTF-8", LanguageCode::unknown, LanguageCode::ja},
        {"ko_KR", LanguageCode::unknown, LanguageCode::en},
        {"fr_FR", LanguageCode::unknown, LanguageCode::en},
        {"en_US", LanguageCode::unknown, LanguageCode::en},
        {"tlh", LanguageCode::unknown, LanguageCode::en},
        {"zh_CN", LanguageCode::ko, LanguageCode::ko},
        {"ja", LanguageCode::de, LanguageCode::de},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        SetSystemLanguage(c.system);
        SDOption record;
        record.Reset();
        record.m_language = c.saved;
        record.Load();
        // Cleared between the two steps, so exactly one load has to come from PostLoad.
        loads.clear();
        record.PostLoad();
        EXPECT_EQ(GROption::language(), c.expected);
        EXPECT_EQ(texts->languageCode, c.expected);
        // Loaded even when the database already held that language.
        EXPECT_EQ(loads, std::vector<LanguageCode>{c.expected});
        // Saving writes the resolved language back in place of unknown, so the next start no
        // longer asks the system.
        record.Save();
        EXPECT_EQ(record.language(), c.expected);
    }
}

TEST_F(GROptionTest, StartUpAppliesTheFrameRateAndPowerSaveOnlyOnAChangeOrForce) {
    SDOption record;
    record.Reset();
    record.m_enablePowerSave = true;
    record.Load();
    record.PostLoad();
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);

    // Already on: nothing is set again.
    engine::Time::SetTargetFrameRate(45);
    GROption::SetPowerSave(true, false);
    EXPECT_EQ(engine::Time::targetFrameRate(), 45);
    GROption::SetPowerSave(true, true);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    GROption::SetPowerSave(false, false);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(GROption::enablePowerSave());
}

// SetBGM drives two switches, BGM and then ENV, while SetSE drives one. The log is compared whole,
// so their order counts.
TEST_F(GROptionTest, SoundSwitchesReachTheStage) {
    GROption::SetBGM(false);
    GROption::SetSE(false);
    GROption::SetSE(true);
    GROption::SetBGM(true);
    const std::vector<std::string> expected = {"BGM(0)", "ENV(0)", "SE(0)", "SE(1)", "BGM(1)", "ENV(1)"};
    EXPECT_EQ(stage.log.calls, expected);
    EXPECT_TRUE(GROption::enableBGM());
    EXPECT_TRUE(GROption::enableSE());
}

TEST_F(GROptionTest, ChangingTheLanguageReloadsTheTextsOnlyOnAChange) {
    SetSystemLanguage("en");
    SDOption record;
    record.Reset();
    // Reset leaves the language unknown and PostLoad resolves it to English. That first load is
    // cleared, so choosing English again has to leave the list empty.
    record.PostLoad();
    loads.clear();
    GROption::SetLanguage(LanguageCode::en);
    EXPECT_TRUE(loads.empty());
    GROption::SetLanguage(LanguageCode::fr);
    EXPECT_EQ(loads, std::vector<LanguageCode>{LanguageCode::fr});
    EXPECT_EQ(texts->languageCode, LanguageCode::fr);
    EXPECT_EQ(GROption::language(), LanguageCode::fr);
}

// A newly constructed record has power save on, while Reset turns it off in the record and in the
// running options.
TEST_F(GROptionTest, RecordConstructorAndNewGameDiffer) {
    SDOption record;
    EXPECT_TRUE(record.enablePowerSave());
    record.Reset();
    EXPECT_TRUE(record.enableBGM());
    EXPECT_TRUE(record.enableSE());
    EXPECT_FALSE(record.enablePowerSave());
    EXPECT_EQ(record.language(), LanguageCode::unknown);
    EXPECT_FALSE(GROption::enablePowerSave());
}

}  // namespace
