// The browser stand-in starts the opener the setting names: a machine with no such program is told
// as a warning naming the link (a server or container has no desktop), any other failed start is an
// error, and a started opener is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/StaticState.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/device/UrlOpener.h"

namespace {

constexpr const char* kUrl = "https://example.invalid/form?q=1";

struct OpenerCase {
    const char* name;
    const char* opener;
    bool opened;
    engine::LogLevel level;
};

TEST(UrlOpenerTest, AMissingOpenerIsAWarningNamingTheLinkOtherFailuresAreErrors) {
    const OpenerCase cases[] = {
        {"missing", "halvora-no-such-opener", false, engine::LogLevel::Warning},
        {"not a program", "/", false, engine::LogLevel::Error},
        {"started", "true", true, engine::LogLevel::Info},
    };
    for (const OpenerCase& c : cases) {
        engine::ResetStaticState();
        ScopedEnvironment env;
        env.Set("HALVORA_URL_OPENER", c.opener);
        LogCapture log;
        EXPECT_EQ(engine::UrlOpener::Open(kUrl), c.opened) << c.name;
        const std::vector<std::string> said = log.messages(c.level);
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_NE(said.front().find(kUrl), std::string::npos) << c.name << ": " << said.front();
        if (c.level != engine::LogLevel::Error) {
            EXPECT_TRUE(log.messages(engine::LogLevel::Error).empty()) << c.name;
        }
    }
}

}  // namespace
