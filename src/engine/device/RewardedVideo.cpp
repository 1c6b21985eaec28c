/*
 * Simulates a video advertisement on the engine's clock. Initialize starts the loading time,
 * IsReady compares it with the delay setting, and Show registers Advance as an end-of-frame phase.
 * Advance adds up frame time until Finish removes the phase, restarts the loading time and calls
 * back. The state is static and s_showing makes IsReady, and through it Show, answer false
 * meanwhile, so one video plays at a time.
 */
#include "engine/device/RewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/device/Settings.h"

namespace engine {
namespace {

constexpr const char* kPhaseName = "rewarded-video";
constexpr double kDefaultReadyDelay = 3;
constexpr double kDefaultVideoSeconds = 2;

// A broken or negative time setting counts as "at once" rather than "never".
double SecondsSetting(const char* key, double fallback) {
    const double value = Settings::GetDouble(key, fallback);
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

RewardedVideo::ShowResult OutcomeSetting() {
    const std::string outcome = Settings::GetString("adOutcome", "finished");
    if (outcome == "finished") return RewardedVideo::ShowResult::Finished;
    if (outcome == "skipped") return RewardedVideo::ShowResult::Skipped;
    if (outcome == "failed") return RewardedVideo::ShowResult::Failed;
    // A mistyped setting must not pay out: the video counts as failed.
    Log::Error("setting adOutcome is '", outcome, "', not finished, skipped or failed: the video fails");
    return RewardedVideo::ShowResult::Failed;
}

}  // namespace

const bool RewardedVideo::s_resetRegistered = RegisterStaticReset(&RewardedVideo::Reset);

// A video cut short by a reset is not reported: its callback is dropped uncalled.
void RewardedVideo::Reset() {
    s_initialized = false;
    s_testMode = false;
    s_debugMode = false;
    s_showing = false;
    s_loadStart = 0;
    s_played = 0;
    s_videoSeconds = 0;
    s_outcome = ShowResult::Failed;
    s_callback = nullptr;
}

bool RewardedVideo::isSupported() {
    return Settings::GetBool("adSupported", true);
}

void RewardedVideo::Initialize(const std::string& gameId, bool testMode) {
    if (s_initialized) return;
    // Both checks come before s_initialized is set, so a refused call can be repeated once the
    // setting or the id is right.
    ENGINE_FAIL_RETURN(!isSupported(), ,
                       "rewarded video is not supported on this device (setting adSupported)");
    ENGINE_FAIL_RETURN(gameId.empty(), , "the rewarded-video service needs a game id (setting adGameId)");
    s_initialized = true;
    s_testMode = testMode;
    s_loadStart = Time::realtimeSinceStartup();
    Log::Debug("rewarded video: initialised for game ", gameId, testMode ? " in test mode" : "");
}

bool RewardedVideo::IsReady(const std::string&) {
    if (!s_initialized || s_showing) return false;
    // Loading started at 10 with a delay of 3 is ready from 13 on. The setting is read at each
    // call, so a change counts at once.
    return Time::realtimeSinceStartup() - s_loadStart >= SecondsSetting("adReadyDelay", kDefaultReadyDelay);
}

bool RewardedVideo::Show(const std::string& placementId, ResultCallback callback) {
    // Checked before any state changes: without an engine no phase could advance the video, and
    // s_showing would stay true.
    if (!IsReady(placementId) || !Engine::HasCurrent()) return false;
    s_showing = true;
    s_played = 0;
    // Length and outcome are fixed at the start; settings changed while the video plays affect the
    // next one.
    s_videoSeconds = SecondsSetting("adVideoSeconds", kDefaultVideoSeconds);
    s_outcome = OutcomeSetting();
    s_callback = std::move(callback);
    Engine::Current().phases().Add(FrameSlot::EndOfFrame, kPhaseName, &RewardedVideo::Advance);
    Log::Info("rewarded video: playing placement '", placementId.empty() ? "default" : placementId, "'");
    return true;
}

void RewardedVideo::Advance() {
    // Covers a phase still registered after Reset has cleared s_showing.
    if (!s_showing) return;
    s_played += Time::unscaledDeltaTime();
    // A video of 2 seconds with frames of 0.5 ends at the fourth call. One of length 0 ends at the
    // first, still outside Show.
    if (s_played >= s_videoSeconds) Finish();
}

void RewardedVideo::Finish() {
    // The phase, s_showing and the loading time are settled before the callback runs, because a
    // Show inside it adds a phase of the same name and needs IsReady to be true. With a delay of 0
    // that Show can succeed at once; with the default 3 it gives false.
    Engine::Current().phases().Remove(kPhaseName);
    s_showing = false;
    s_loadStart = Time::realtimeSinceStartup();
    // Taken out first: the callback may show the next video.
    ResultCallback callback = std::move(s_callback);
    s_callback = nullptr;
    // The outcome is passed by value, so a Show inside the callback can overwrite s_outcome
    // without changing what is reported.
    if (callback) callback(s_outcome);
}

}  // namespace engine
