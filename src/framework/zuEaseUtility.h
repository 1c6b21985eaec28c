#pragma once
// The one easing library of every animated value: a caller passes its own progress t (elapsed /
// duration, normally 0..1) and gets the value between a start and an end along a named curve.
// Progress is not clamped here (only linear and spring clamp), so callers clamp it themselves.
// All arithmetic is single precision.
//
//   float x = zuEaseUtility::Ease(from, to, elapsed / duration, EaseType::easeOutBack);
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/zuSingleton.h"

namespace zuSystem {

enum class EaseType : std::int32_t {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    easeInOutElasticHalf = 32,
};

class zuEaseUtility : public zuSingleton<zuEaseUtility> {
public:
    using EasingFunction = float (*)(float start, float end, float value);

    static float Ease(float s, float e, float t, EaseType type);
    static engine::Vector2 Ease(engine::Vector2 s, engine::Vector2 e, float t, EaseType type);
    static engine::Vector3 Ease(engine::Vector3 s, engine::Vector3 e, float t, EaseType type);
    static engine::Vector4 Ease(engine::Vector4 s, engine::Vector4 e, float t, EaseType type);
    static engine::Color Ease(engine::Color s, engine::Color e, float t, EaseType type);
    // Each channel eased between its own bytes, then truncated (clamped to 0..255 first).
    static engine::Color32 Ease(engine::Color32 s, engine::Color32 e, float t, EaseType type);

    // A type outside the enumeration gives the linear value.
    float _Ease(float s, float e, float t, EaseType type) const;

    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    static float easeInOutElasticHalf(float start, float end, float value);

    // Decaying oscillation around 0, for punch effects; 0 at value 0 and 1.
    static float punch(float amplitude, float value);
    // Angle interpolation in degrees along the shorter arc; the result is not wrapped (350 to 10
    // runs to 370).
    static float clerp(float start, float end, float value);

private:
    friend class zuSingleton<zuEaseUtility>;
    zuEaseUtility();

    EasingFunction Curve(EaseType type) const;

    static constexpr std::size_t kCurveCount = static_cast<std::size_t>(EaseType::easeInOutElasticHalf) + 1;
    std::array<EasingFunction, kCurveCount> m_funcList;
};

}  // namespace zuSystem
