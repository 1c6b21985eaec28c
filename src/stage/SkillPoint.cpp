/*
 * Handles the tap by giving the object to ItemManager for destruction, showing the dialog, then
 * adding one point to the inventory.
 */
#include "stage/SkillPoint.h"

#include "rules/GRInventory.h"
#include "rules/services/MenuServices.h"
#include "stage/ItemManager.h"

namespace zuGame {

void SkillPoint::OnTap() {
    ItemManager::DestroySkillPoint(gameObject());
    MenuServices::Get().ShowGetSkillPointDialog(nullptr, MenuServices::PasuType::Pause, "1");
    GRInventory::AddSkillPoint(1);
}

}  // namespace zuGame
