/*
 * Checks how the language and the network state are worked out from locale names and environment
 * variables. The mapping of a locale name is tested by itself first, then the order in which the
 * variables are consulted, then an override of the network state. The tests that read the
 * environment reset the engine's static state before they set variables, so that settings loaded
 * earlier in the process cannot decide the result.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticState.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/device/SystemLanguage.h"

namespace {
using engine::SystemLanguage;
using Language = engine::SystemLanguage::Language;

TEST(SystemLanguage, LocalesMapToTheGamesLanguages) {
    struct Case {
        const char* locale;
        Language language;
    };
    // The cases cover both separators, a codeset after a dot, a modifier after @ and letters in
    // either case. For Chinese the region or script decides: CN, SG and Hans give simplified, TW,
    // HK and Hant traditional, and a bare "zh" stays plain Chinese. A language outside the list,
    // such as pt_BR, gives Unknown and not a default language.
    for (const Case c : {Case{"ja_JP.UTF-8", Language::Japanese},
                         Case{"ja", Language::Japanese},
                         Case{"en_US.UTF-8", Language::English},
                         Case{"fr_CA", Language::French},
                         Case{"it_IT@euro", Language::Italian},
                         Case{"es", Language::Spanish},
                         Case{"de_DE.UTF-8", Language::German},
                         Case{"ko_KR.eucKR", Language::Korean},
                         Case{"zh", Language::Chinese},
                         Case{"zh_CN.UTF-8", Language::ChineseSimplified},
                         Case{"zh_SG", Language::ChineseSimplified},
                         Case{"zh-Hans", Language::ChineseSimplified},
                         Case{"zh_TW.Big5", Language::ChineseTraditional},
                         Case{"zh_HK", Language::ChineseTraditional},
                         Case{"zh-Hant-TW", Language::ChineseTraditional},
                         Case{"JA_jp", Language::Japanese},
                         Case{"pt_BR.UTF-8", Language::Unknown},
                         Case{"C", Language::Unknown},
                         Case{"POSIX", Language::Unknown},
                         Case{"", Language::Unknown}}) {
        EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguage, SettingThenEnvironmentInPosixOrder) {
    engine::ResetStaticState();
    ScopedEnvironment env;
    // This one outranks the locale variables, so a value inherited from the shell would hide
    // everything tested below it.
    env.Unset("HALVORA_SYSTEM_LANGUAGE");
    // Each step adds a stronger variable and leaves the weaker ones set, so every new answer shows
    // precedence and not just that the variable is read: de from LANG, then fr, ja and ko.
    env.Set("LANG", "de_DE.UTF-8");
    env.Unset("LC_ALL");
    env.Unset("LC_MESSAGES");
    EXPECT_EQ(SystemLanguage::Current(), Language::German);
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(SystemLanguage::Current(), Language::French);
    env.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(SystemLanguage::Current(), Language::Japanese);
    env.Set("HALVORA_SYSTEM_LANGUAGE", "ko");
    EXPECT_EQ(SystemLanguage::Current(), Language::Korean);
}

TEST(NetworkReachability, SettingOverridesTheSystem) {
    engine::ResetStaticState();
    ScopedEnvironment env;
    // Both values are tried, so whatever the machine's real network state is, one of the two
    // expectations goes against it.
    env.Set("HALVORA_NETWORK_REACHABLE", "false");
    EXPECT_FALSE(engine::NetworkReachability::IsReachable());
    env.Set("HALVORA_NETWORK_REACHABLE", "true");
    EXPECT_TRUE(engine::NetworkReachability::IsReachable());
}

}  // namespace
