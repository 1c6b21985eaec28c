// The full-screen fader: fades on scaled time and hides itself at the end of every fade.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "stage/GameFader.h"

namespace {

using engine::Color;
using zuGame::GameFader;

class GameFaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fader = engine::GameObject::Create("Fader");
        auto* rect = fader->AddComponent<engine::RectTransform>();
        // The rect starts away from the centre, so the centring test passes only if GameFader
        // itself moves it to (0, 0).
        rect->SetAnchoredPosition({20, 30});
        image = fader->AddComponent<engine::Image>();
        fader->AddComponent<GameFader>();
    }
    float alpha() const { return image->color.a; }

    engine::GameObject* fader = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(GameFaderTest, StartsHiddenAndCentred) {
    EXPECT_FALSE(fader->activeSelf());
    EXPECT_EQ(fader->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(GameFaderTest, WhiteFlashFadesOutAndHides) {
    GameFader::SetColor(Color::white());
    GameFader::FadeIn(0.1f);
    EXPECT_TRUE(fader->activeSelf());
    // Half of the 0.1 s fade: alpha goes from 1 to 0.5. The second step of 0.05 s brings it to 0,
    // and that same frame hides the object.
    Step(1, 0.05f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5);
    EXPECT_TRUE(fader->activeSelf());
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(fader->activeSelf());
}

TEST_F(GameFaderTest, FlashHoldsWhileTheTimeScaleIsZero) {
    GameFader::SetColor(Color::white());
    GameFader::FadeIn(0.1f);
    engine::Time::SetTimeScale(0);
    // These ten steps add up to 0.5 s, five times the length of the fade, yet none of it counts at
    // scale zero. After the scale returns to 1, two steps of 0.05 s still have the whole fade to
    // run.
    Step(10, 0.05f);
    EXPECT_TRUE(fader->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 1);
    engine::Time::SetTimeScale(1);
    Step(2, 0.05f);
    EXPECT_FALSE(fader->activeSelf());
}

TEST_F(GameFaderTest, FadeOutTakesTheColourKeepsTheAlphaAndEndsOpaque) {
    GameFader::SetColor({1, 1, 1, 0.2f});
    GameFader::FadeOut(0.2f, {1, 0, 0, 0.9f});
    // The red comes from the argument but its alpha of 0.9 is ignored: the fade starts from the
    // 0.2 already on the image. Halfway through, alpha is 0.2 + 0.8 x 0.5 = 0.6.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.2f}));
    Step(1, 0.1f);
    EXPECT_NEAR(alpha(), 0.6f, 1e-5);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FALSE(fader->activeSelf());
}

// A fade of no time would otherwise leave the fader shown with nothing to hide it.
TEST_F(GameFaderTest, FadeOfNoTimeEndsAtOnce) {
    GameFader::SetColor(Color::white());
    GameFader::FadeIn(0);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(fader->activeSelf());
}

// Creates no fader, so the static calls find no instance to act on.
class GameFaderAbsentTest : public EngineFixture {};

TEST_F(GameFaderAbsentTest, OperationsWithoutAFaderDoNothing) {
    GameFader::SetColor(Color::white());
    GameFader::FadeIn(0.1f);
    GameFader::FadeOut(0.1f, Color::black());
    EXPECT_EQ(GameFader::instance(), nullptr);
}

}  // namespace
