#pragma once
// Frame time, computed once per frame by the engine: unscaled delta, and scaled delta = unscaled x
// time scale. Every timer, wait and tween says which one it uses.
#include <cmath>
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame (0 while the time scale is 0).
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float timeScale() { return s_timeScale; }
    // A negative or non-finite scale is taken as 0.
    static void SetTimeScale(float scale) { s_timeScale = std::isfinite(scale) && scale > 0 ? scale : 0; }
    // Scaled and unscaled seconds since the engine started, at the start of this frame.
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    // Seconds of the engine's wall clock since the engine started (the fixed step's sum when the
    // engine is stepped with a fixed delta).
    static double realtimeSinceStartup() { return s_unscaledTime; }
    static std::int64_t frameCount() { return s_frameCount; }
    // The fixed unscaled step of timed UI motion.
    static constexpr float fixedUnscaledDeltaTime = 0.02f;
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

private:
    friend class Engine;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline std::int64_t s_frameCount = 0;
    static inline int s_targetFrameRate = 60;
};

}  // namespace engine
