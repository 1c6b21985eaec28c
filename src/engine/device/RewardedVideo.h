#pragma once
// The rewarded-video advertising service of the device, as a stand-in: there is no advertising
// network, so a placement becomes ready a set time after the service is initialised (and again
// after each video), a video "plays" for a set time and then reports the outcome the settings
// choose. Every reward path of the game can be played and tested this way. Settings:
//   adSupported (bool, true)       the device supports rewarded video
//   adReadyDelay (seconds, 3)      from initialisation, or from the end of a video, to ready
//   adVideoSeconds (seconds, 2)    how long a video plays
//   adOutcome ("finished")         "finished", "skipped" or "failed"
// Times are the engine's unscaled time, so a video plays on while the game is paused and headless
// runs stay deterministic. The outcome arrives at the end of a frame on the main thread, never from
// inside Show.
#include <functional>
#include <string>

namespace engine {

class RewardedVideo {
public:
    // The outcome the service reports.
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;

    static bool isSupported();
    static bool isInitialized() { return s_initialized; }
    static bool isShowing() { return s_showing; }
    static bool debugMode() { return s_debugMode; }
    static bool testMode() { return s_testMode; }
    static void SetDebugMode(bool enable) { s_debugMode = enable; }

    // Refused (logged) when unsupported or when the game id is empty; a second call does nothing.
    static void Initialize(const std::string& gameId, bool testMode);
    // Readiness of a placement; the stand-in has one video source, so every placement, the default
    // ("") included, is ready at the same time.
    static bool IsReady(const std::string& placementId);
    // Plays a video of a ready placement and reports its outcome once through `callback`. False,
    // with nothing reported, when the placement is not ready.
    static bool Show(const std::string& placementId, ResultCallback callback);

private:
    static void Advance();
    static void Finish();
    static void Reset();
    static const bool s_resetRegistered;

    static inline bool s_initialized = false;
    static inline bool s_testMode = false;
    static inline bool s_debugMode = false;
    static inline bool s_showing = false;
    // Unscaled engine time from which the next video counts as loaded.
    static inline double s_loadStart = 0;
    static inline double s_played = 0;
    static inline double s_videoSeconds = 0;
    static inline ShowResult s_outcome = ShowResult::Failed;
    static inline ResultCallback s_callback;
};

}  // namespace engine
