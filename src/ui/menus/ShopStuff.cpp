/*
 * Forwards a tap to ShopMenuController, ignoring it while the shop is already open.
 */
#include "ui/menus/ShopStuff.h"

#include "ui/menus/ShopMenuController.h"

namespace zuGame {

void ShopStuff::OnPointerClick(engine::PointerEventData&) {
    if (!ShopMenuController::IsShow()) ShopMenuController::Show();
}

}  // namespace zuGame
