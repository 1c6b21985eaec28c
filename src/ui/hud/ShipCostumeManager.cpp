/*
 * Keeps the ship's worn costume, its icons and its skin in step with the saved costume index.
 * Awake marks the saved row as selected, then Start checks that it is still available and dresses
 * the ship, falling back to row 0 if not. The colour button moves on to the next available row and
 * saves it. Wear passes the skin to both the ship and SpotManager.
 */
#include "ui/hud/ShipCostumeManager.h"

#include <cstddef>

#include "data/SoundDataID.h"
#include "engine/ui/Image.h"
#include "framework/zuGameObjectHelper.h"
#include "rules/GRCaptain.h"
#include "rules/GRPlaylog.h"
#include "stage/SoundManager.h"
#include "stage/SpotManager.h"

namespace zuGame {

using zuSystem::zuGameObjectHelper;

std::string ShipCostumeManager::GetShipSkinName() {
    const ShipCostumeManager* manager = m_instance.get();
    // No manager or an index outside the rows gives an empty name.
    if (!manager) return {};
    const int index = GRCaptain::shipCostumeIndex();
    if (index < 0 || index >= static_cast<int>(manager->m_data.size())) return {};
    return manager->m_data[static_cast<std::size_t>(index)].skinName;
}

void ShipCostumeManager::Awake() {
    if (!m_instance) m_instance = this;
    const int worn = GRCaptain::shipCostumeIndex();
    for (std::size_t i = 0; i < m_data.size(); ++i) m_data[i].selected = static_cast<int>(i) == worn;
}

void ShipCostumeManager::Start() {
    UpdateCostumeIcon();
}

bool ShipCostumeManager::IsAvailable(const Data& _row) {
    // A row without a purchase item is free to all; the others need their slot set in the purchase
    // list, and a slot beyond its end counts as not owned.
    if (_row.itemType == PurchaseItemType::None) return true;
    const int slot = static_cast<int>(_row.itemType);
    const auto& owned = GRPlaylog::purchasedItems();
    return slot >= 0 && slot < static_cast<int>(owned.size()) && owned[static_cast<std::size_t>(slot)];
}

void ShipCostumeManager::SetIcon(const Data& _row, bool _on) {
    if (engine::Image* image = _row.image.get()) image->sprite = _on ? _row.spriteOn : _row.spriteOff;
}

void ShipCostumeManager::Wear(const Data& _row) {
    // The stand-in skeletons have no slots: the new skin is the whole of the setup pose.
    if (engine::SkeletonAnimation* ship = m_shipAnimation.get()) ship->SetSkin(_row.skinName);
    SpotManager::SetSkin(_row.skinName);
}

void ShipCostumeManager::UpdateCostumeIcon() {
    // Row 0 is the default and is left out of the loop, so this stays 0 unless a later row is
    // selected.
    std::size_t worn = 0;
    int owned = 0;
    for (std::size_t i = 1; i < m_data.size(); ++i) {
        Data& row = m_data[i];
        if (row.selected)
            worn = i;
        else
            SetIcon(row, false);
        if (IsAvailable(row)) {
            zuGameObjectHelper::SafeSetActive(row.image.get(), true);
            ++owned;
        } else {
            zuGameObjectHelper::SafeSetActive(row.image.get(), false);
            SetIcon(row, false);
        }
    }
    // With nothing available beyond the default there is no choice to make, so the whole object is
    // hidden.
    zuGameObjectHelper::SafeSetActive(gameObject(), owned > 0);
    if (m_data.empty() || !m_data[worn].selected) return;
    Data& row = m_data[worn];
    if (row.itemType != PurchaseItemType::None && IsAvailable(row)) {
        SetIcon(row, true);
        Wear(row);
        return;
    }
    // Reached when the worn row is not an available purchase. Row 0 itself passes through here,
    // and is cleared and then selected again, so the order of these lines matters.
    SetIcon(row, false);
    row.selected = false;
    m_data[0].selected = true;
    SetIcon(m_data[0], true);
    Wear(m_data[0]);
    GRCaptain::shipCostumeIndex(0);
}

void ShipCostumeManager::OnColorChangeButon() {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    const int rows = static_cast<int>(m_data.size());
    if (rows == 0) return;
    int i = GRCaptain::shipCostumeIndex();
    // A saved index outside the rows counts as the default costume.
    if (i < 0 || i >= rows) i = 0;
    // The old row is cleared before the search, since a full turn may come back to it and select
    // it again.
    m_data[static_cast<std::size_t>(i)].selected = false;
    SetIcon(m_data[static_cast<std::size_t>(i)], false);
    // Row 0 is always available, so a full turn ends at the latest there.
    for (int step = 0; step < rows; ++step) {
        // With 5 rows, row 1 worn and only rows 0 and 4 available, this tries 2 and 3 and stops at
        // 4; the next tap wraps to 0.
        i = (i + 1) % rows;
        if (IsAvailable(m_data[static_cast<std::size_t>(i)])) break;
    }
    GRCaptain::shipCostumeIndex(i);
    Data& row = m_data[static_cast<std::size_t>(i)];
    row.selected = true;
    SetIcon(row, true);
    Wear(row);
}

}  // namespace zuGame
