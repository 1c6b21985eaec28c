/*
 * Turns a progress value into a point between a start and an end. The Ease overloads fetch a
 * function pointer from a table indexed by EaseType and apply it to each component, so a vector or
 * colour needs one lookup. Nearly all curves compute a fraction f, 0 near the start and 1 near the
 * end, and return start + (end - start) * f; f may leave 0..1 on the back, elastic and spring
 * curves. The curves hold no state and can also be called directly, as punch and clerp must be,
 * having no table entry.
 */
#include "framework/zuEaseUtility.h"

#include <cmath>

namespace zuSystem {
namespace {

constexpr float kPi = engine::math::kPi;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kBackOvershoot = 1.70158f;
// The in-out curve halves each side's swing, so the larger factor keeps its overshoot at about 10
// percent too.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Elastic period; with the amplitude equal to the change the phase shift is a quarter period.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4.0f;

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

float Bounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        const float d = t - 1.5f / 2.75f;
        return 7.5625f * d * d + 0.75f;
    }
    // Compared in double, unlike the limits above; the arcs on both sides reach 1 here, so the
    // choice at the limit hardly shows.
    if (static_cast<double>(t) < 2.5 / 2.75) {
        const float d = t - 2.25f / 2.75f;
        return 7.5625f * d * d + 0.9375f;
    }
    const float d = t - 2.625f / 2.75f;
    return 7.5625f * d * d + 0.984375f;
}

// At v = 0 the angle is minus a quarter turn, so the sine is -1; the elastic curves rely on that
// to meet their start, end or midpoint.
float ElasticAngle(float v) {
    return (v - kElasticPhase) * kTwoPi / kElasticPeriod;
}

// Shared by both in-out elastic curves; a larger decay damps the swing sooner. The halves join at
// value 0.5, where v = 0 and each formula gives 0.5.
float InOutElastic(float start, float end, float value, float decay) {
    if (value == 0.0f) return start;
    const float u = value * 2.0f;
    if (u == 2.0f) return end;
    const float v = u - 1.0f;
    const float a = ElasticAngle(v);
    const float f =
        u < 1.0f ? -0.5f * Pow2(decay * v) * std::sin(a) : 0.5f * Pow2(-decay * v) * std::sin(a) + 1.0f;
    return start + (end - start) * f;
}

// Float to byte never converts out of range: NaN and negatives give 0, overshoot gives 255.
std::uint8_t ToChannel(float v) {
    // Negated because any comparison with NaN is false, which sends NaN into this branch.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}

float EaseChannel(zuEaseUtility::EasingFunction f, std::uint8_t s, std::uint8_t e, float t) {
    return f(static_cast<float>(s), static_cast<float>(e), t);
}

}  // namespace

// The order must follow the EaseType values, since Curve indexes with them. A missing entry at the
// end would compile and leave a null pointer to be called.
zuEaseUtility::zuEaseUtility()
    : m_funcList{&easeInQuad,          &easeOutQuad,     &easeInOutQuad,  &easeInCubic,
                 &easeOutCubic,        &easeInOutCubic,  &easeInQuart,    &easeOutQuart,
                 &easeInOutQuart,      &easeInQuint,     &easeOutQuint,   &easeInOutQuint,
                 &easeInSine,          &easeOutSine,     &easeInOutSine,  &easeInExpo,
                 &easeOutExpo,         &easeInOutExpo,   &easeInCirc,     &easeOutCirc,
                 &easeInOutCirc,       &linear,          &spring,         &easeInBounce,
                 &easeOutBounce,       &easeInOutBounce, &easeInBack,     &easeOutBack,
                 &easeInOutBack,       &easeInElastic,   &easeOutElastic, &easeInOutElastic,
                 &easeInOutElasticHalf} {}

zuEaseUtility::EasingFunction zuEaseUtility::Curve(EaseType type) const {
    // A negative value wraps to a huge index and falls out too.
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    return index < m_funcList.size() ? m_funcList[index] : &linear;
}

float zuEaseUtility::_Ease(float s, float e, float t, EaseType type) const {
    return Curve(type)(s, e, t);
}

float zuEaseUtility::Ease(float s, float e, float t, EaseType type) {
    return Instance()._Ease(s, e, t, type);
}

engine::Vector2 zuEaseUtility::Ease(engine::Vector2 s, engine::Vector2 e, float t, EaseType type) {
    const EasingFunction f = Instance().Curve(type);
    return {f(s.x, e.x, t), f(s.y, e.y, t)};
}

engine::Vector3 zuEaseUtility::Ease(engine::Vector3 s, engine::Vector3 e, float t, EaseType type) {
    const EasingFunction f = Instance().Curve(type);
    return {f(s.x, e.x, t), f(s.y, e.y, t), f(s.z, e.z, t)};
}

engine::Vector4 zuEaseUtility::Ease(engine::Vector4 s, engine::Vector4 e, float t, EaseType type) {
    const EasingFunction f = Instance().Curve(type);
    return {f(s.x, e.x, t), f(s.y, e.y, t), f(s.z, e.z, t), f(s.w, e.w, t)};
}

