#pragma once
// The menus-and-dialogs seam as the game fills it: each operation hands over to the menu that owns
// it (the shared dialog and its catalogue, the stage-change and warp screens, the warp
// confirmation).
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "rules/services/MenuServices.h"

namespace zuGame {

class GameMenuServices final : public MenuServices {
public:
    // The shared dialog.
    DefaultData ShowDefaultDialog(DialogCallBack _cb, PasuType _pauseType, bool _enableSubIcon) override;
    bool IsShow() override;
    void ShowGetSkillPointDialog(DialogCallBack _cb, PasuType _pauseType,
                                 const std::string& _countText) override;
    void ShowGetMemoryDialog(DialogCallBack _cb, PasuType _pauseType, const std::string& _countText) override;
    void ShowGetModuleDialog(CaptainModuleNameDef _module, int _level, DialogCallBack _cb,
                             PasuType _pauseType) override;

    // The dialog catalogue.
    void ShowSystemErrorCode001(DialogCallBack _cb) override;
    void ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double _minerals) override;
    void ShowUFOBatteryRewardDialog(DialogCallBack _cb) override;
    void ShowUFOEnergyRewardDialog(DialogCallBack _cb) override;
    void ShowModuleRewardDialog(DialogCallBack _cb, const std::string& _priceText) override;
    void ShowEmptyVideoDialog(DialogCallBack _cb) override;

    // The transitions and the warp confirmation.
    void ShowStageChange(int _stageNo, StageChangeCallBack _cb) override;
    void ShowWarp(int _stageNo, StageChangeCallBack _cb) override;
    void ShowWarpMenu(WarpCallBack _cb) override;

    // Dialogs live in the stage scene. The only one that can be asked for before it exists is the
    // unreadable save's system-error dialog (the boot loads the save first): it waits until the
    // boot has made the stage scene active.
    void StageSceneActive() override;

private:
    static inline bool s_stageSceneActive = false;
    static inline std::vector<DialogCallBack> s_held;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] {
        s_stageSceneActive = false;
        s_held.clear();
    });
};

}  // namespace zuGame
