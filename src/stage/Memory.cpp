/*
 * Grants one memory on a tap, returns the object to the idle list, then opens the item-get dialog.
 */
#include "stage/Memory.h"

#include "rules/GRInventory.h"
#include "rules/services/MenuServices.h"
#include "stage/ItemManager.h"

namespace zuGame {

void Memory::OnTap() {
    GRInventory::AddMemory(1);
    ItemManager::DestroyMemory(gameObject());
    MenuServices::Get().ShowGetMemoryDialog(nullptr, MenuServices::PasuType::Pause, "1");
}

}  // namespace zuGame
