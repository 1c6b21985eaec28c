/*
 * Checks the easing curves as plain functions of start, end, progress and curve type, with no
 * engine fixture or shared state to set up. A table of samples pins the shape of the curves on a
 * run from 0 to 1, and further tests cover exact end points, overshoot, progress outside 0 to 1
 * and types with no curve. The float form is the yardstick: the vector and colour forms are
 * compared with it component by component, so an error in it is caught by the table rather than by
 * those comparisons. The byte colour form has its own test, because it truncates and limits its
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/zuEaseUtility.h"

namespace {
using zuSystem::EaseType;
using zuSystem::zuEaseUtility;

// The loops cast 0 to 32 to a curve type, and 33 itself serves as the first value past the last
// curve. A curve added to the enum needs this raised, or the loops skip it and the out-of-table
// test fails.
constexpr int kCurveCount = 33;

// Makes no range check, so that -1 or 1000 can be passed on as a type with no curve.
EaseType TypeAt(int i) {
    return static_cast<EaseType>(i);
}

// One sample of a curve run from 0 to 1, so the expected value is the fraction of the way covered.
// It may leave that range: easeOutBack at 0.5 gives 1.0876975.
struct CurveCase {
    EaseType type;
    float t;
    float expected;  // between 0 and 1
};

// Reference values worked out from the curve formulas in double precision.
constexpr CurveCase kCurveCases[] = {
    {EaseType::easeInQuad, 0.3f, 0.09f},
    {EaseType::easeInQuad, 0.8f, 0.64f},
    {EaseType::easeOutQuad, 0.3f, 0.51f},
    {EaseType::easeOutQuad, 0.5f, 0.75f},
    {EaseType::easeOutQuad, 0.8f, 0.96f},
    {EaseType::easeInOutQuad, 0.3f, 0.18f},
    {EaseType::easeInOutQuad, 0.8f, 0.92f},
    {EaseType::easeInCubic, 0.3f, 0.027f},
    {EaseType::easeInCubic, 0.8f, 0.512f},
    {EaseType::easeOutCubic, 0.3f, 0.657f},
    {EaseType::easeOutCubic, 0.8f, 0.992f},
    {EaseType::easeInOutCubic, 0.3f, 0.108f},
    {EaseType::easeInOutCubic, 0.8f, 0.968f},
    {EaseType::easeInQuart, 0.3f, 0.0081f},
    {EaseType::easeInQuart, 0.8f, 0.4096f},
    {EaseType::easeOutQuart, 0.3f, 0.7599f},
    {EaseType::easeOutQuart, 0.8f, 0.9984f},
    {EaseType::easeInOutQuart, 0.3f, 0.0648f},
    {EaseType::easeInOutQuart, 0.8f, 0.9872f},
    {EaseType::easeInQuint, 0.3f, 0.00243f},
    {EaseType::easeInQuint, 0.8f, 0.32768f},
    {EaseType::easeOutQuint, 0.3f, 0.83193f},
    {EaseType::easeOutQuint, 0.8f, 0.99968f},
    {EaseType::easeInOutQuint, 0.3f, 0.03888f},
    {EaseType::easeInOutQuint, 0.8f, 0.99488f},
    {EaseType::easeInSine, 0.3f, 0.108993476f},
    {EaseType::easeInSine, 0.8f, 0.690983006f},
    {EaseType::easeOutSine, 0.3f, 0.4539905f},
    {EaseType::easeOutSine, 0.8f, 0.951056516f},
    {EaseType::easeInOutSine, 0.3f, 0.206107374f},
    {EaseType::easeInOutSine, 0.8f, 0.904508497f},
    {EaseType::easeInExpo, 0.3f, 0.0078125f},
    {EaseType::easeInExpo, 0.8f, 0.25f},
    {EaseType::easeOutExpo, 0.3f, 0.875f},
    {EaseType::easeOutExpo, 0.8f, 0.99609375f},
    {EaseType::easeInOutExpo, 0.3f, 0.03125f},
    {EaseType::easeInOutExpo, 0.8f, 0.9921875f},
    {EaseType::easeInCirc, 0.3f, 0.0460607986f},
    {EaseType::easeInCirc, 0.8f, 0.4f},
    {EaseType::easeOutCirc, 0.3f, 0.714142843f},
    {EaseType::easeOutCirc, 0.8f, 0.979795897f},
    {EaseType::easeInOutCirc, 0.3f, 0.1f},
    {EaseType::easeInOutCirc, 0.8f, 0.958257569f},
    {EaseType::linear, 0.3f, 0.3f},
    {EaseType::linear, 0.8f, 0.8f},
    {EaseType::spring, 0.3f, 0.7614199f},
    {EaseType::spring, 0.5f, 1.0510158f},
    {EaseType::spring, 0.8f, 0.972357631f},
    {EaseType::easeInBounce, 0.3f, 0.069375f},
    {EaseType::easeInBounce, 0.5f, 0.234375f},
    {EaseType::easeInBounce, 0.8f, 0.6975f},
    {EaseType::easeOutBounce, 0.3f, 0.680625f},
    {EaseType::easeOutBounce, 0.5f, 0.765625f},
    {EaseType::easeOutBounce, 0.8f, 0.94f},
    {EaseType::easeOutBounce, 0.95f, 0.98453125f},
    {EaseType::easeInOutBounce, 0.3f, 0.045f},
    {EaseType::easeInOutBounce, 0.8f, 0.88625f},
    {EaseType::easeInBack, 0.3f, -0.08019954f},
    {EaseType::easeInBack, 0.5f, -0.0876975f},
    {EaseType::easeInBack, 0.8f, 0.29419776f},
    {EaseType::easeOutBack, 0.3f, 0.90713226f},
    {EaseType::easeOutBack, 0.5f, 1.0876975f},
    {EaseType::easeOutBack, 0.8f, 1.04645056f},
    {EaseType::easeInOutBack, 0.3f, -0.078833484f},
    {EaseType::easeInOutBack, 0.8f, 1.09255566f},
    {EaseType::easeInElastic, 0.3f, -0.00390625f},
    {EaseType::easeInElastic, 0.5f, -0.015625f},
    {EaseType::easeInElastic, 0.8f, -0.125f},
    {EaseType::easeOutElastic, 0.3f, 0.875f},
    {EaseType::easeOutElastic, 0.5f, 1.015625f},
    {EaseType::easeOutElastic, 0.8f, 1.00195312f},
    {EaseType::easeInOutElastic, 0.25f, -0.0078125f},
    {EaseType::easeInOutElastic, 0.3f, -0.015625f},
    {EaseType::easeInOutElastic, 0.5f, 0.5f},
    {EaseType::easeInOutElastic, 0.8f, 0.9921875f},
    {EaseType::easeInOutElasticHalf, 0.25f, -0.000244140625f},
    {EaseType::easeInOutElasticHalf, 0.3f, -0.0009765625f},
    {EaseType::easeInOutElasticHalf, 0.5f, 0.5f},
    {EaseType::easeInOutElasticHalf, 0.8f, 0.99987793f},
};

TEST(zuEaseUtility, CurvesMatchReferenceValues) {
    for (const CurveCase& c : kCurveCases) {
        const float value = zuEaseUtility::Ease(0.0f, 1.0f, c.t, c.type);
        EXPECT_NEAR(value, c.expected, 2e-6f) << "type " << static_cast<int>(c.type) << " t " << c.t;
        // Compared exactly, not within a tolerance: the call through the instance must give the
        // very same float as the static one.
        EXPECT_EQ(zuEaseUtility::Instance()._Ease(0.0f, 1.0f, c.t, c.type), value);
    }
}

// Exact equality matters to callers that stop at progress 1 and expect to rest on the target
// itself, not a rounding step away from it.
TEST(zuEaseUtility, EveryCurveStartsAtStartAndEndsAtEndExactly) {
    struct Span {
        float s, e;
    };
    // One rising span, one falling through zero, and one whose ends have no exact binary form,
    // where start plus difference could round to a neighbour of the end.
    for (const Span span : {Span{2.0f, 10.0f}, Span{10.0f, -6.0f}, Span{0.1f, 0.7f}}) {
        for (int i = 0; i < kCurveCount; ++i) {
            const EaseType type = TypeAt(i);
            // These three miss at least one end by design of their formula; the next test pins by
            // how much.
            if (type == EaseType::easeInExpo || type == EaseType::easeOutExpo ||
                type == EaseType::easeInOutExpo) {
                continue;
            }
            EXPECT_EQ(zuEaseUtility::Ease(span.s, span.e, 0.0f, type), span.s) << "type " << i;
            EXPECT_EQ(zuEaseUtility::Ease(span.s, span.e, 1.0f, type), span.e) << "type " << i;
        }
    }
}

// The curve is a power of two that never reaches zero: 2^(10(t-1)) is still 1/1024 at t = 0. With
// a change of 8 from 2, easeInExpo therefore starts at 2.0078125 and easeOutExpo stops at
// 9.9921875. The in-out form halves the miss to 1/2048 at both ends. Code that needs the exact
// target must set it after the ease.
TEST(zuEaseUtility, ExponentialCurvesMissTheirEndsByAPowerOfTwo) {
    const float s = 2.0f, c = 8.0f, e = s + c;
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(s, e, 0.0f, EaseType::easeInExpo), s + c / 1024.0f);
    EXPECT_EQ(zuEaseUtility::Ease(s, e, 1.0f, EaseType::easeInExpo), e);
    EXPECT_EQ(zuEaseUtility::Ease(s, e, 0.0f, EaseType::easeOutExpo), s);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(s, e, 1.0f, EaseType::easeOutExpo), s + c * 1023.0f / 1024.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(s, e, 0.0f, EaseType::easeInOutExpo), s + c / 2048.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(s, e, 1.0f, EaseType::easeInOutExpo), s + c * 2047.0f / 2048.0f);
}

// Finds the extremes by sampling 10001 points. A curve is flat around its peak, so the nearest
// sample differs from the true peak by far less than the 1e-4 tolerance.
TEST(zuEaseUtility, BackAndSpringOvershootByTheirUsualAmounts) {
    float backPeak = 0, backDip = 0, springPeak = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        backPeak = std::max(backPeak, zuEaseUtility::easeOutBack(0.0f, 1.0f, t));
        backDip = std::min(backDip, zuEaseUtility::easeInBack(0.0f, 1.0f, t));
        springPeak = std::max(springPeak, zuEaseUtility::spring(0.0f, 1.0f, t));
    }
    EXPECT_NEAR(backPeak, 1.1f, 1e-4f);
    EXPECT_NEAR(backDip, -0.1f, 1e-4f);
    EXPECT_NEAR(springPeak, 1.0842135f, 1e-4f);
}

// Past the end, easeInQuad simply goes on: 1.5 squared is 2.25, and 2 + 2.25 * 8 = 20, twice the
// target. Callers of such a curve must limit progress themselves.
TEST(zuEaseUtility, OnlyLinearAndSpringClampProgress) {
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, 1.5f, EaseType::linear), 10.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, -0.5f, EaseType::linear), 2.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, 1.5f, EaseType::spring), 10.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, 1.5f, EaseType::easeInQuad), 2.0f + 2.25f * 8.0f);
}

// The fallback is the clamped linear curve: a quarter of the way from 2 to 10 is 4, and progress
// 1.5 stops at 10.
TEST(zuEaseUtility, TypeOutsideTheTableGivesTheLinearValue) {
    // Just below the first curve, just past the last, and far outside.
    for (const int raw : {-1, kCurveCount, 1000}) {
        const EaseType type = TypeAt(raw);
        EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, 0.25f, type), 4.0f) << raw;
        EXPECT_FLOAT_EQ(zuEaseUtility::Ease(2.0f, 10.0f, 1.5f, type), 10.0f) << raw;
        EXPECT_FLOAT_EQ(zuEaseUtility::Instance()._Ease(2.0f, 10.0f, 0.25f, type), 4.0f) << raw;
        // The vector form falls back the same way: x goes 0 to 8 and gives 2, y goes 4 to 0 and
        // gives 3.
        EXPECT_EQ(zuEaseUtility::Ease(engine::Vector2{0, 4}, engine::Vector2{8, 0}, 0.25f, type),
                  (engine::Vector2{2, 3}))
            << raw;
    }
}

TEST(zuEaseUtility, PunchIsZeroAtItsEndsAndDecaysBetween) {
    EXPECT_EQ(zuEaseUtility::punch(3.0f, 0.0f), 0.0f);
    // With a period of 0.3, progress 1 is three and a third periods in, where the sine is not
    // zero, so the exact 0 has to be a case of its own.
    EXPECT_EQ(zuEaseUtility::punch(3.0f, 1.0f), 0.0f);
    // A quarter period in: the sine is 1, the decay 2^-0.75.
    EXPECT_NEAR(zuEaseUtility::punch(2.0f, 0.075f), 1.1892071f, 1e-5f);
}

// Angles are in degrees. A difference beyond 180 is taken the other way round, and the result is
// not brought back into 0 to 360: 350 to 10 is a difference of -340, becomes +20 and ends at 370.
TEST(zuEaseUtility, ClerpTakesTheShorterArcWithoutWrapping) {
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(350.0f, 10.0f, 1.0f), 370.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(10.0f, 350.0f, 1.0f), -10.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(0.0f, 90.0f, 0.5f), 45.0f);
    // Just past half a turn either way goes round the other side; exactly half a turn does not.
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(100.0f, -90.0f, 1.0f), 270.0f);
    // The difference of 190 becomes -170, hence 10 - 170 = -160.
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(10.0f, 200.0f, 1.0f), -160.0f);
    // A difference of exactly 180 is left alone in both directions, so the result lands on the end
    // value as given.
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(90.0f, -90.0f, 1.0f), -90.0f);
    EXPECT_FLOAT_EQ(zuEaseUtility::clerp(-90.0f, 90.0f, 1.0f), 90.0f);
}

TEST(zuEaseUtility, VectorAndColourFormsEaseEachComponentLikeTheFloatForm) {
    // Components rise, fall, cross zero and lie outside 0 to 1, so a colour form that clamped its
    // floats would fail here.
    const engine::Vector4 s{1, -2, 3, 0.25f}, e{-5, 8, 3.5f, 1};
    for (int i = 0; i < kCurveCount; ++i) {
        const EaseType type = TypeAt(i);
        // Both ends, a point in each half, and 0.5, where the in-out curves change from one half
        // to the other.
        for (const float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
            auto ease = [&](float a, float b) { return zuEaseUtility::Ease(a, b, t, type); };
            EXPECT_EQ(zuEaseUtility::Ease(engine::Vector2{s.x, s.y}, engine::Vector2{e.x, e.y}, t, type),
                      (engine::Vector2{ease(s.x, e.x), ease(s.y, e.y)}));
            EXPECT_EQ(
                zuEaseUtility::Ease(engine::Vector3{s.x, s.y, s.z}, engine::Vector3{e.x, e.y, e.z}, t, type),
                (engine::Vector3{ease(s.x, e.x), ease(s.y, e.y), ease(s.z, e.z)}));
            EXPECT_EQ(zuEaseUtility::Ease(s, e, t, type),
                      (engine::Vector4{ease(s.x, e.x), ease(s.y, e.y), ease(s.z, e.z), ease(s.w, e.w)}));
            EXPECT_EQ(zuEaseUtility::Ease(engine::Color{s.x, s.y, s.z, s.w},
                                          engine::Color{e.x, e.y, e.z, e.w}, t, type),
                      (engine::Color{ease(s.x, e.x), ease(s.y, e.y), ease(s.z, e.z), ease(s.w, e.w)}));
        }
    }
}

// Fractions are dropped, not rounded: 127.5 gives 127 whether the channel rises or falls. Limiting
// applies to the byte range and not to the target, so in the last case the channel going from 0 to
// 200 overshoots to 217.5 and is kept as 217.
TEST(zuEaseUtility, Colour32ChannelsAreTruncatedAndKeptInByteRange) {
    const engine::Color32 s{0, 255, 10, 200}, e{255, 0, 20, 150};
    EXPECT_EQ(zuEaseUtility::Ease(s, e, 0.5f, EaseType::linear), (engine::Color32{127, 127, 15, 175}));
    EXPECT_EQ(zuEaseUtility::Ease(s, e, 0.3f, EaseType::easeInQuad),
              (engine::Color32{22, 232, 10, 195}));  // 22.95, 232.05, 10.9, 195.5
    // easeOutBack overshoots by about 8.8% at 0.5: 255 -> 277.4 and 0 -> -22.4 stay in range.
    EXPECT_EQ(zuEaseUtility::Ease(engine::Color32{0, 255, 0, 0}, engine::Color32{255, 0, 200, 0}, 0.5f,
                                  EaseType::easeOutBack),
              (engine::Color32{255, 0, 217, 0}));
}

}  // namespace
