/*
 * Passes each menu or dialog request on to the static functions of the controller or helper that
 * shows it, moving the callback along so that this layer keeps no copy. The exception is the
 * system-error dialog: a request that comes before the stage scene is active has its callback
 * parked in the static list s_held. StageSceneActive() flips the flag and shows what was parked,
 * and from then on such requests go straight through. Both pieces of state are static, so they are
 * shared by every instance and cleared by the registered static reset.
 */
#include "game/GameMenuServices.h"

#include <utility>

#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace zuGame {

// Builds DefaultData from what tlMain.get() yields; the rest of the controller's result is dropped
// when the statement ends.
MenuServices::DefaultData GameMenuServices::ShowDefaultDialog(DialogCallBack _cb, PasuType _pauseType,
                                                              bool _enableSubIcon) {
    return {DialogMenuController::ShowDefaultDialog(std::move(_cb), _pauseType, _enableSubIcon).tlMain.get()};
}

bool GameMenuServices::IsShow() {
    return DialogMenuController::IsShow();
}

void GameMenuServices::ShowGetSkillPointDialog(DialogCallBack _cb, PasuType _pauseType,
                                               const std::string& _countText) {
    DialogMenuController::ShowGetSkillPointDialog(std::move(_cb), _pauseType, _countText);
}

void GameMenuServices::ShowGetMemoryDialog(DialogCallBack _cb, PasuType _pauseType,
                                           const std::string& _countText) {
    DialogMenuController::ShowGetMemoryDialog(std::move(_cb), _pauseType, _countText);
}

void GameMenuServices::ShowGetModuleDialog(CaptainModuleNameDef _module, int _level, DialogCallBack _cb,
                                           PasuType _pauseType) {
    DialogMenuController::ShowGetModuleDialog(_module, _level, std::move(_cb), _pauseType);
}

void GameMenuServices::ShowSystemErrorCode001(DialogCallBack _cb) {
    // Only this dialog checks the flag. Before the stage scene is active, the call returns with
    // nothing shown and _cb not yet handed over.
    if (!s_stageSceneActive) {
        s_held.push_back(std::move(_cb));
        return;
    }
    DialogHelper::ShowSystemErrorCode001(std::move(_cb));
}

void GameMenuServices::ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double _minerals) {
    DialogHelper::ShowUFOMineralBoostRewardDialog(std::move(_cb), _minerals);
}

void GameMenuServices::ShowUFOBatteryRewardDialog(DialogCallBack _cb) {
    DialogHelper::ShowUFOBatteryRewardDialog(std::move(_cb));
}

void GameMenuServices::ShowUFOEnergyRewardDialog(DialogCallBack _cb) {
    DialogHelper::ShowUFOEnergyRewardDialog(std::move(_cb));
}

void GameMenuServices::ShowModuleRewardDialog(DialogCallBack _cb, const std::string& _priceText) {
    DialogHelper::ShowModuleRewardDialog(std::move(_cb), _priceText);
}

void GameMenuServices::ShowEmptyVideoDialog(DialogCallBack _cb) {
    DialogHelper::ShowEmptyVideoDialog(std::move(_cb));
}

void GameMenuServices::ShowStageChange(int _stageNo, StageChangeCallBack _cb) {
    StageChangeMenuController::ShowStageChange(_stageNo, std::move(_cb));
}

void GameMenuServices::ShowWarp(int _stageNo, StageChangeCallBack _cb) {
    StageChangeMenuController::ShowWarp(_stageNo, std::move(_cb));
}

void GameMenuServices::ShowWarpMenu(WarpCallBack _cb) {
    WarpMenuController::Show(std::move(_cb));
}

// Opens the gate first, then empties the list. std::exchange leaves s_held empty before the loop
// starts, so a request made while a dialog is being shown goes directly to DialogHelper and cannot
// grow the vector being walked. Two parked callbacks give two calls, in the order they were asked
// for; a second StageSceneActive() finds the list empty and shows nothing.
void GameMenuServices::StageSceneActive() {
    s_stageSceneActive = true;
    for (DialogCallBack& cb : std::exchange(s_held, {})) DialogHelper::ShowSystemErrorCode001(std::move(cb));
}

}  // namespace zuGame