// Channels are not clamped here: easeOutBack from 0 to 1 passes about 1.1 on its way.
engine::Color zuEaseUtility::Ease(engine::Color s, engine::Color e, float t, EaseType type) {
    const EasingFunction f = Instance().Curve(type);
    return {f(s.r, e.r, t), f(s.g, e.g, t), f(s.b, e.b, t), f(s.a, e.a, t)};
}

// Linear from 10 to 20 at 0.55 gives 15.5, stored as 15; easeOutBack from 0 to 250 peaks near 275
// and is held at 255.
engine::Color32 zuEaseUtility::Ease(engine::Color32 s, engine::Color32 e, float t, EaseType type) {
    const EasingFunction f = Instance().Curve(type);
    return {ToChannel(EaseChannel(f, s.r, e.r, t)), ToChannel(EaseChannel(f, s.g, e.g, t)),
            ToChannel(EaseChannel(f, s.b, e.b, t)), ToChannel(EaseChannel(f, s.a, e.a, t))};
}

float zuEaseUtility::easeInQuad(float start, float end, float value) {
    return start + (end - start) * (value * value);
}

// Equals 1 - (1 - value)^2, so 0.5 gives 0.75. Past 1 it turns back, reaching the start again at
// 2.
float zuEaseUtility::easeOutQuad(float start, float end, float value) {
    return start + (end - start) * (-value * (value - 2.0f));
}

