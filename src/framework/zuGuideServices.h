#pragma once
// What the framework and the boot ask of the guide, options, records and sharing subsystem: the
// loading screen's icon and the screenshot share dialog. Reached through `zuGuideServices::Get()`
// (see zuServiceSlot.h); the stand-in form shows nothing and reports nothing, as the real ones
// report no failure either.
#include "framework/zuServiceSlot.h"

namespace engine {
class GameObject;
}

namespace zuSystem {

class zuGuideServices {
public:
    virtual ~zuGuideServices() = default;

    static zuGuideServices& Get() { return zuServiceSlot<zuGuideServices>::Get(); }
    static void Install(zuGuideServices* service) { zuServiceSlot<zuGuideServices>::Install(service); }

    // `LoadingMenuController::Show` of the loading screen `_loadingScreen`: shows its icon.
    virtual void ShowLoadingMenu(engine::GameObject* _loadingScreen);
    // `LoadingMenuController::On`: the step run once loading has finished; it does nothing.
    virtual void OnLoadingMenu(engine::GameObject* _loadingScreen);
    // `DialogShareMenuController::Show`: makes the share dialog on first use and shows it with a
    // capture of the screen as its preview.
    virtual void ShowDialogShareMenu();
};

}  // namespace zuSystem
