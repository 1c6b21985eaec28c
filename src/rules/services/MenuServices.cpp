/*
 * Answers dialog and transition requests inside the call itself, with nothing put on screen.
 * Dialog methods drop their texts, pause mode and amounts and pass the callback to `AnswerClosed`;
 * the stage change and the warp share `RunTransition`, which also saves and restores the volumes.
 * Callbacks run before the request returns, so a caller must have its own state ready before it
 * asks.
 */
#include "rules/services/MenuServices.h"

#include "engine/core/Log.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuSoundServices.h"
#include "rules/save/SaveDataManager.h"

namespace zuGame {

// An empty callback is skipped, because calling an empty `std::function` throws.
void MenuServices::AnswerClosed(const char* _dialog, const DialogCallBack& _cb) {
    engine::Log::Debug("menus not built: ", _dialog, " answers as closed");
    if (_cb) _cb(false);
}

void MenuServices::RunTransition(const char* _transition, const StageChangeCallBack& _cb) {
    engine::Log::Debug("menus not built: ", _transition, " runs without a screen");
    // Without a callback no step builds a new stage, so the save and the volume fades are skipped
    // too.
    if (!_cb) return;
    // BEGIN has returned before END starts, with no frame between them, so END can rely on what
    // BEGIN did directly but not on work left for a later update.
    _cb(StageChangeTiming::BEGIN);
    _cb(StageChangeTiming::END);
    // The screen saves the new stage once its END step has built it.
    if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveInBackground();
    // The screen is a menu: closing it as the last one shown brings the music and the secondary
    // effects back to full volume, which the ending leaves low for it.
    if (zuSystem::zuMenuControllerBase::drawMenuCount() == 0) {
        zuSystem::zuSoundServices& sound = zuSystem::zuSoundServices::Get();
        // Both fades take the same time and curve, so music and secondary effects rise together.
        sound.FadeMasterVolumeBGM(1, zuSystem::zuSoundServices::s_timeMenuBGMFadeIn,
                                  zuSystem::EaseType::linear);
        sound.FadeMasterVolumeSESUB(1, zuSystem::zuSoundServices::s_timeMenuBGMFadeIn,
                                    zuSystem::EaseType::linear);
    }
}

MenuServices::DefaultData MenuServices::ShowDefaultDialog(DialogCallBack _cb, PasuType, bool) {
    AnswerClosed("ShowDefaultDialog", _cb);
    // By now the callback has already run. `tlMain` is null, so the caller must test it before
    // setting the text.
    return {};
}

// Each request is answered before it returns, so no dialog stays open between calls.
bool MenuServices::IsShow() {
    return false;
}

void MenuServices::ShowGetSkillPointDialog(DialogCallBack _cb, PasuType, const std::string&) {
    AnswerClosed("ShowGetSkillPointDialog", _cb);
}

void MenuServices::ShowGetMemoryDialog(DialogCallBack _cb, PasuType, const std::string&) {
    AnswerClosed("ShowGetMemoryDialog", _cb);
}

void MenuServices::ShowGetModuleDialog(CaptainModuleNameDef, int, DialogCallBack _cb, PasuType) {
    AnswerClosed("ShowGetModuleDialog", _cb);
}

void MenuServices::ShowSystemErrorCode001(DialogCallBack _cb) {
    AnswerClosed("ShowSystemErrorCode001", _cb);
}

void MenuServices::ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double) {
    AnswerClosed("ShowUFOMineralBoostRewardDialog", _cb);
}

void MenuServices::ShowUFOBatteryRewardDialog(DialogCallBack _cb) {
    AnswerClosed("ShowUFOBatteryRewardDialog", _cb);
}

void MenuServices::ShowUFOEnergyRewardDialog(DialogCallBack _cb) {
    AnswerClosed("ShowUFOEnergyRewardDialog", _cb);
}

void MenuServices::ShowModuleRewardDialog(DialogCallBack _cb, const std::string&) {
    AnswerClosed("ShowModuleRewardDialog", _cb);
}

void MenuServices::ShowEmptyVideoDialog(DialogCallBack _cb) {
    AnswerClosed("ShowEmptyVideoDialog", _cb);
}

void MenuServices::ShowStageChange(int, StageChangeCallBack _cb) {
    RunTransition("ShowStageChange", _cb);
}

void MenuServices::ShowWarp(int, StageChangeCallBack _cb) {
    RunTransition("ShowWarp", _cb);
}

void MenuServices::ShowWarpMenu(WarpCallBack _cb) {
    engine::Log::Debug("menus not built: the warp confirmation answers no");
    if (_cb) _cb(false);
}

void MenuServices::StageSceneActive() {}

}  // namespace zuGame