float zuEaseUtility::easeInOutQuad(float start, float end, float value) {
    const float u = value * 2.0f;
    // Each half covers half the distance: 0.25 gives 0.125 and 0.75 gives 0.875.
    const float f = u < 1.0f ? u * u / 2.0f : -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::easeInCubic(float start, float end, float value) {
    return start + (end - start) * (value * value * value);
}

// w runs from -1 to 0, so the cube climbs from -1 and the added 1 lifts it to 0..1; 0.5 gives
// 0.875.
float zuEaseUtility::easeOutCubic(float start, float end, float value) {
    const float w = value - 1.0f;
    return start + (end - start) * (w * w * w + 1.0f);
}

float zuEaseUtility::easeInOutCubic(float start, float end, float value) {
    const float u = value * 2.0f;
    const float w = u - 2.0f;
    const float f = u < 1.0f ? u * u * u / 2.0f : (w * w * w + 2.0f) / 2.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::easeInQuart(float start, float end, float value) {
    return start + (end - start) * (value * value * value * value);
}

float zuEaseUtility::easeOutQuart(float start, float end, float value) {
    const float w = value - 1.0f;
    // An even power loses the sign of w, hence the negation that the cubic and quintic forms do
    // without; 0.5 gives 0.9375.
    return start + (end - start) * -(w * w * w * w - 1.0f);
}

float zuEaseUtility::easeInOutQuart(float start, float end, float value) {
    const float u = value * 2.0f;
    const float w = u - 2.0f;
    // Both halves give 0.5 at u = 1; 0.25 gives 0.03125 and 0.75 gives 0.96875.
    const float f = u < 1.0f ? u * u * u * u / 2.0f : -(w * w * w * w - 2.0f) / 2.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::easeInQuint(float start, float end, float value) {
    return start + (end - start) * (value * value * value * value * value);
}

float zuEaseUtility::easeOutQuint(float start, float end, float value) {
    const float w = value - 1.0f;
    return start + (end - start) * (w * w * w * w * w + 1.0f);
}

float zuEaseUtility::easeInOutQuint(float start, float end, float value) {
    const float u = value * 2.0f;
    const float w = u - 2.0f;
    const float f = u < 1.0f ? u * u * u * u * u / 2.0f : (w * w * w * w * w + 2.0f) / 2.0f;
    return start + (end - start) * f;
}

// The first quarter of a cosine wave, turned over: 0.5 gives about 0.293.
float zuEaseUtility::easeInSine(float start, float end, float value) {
    return start + (end - start) * (1.0f - std::cos(value * (kPi / 2.0f)));
}

float zuEaseUtility::easeOutSine(float start, float end, float value) {
    return start + (end - start) * std::sin(value * (kPi / 2.0f));
}

float zuEaseUtility::easeInOutSine(float start, float end, float value) {
    return start + (end - start) * (-(std::cos(kPi * value) - 1.0f) / 2.0f);
}

// Ends exactly at 1 but begins at 2^-10, so a range of 0 to 1000 starts near 1, not 0.
float zuEaseUtility::easeInExpo(float start, float end, float value) {
    return start + (end - start) * Pow2(10.0f * (value - 1.0f));
}

// Begins exactly at 0 but stops at 1 - 2^-10, so a range of 0 to 1000 finishes near 999.
float zuEaseUtility::easeOutExpo(float start, float end, float value) {
    return start + (end - start) * (1.0f - Pow2(-10.0f * value));
}

// Misses both ends by about 0.0005 of the range, and passes 0.5 at the middle.
float zuEaseUtility::easeInOutExpo(float start, float end, float value) {
    const float u = value * 2.0f;
    const float f = u < 1.0f ? Pow2(10.0f * (u - 1.0f)) / 2.0f : (2.0f - Pow2(-10.0f * (u - 1.0f))) / 2.0f;
    return start + (end - start) * f;
}

// A quarter circle, where 0.6 gives 1 - 0.8 = 0.2. The value must stay within -1..1, as the square
// root of a negative number is NaN.
float zuEaseUtility::easeInCirc(float start, float end, float value) {
    return start + (end - start) * -(std::sqrt(1.0f - value * value) - 1.0f);
}

float zuEaseUtility::easeOutCirc(float start, float end, float value) {
    const float w = value - 1.0f;
    return start + (end - start) * std::sqrt(1.0f - w * w);
}

// Real results need a value within -0.5..1.5; beyond that a root turns negative.
float zuEaseUtility::easeInOutCirc(float start, float end, float value) {
    const float u = value * 2.0f;
    const float w = u - 2.0f;
    const float f =
        u < 1.0f ? -(std::sqrt(1.0f - u * u) - 1.0f) / 2.0f : (std::sqrt(1.0f - w * w) + 1.0f) / 2.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::linear(float start, float end, float value) {
    return start + (end - start) * engine::math::Clamp01(value);
}

// The clamp also keeps 1 - k from going negative, which std::pow with the exponent 2.2 would turn
// into NaN. The curve passes its end on the way, with about 1.05 at 0.5, and settles on exactly 1.
float zuEaseUtility::spring(float start, float end, float value) {
    const float k = engine::math::Clamp01(value);
    const float f = (std::sin(k * kPi * (0.2f + 2.5f * k * k * k)) * std::pow(1.0f - k, 2.2f) + k) *
                    (1.0f + 1.2f * (1.0f - k));
    return start + (end - start) * f;
}

// easeOutBounce run backwards and upside down: 0.5 gives 1 - 0.7656 = 0.2344.
float zuEaseUtility::easeInBounce(float start, float end, float value) {
    return start + (end - start) * (1.0f - Bounce(1.0f - value));
}

float zuEaseUtility::easeOutBounce(float start, float end, float value) {
    return start + (end - start) * Bounce(value);
}

float zuEaseUtility::easeInOutBounce(float start, float end, float value) {
    // The first half plays the mirrored bounce and the second the plain one, each squeezed into
    // half the range; 0.25 gives about 0.117 and 0.75 about 0.883.
    const float f = value < 0.5f ? (1.0f - Bounce(1.0f - value * 2.0f)) / 2.0f
                                 : Bounce(value * 2.0f - 1.0f) / 2.0f + 0.5f;
    return start + (end - start) * f;
}

// Dips to about -0.1 near 0.42 before rising, so the result briefly lies on the far side of start.
float zuEaseUtility::easeInBack(float start, float end, float value) {
    const float f = value * value * ((kBackOvershoot + 1.0f) * value - kBackOvershoot);
    return start + (end - start) * f;
}

float zuEaseUtility::easeOutBack(float start, float end, float value) {
    const float w = value - 1.0f;
    // Peaks at about 1.1 near 0.58, then falls back to 1.
    const float f = w * w * ((kBackOvershoot + 1.0f) * w + kBackOvershoot) + 1.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::easeInOutBack(float start, float end, float value) {
    constexpr float s2 = kBackOvershootInOut;
    const float u = value * 2.0f;
    const float w = u - 2.0f;
    const float f =
        u < 1.0f ? u * u * ((s2 + 1.0f) * u - s2) / 2.0f : (w * w * ((s2 + 1.0f) * w + s2) + 2.0f) / 2.0f;
    return start + (end - start) * f;
}

float zuEaseUtility::easeInElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    // Only value 0 needs its exact return, where the formula gives about -0.0005; at 1 it already
    // comes to the end.
    if (value == 1.0f) return end;
    const float v = value - 1.0f;
    return start + (end - start) * -(Pow2(10.0f * v) * std::sin(ElasticAngle(v)));
}

float zuEaseUtility::easeOutElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    // Without this the last frame would stand about 0.0005 of the range beyond end.
    if (value == 1.0f) return end;
    return start + (end - start) * (Pow2(-10.0f * value) * std::sin(ElasticAngle(value)) + 1.0f);
}

float zuEaseUtility::easeInOutElastic(float start, float end, float value) {
    return InOutElastic(start, end, value, 10.0f);
}

// With the doubled decay the swing at 0.25 is at most 0.0005 of the range, against 0.016 for
// easeInOutElastic.
float zuEaseUtility::easeInOutElasticHalf(float start, float end, float value) {
    return InOutElastic(start, end, value, 20.0f);
}

// No phase shift here, so it leaves 0 at once: amplitude 10 reaches about 5.9 at 0.075. The
// formula would leave a small rest at 1, hence the explicit zero.
float zuEaseUtility::punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * Pow2(-10.0f * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

// From 10 to 350 the difference is 340, so it runs down 20 degrees to -10. A difference of exactly
// 180 takes the direct path.
float zuEaseUtility::clerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

}  // namespace zuSystem
