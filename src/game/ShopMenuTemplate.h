#pragma once
// The shop's template "ShopMenu": the battery page (its eight item rows and the detail panel over
// them) and the VIP page (eight reward rows) under two tabs. Rows are named after what they sell
// ("ShopItemBronze" ... "ShopItemMineralPackB") and the claim buttons after their rank
// ("VIPClaim1" ... "VIPClaim8"), so taps and scripts can find them.
// The scene also has the shop figure, "ShopStuff", whose tap opens the shop.
namespace engine {
class GameObject;
}

namespace zuGame {

inline constexpr const char* kShopStuffSkeleton = "shop_stuff";

void RegisterShopMenuTemplate();
// Puts the shop figure on the stage, with a colour changer over its skeleton, so it can be hidden
// and faded with the HUD.
engine::GameObject& BuildShopStuff();

}  // namespace zuGame
