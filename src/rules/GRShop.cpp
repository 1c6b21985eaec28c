/*
 * Reads taken VIP rewards from the play log and picks a container band by the highest stage,
 * returning a pointer into the table row rather than a copy.
 */
#include "rules/GRShop.h"

#include <cstddef>
#include <vector>

#include "data/GDShopContainer.h"
#include "data/GamedataManager.h"
#include "engine/core/Log.h"
#include "rules/GRPlaylog.h"

namespace zuGame {

bool GRShop::IsRecievedVIPItem(int _rank) {
    if (_rank < 1 || _rank > GRPlaylog::kShopGiftNum) {
        engine::Log::Warning("no VIP rank ", _rank);
        return false;
    }
    return GRPlaylog::recieveShopGifts()[static_cast<std::size_t>(_rank - 1)];
}

const ContainerData* GRShop::GetContainerData(ShopItemTypeDef _type) {
    const GDShopContainer* table = GamedataManager::GDShopContainer();
    const GDShopContainer::Data* row = table != nullptr ? table->GetData(_type) : nullptr;
    if (row == nullptr || row->containerData.empty()) return nullptr;
    const std::vector<ContainerData>& bands = row->containerData;
    const int maxStage = GRPlaylog::maxStageNo();
    // With bands starting at 1, 50 and 200, stage 120 matches the second. From 200 on nothing
    // matches and the last band is used.
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        if (bands[i].stageNo <= maxStage && maxStage < bands[i + 1].stageNo) return &bands[i];
    }
    // Also below the first band.
    return &bands.back();
}

}  // namespace zuGame
