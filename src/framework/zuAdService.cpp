/*
 * Passes a request for a rewarded video to engine::RewardedVideo and routes its result back to the
 * caller. ShowAd parks four callbacks in statics; HandleShowResult, handed over as a plain static
 * function, empties them, calls the one that fits the result and then onContinue. The component
 * itself starts the service from OnEnable and holds the settings, while the pending callbacks
 * belong to the whole process and are cleared by Reset.
 */
#include "framework/zuAdService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace zuSystem {

const bool zuAdService::s_resetRegistered = engine::RegisterStaticReset(&zuAdService::Reset);

void zuAdService::Reset() {
    m_instance = {};
    _handleFinished = nullptr;
    _handleSkipped = nullptr;
    _handleFailed = nullptr;
    _onContinue = nullptr;
}

void zuAdService::Awake() {
    // While the reference is set, a later instance does not take the place of the first.
    if (!m_instance) m_instance = engine::Ref<zuAdService>(this);
}

void zuAdService::OnEnable() {
    // The flag is set before the checks below, so an enable that finds no game id or no support is
    // not retried when this component is enabled again.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    if (isInitialized()) return;
    const std::string& gameId = m_androidGameID;
    if (!isSupported() || gameId.empty()) {
        engine::Log::Debug("rewarded video not initialised: ",
                           isSupported() ? "no game id" : "not supported");
        return;
    }
    engine::RewardedVideo::SetDebugMode(false);
#ifdef NDEBUG
    if (m_enableTestMode) engine::Log::Debug("ads test mode needs a development build; it stays off");
#endif
    engine::RewardedVideo::Initialize(gameId, false);
}

bool zuAdService::IsReady(const std::string& zoneID) {
    return engine::RewardedVideo::IsReady(zoneID);
}

bool zuAdService::ShowAd(const std::string& zoneID, Callback handleFinished, Callback handleSkipped,
                         Callback handleFailed, Callback onContinue) {
    // The running video keeps its callbacks: replacing them would pay its outcome to this caller
    // and leave the first one waiting forever.
    if (isShowing()) {
        engine::Log::Warning("Unable to show ad. A video is already showing.");
        return false;
    }
    _handleFinished = std::move(handleFinished);
    _handleSkipped = std::move(handleSkipped);
    _handleFailed = std::move(handleFailed);
    _onContinue = std::move(onContinue);
    if (!IsReady(zoneID)) {
        engine::Log::Warning("Unable to show ad. The ad placement zone ", zoneID.empty() ? "default" : zoneID,
                             " is not ready.");
        return false;
    }
    engine::Log::Info("Showing ad now...");
    return engine::RewardedVideo::Show(zoneID, &zuAdService::HandleShowResult);
}

void zuAdService::HandleShowResult(ShowResult result) {
    // Taken out before any is called: a video pays once, and a callback may start the next one.
    Callback finished = std::exchange(_handleFinished, nullptr);
    Callback skipped = std::exchange(_handleSkipped, nullptr);
    Callback failed = std::exchange(_handleFailed, nullptr);
    Callback onContinue = std::exchange(_onContinue, nullptr);
    switch (result) {
        case ShowResult::Failed:
            engine::Log::Error("The ad failed to be shown.");
            if (failed) failed();
            break;
        case ShowResult::Skipped:
            engine::Log::Warning("The ad was skipped before reaching the end.");
            if (skipped) skipped();
            break;
        case ShowResult::Finished:
            engine::Log::Info("The ad was successfully shown.");
            if (finished) finished();
            break;
    }
    // Runs after whichever outcome was reported. It is a local by now, so a ShowAd made inside the
    // outcome's callback cannot swap it for its own.
    if (onContinue) onContinue();
}

}  // namespace zuSystem
