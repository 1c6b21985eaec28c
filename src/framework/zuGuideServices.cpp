/*
 * Default bodies of the service: the two show calls only log that nothing is shown, and the step
 * after loading does nothing.
 */
#include "framework/zuGuideServices.h"

#include "engine/core/Log.h"

namespace zuSystem {

void zuGuideServices::ShowLoadingMenu(engine::GameObject*) {
    engine::Log::Debug("guide not built: the loading icon is not shown");
}

void zuGuideServices::OnLoadingMenu(engine::GameObject*) {}

void zuGuideServices::ShowDialogShareMenu() {
    engine::Log::Debug("guide not built: the share dialog is not shown");
}

}  // namespace zuSystem
