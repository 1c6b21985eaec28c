#pragma once
// What the rules and the stage ask of the menus-and-dialogs subsystem: the shared dialog with its
// ready-made dialogs, the stage-change and warp transition overlay, and the warp confirmation.
// Reached through `MenuServices::Get()` (see ServiceSlot.h); the bodies here are the stand-in form:
// every dialog answers at once as if closed, the warp confirmation answers no, and a transition calls
// its BEGIN and END steps in order, then saves the game and, when no menu is shown, brings the
// volumes back as the closing of the last menu does. (The warp's pause of the spots and the UFOs
// is its screen's.)
#include <functional>
#include <string>

#include "data/CaptainModuleNameDef.h"
#include "rules/services/ServiceSlot.h"

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

// `StageChangeTiming`: the covered screen (BEGIN) and the end of the card (END).
enum class StageChangeTiming { BEGIN = 0, END = 1 };

class MenuServices {
public:
    // `DialogMenuController::EventCallBack`: called once after the dialog closes; true for OK.
    using DialogCallBack = std::function<void(bool)>;
    // `StageChangeMenuController::EventCallBack`.
    using StageChangeCallBack = std::function<void(StageChangeTiming)>;
    // `WarpMenuController::EventCallBack`: true when the player confirmed the warp.
    using WarpCallBack = std::function<void(bool)>;

    // `DialogMenuController::PasuType`: the game is paused while a dialog of either pause mode is open.
    enum class PasuType { None = 0, Pause = 1, QuickPause = 2 };

    // `DialogMenuController::DefaultData`: the caller sets the main text through `tlMain`, which is
    // none when no dialog could be shown.
    struct DefaultData {
        zuSystem::zuGlyphTextPanel* tlMain = nullptr;
    };

    virtual ~MenuServices() = default;

    static MenuServices& Get() { return ServiceSlot<MenuServices>::Get(); }
    static void Install(MenuServices* service) { ServiceSlot<MenuServices>::Install(service); }

    // `DialogMenuController`.
    virtual DefaultData ShowDefaultDialog(DialogCallBack _cb, PasuType _pauseType, bool _enableSubIcon);
    virtual bool IsShow();
    virtual void ShowGetSkillPointDialog(DialogCallBack _cb, PasuType _pauseType,
                                         const std::string& _countText);
    virtual void ShowGetMemoryDialog(DialogCallBack _cb, PasuType _pauseType, const std::string& _countText);
    virtual void ShowGetModuleDialog(CaptainModuleNameDef _module, int _level, DialogCallBack _cb,
                                     PasuType _pauseType);

    // `DialogHelper`.
    virtual void ShowSystemErrorCode001(DialogCallBack _cb);
    virtual void ShowUFOMineralBoostRewardDialog(DialogCallBack _cb, double _minerals);
    virtual void ShowUFOBatteryRewardDialog(DialogCallBack _cb);
    virtual void ShowUFOEnergyRewardDialog(DialogCallBack _cb);
    virtual void ShowModuleRewardDialog(DialogCallBack _cb, const std::string& _priceText);
    virtual void ShowEmptyVideoDialog(DialogCallBack _cb);

    // `StageChangeMenuController`.
    virtual void ShowStageChange(int _stageNo, StageChangeCallBack _cb);
    virtual void ShowWarp(int _stageNo, StageChangeCallBack _cb);

    // `WarpMenuController::Show`.
    virtual void ShowWarpMenu(WarpCallBack _cb);

    // Told by the boot once the stage scene is the active scene, where dialogs live: a dialog asked
    // for before (the unreadable save's, during the load) can be shown from then on. The stand-in's
    // dialogs answer at once, so it has nothing to wait for.
    virtual void StageSceneActive();

private:
    static void AnswerClosed(const char* _dialog, const DialogCallBack& _cb);
    static void RunTransition(const char* _transition, const StageChangeCallBack& _cb);
};

}  // namespace zuGame
