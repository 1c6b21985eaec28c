/*
 * Switches the loading icon off at creation and then on or off on request, through a helper that
 * is given the icon's pointer.
 */
#include "ui/guide/LoadingMenuController.h"

#include "framework/zuGameObjectHelper.h"

namespace zuGame {

using zuSystem::zuGameObjectHelper;

void LoadingMenuController::Awake() {
    zuGameObjectHelper::SafeSetActive(m_icon.get(), false);
}

void LoadingMenuController::Show() {
    zuGameObjectHelper::SafeSetActive(m_icon.get(), true);
}

void LoadingMenuController::Hide() {
    zuGameObjectHelper::SafeSetActive(m_icon.get(), false);
}

}  // namespace zuGame
