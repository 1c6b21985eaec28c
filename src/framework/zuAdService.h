#pragma once
// Rewarded videos for the game's rewards: initialises the device's advertising service once per
// process and shows a video for a placement, passing its outcome to the caller's callbacks. The
// rewards themselves are paid by the callers. One request at a time: a new ShowAd replaces the
// callbacks of the previous one (while a video plays, a new request is refused and the running one
// keeps its callbacks). The callbacks are cleared before they are called, so an outcome
// reported twice (or one reported again without a new ShowAd) pays nothing the second time.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/device/RewardedVideo.h"

namespace zuSystem {

class zuAdService : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    using ShowResult = engine::RewardedVideo::ShowResult;

    // The one placement of the game.
    static inline const std::string s_rewardedVideo = "rewardedVideo";

    static bool isInitialized() { return engine::RewardedVideo::isInitialized(); }
    static bool isSupported() { return engine::RewardedVideo::isSupported(); }
    static bool isShowing() { return engine::RewardedVideo::isShowing(); }

    // Readiness of the default placement, or of `zoneID` (empty means the default).
    static bool IsReady() { return IsReady(std::string()); }
    static bool IsReady(const std::string& zoneID);
    // Stores the callbacks (also when not ready), then shows a video; false, with a warning and no
    // callback, when the placement is not ready.
    static bool ShowAd(const std::string& zoneID = {}, Callback handleFinished = {},
                       Callback handleSkipped = {}, Callback handleFailed = {}, Callback onContinue = {});
    // The outcome of the shown video: its own callback, then onContinue.
    static void HandleShowResult(ShowResult result);

    static zuAdService* instance() { return m_instance.get(); }

    // Set in the editor. The other store platform's id is kept but not used here; test and debug
    // mode only decide a warning, the service runs with both off.
    std::string m_iosGameID;
    std::string m_androidGameID;
    bool m_enableTestMode = true;
    bool m_enableDebugMode = true;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static void Reset();
    static const bool s_resetRegistered;

    static inline engine::Ref<zuAdService> m_instance;
    static inline Callback _handleFinished;
    static inline Callback _handleSkipped;
    static inline Callback _handleFailed;
    static inline Callback _onContinue;

    bool m_enabledOnce = false;
};

}  // namespace zuSystem
