// Web-form addresses: every prefilled value is percent-encoded whole, the form's own address is
// escaped but keeps its structure, and an empty or relative address gives none.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "ui/guide/WebFormAddress.h"

namespace {

using zuGame::WebFormAddress;

TEST(WebFormAddressTest, EveryValueIsEncodedWhole) {
    const std::string url = WebFormAddress::Format(
        "https://forms.example/f", "?a={0}&b={1}&c={2}&d={3}",
        {"Chinese Traditional & more", "Model #1 =x", "1.0.0-rc+1", "\xE6\x97\xA5\xE6\x9C\xAC/\xC3\xA9?%"});
    EXPECT_EQ(url,
              "https://forms.example/f?a=Chinese%20Traditional%20%26%20more&b=Model%20%231%20%3Dx"
              "&c=1.0.0-rc%2B1&d=%E6%97%A5%E6%9C%AC%2F%C3%A9%3F%25");
}

TEST(WebFormAddressTest, TheAddressIsEscapedButKeepsItsParts) {
    EXPECT_EQ(WebFormAddress::Format("https://forms.example/a b/\xC3\xA9?x=1#top", "", {}),
              "https://forms.example/a%20b/%C3%A9?x=1#top");
    // A placeholder without a value, and braces that are none, stand as written.
    EXPECT_EQ(WebFormAddress::Format("https://f.example", "?a={0}&b={5}&c={x}", {"v"}),
              "https://f.example?a=v&b={5}&c={x}");
}

TEST(WebFormAddressTest, AnEmptyOrRelativeAddressGivesNone) {
    LogCapture log;
    EXPECT_EQ(WebFormAddress::Format("", "?a={0}", {"x"}), "");
    EXPECT_EQ(WebFormAddress::Format("forms.example/f", "?a={0}", {"x"}), "");
    EXPECT_EQ(WebFormAddress::Format("-https://f", "", {}), "");
    EXPECT_FALSE(WebFormAddress::Open("", "?a={0}", {"x"}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 4);
}

}  // namespace
