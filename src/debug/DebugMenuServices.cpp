#include "debug/DebugMenuServices.h"

#include "engine/core/Ref.h"
#include "rules/services/DebugServices.h"

namespace zuDebug {
namespace {

class DebugMenuServices final : public zuGame::DebugServices {
public:
    engine::Ref<zuDebugMenu> menu;

    int enemyNum() override { return menu ? menu->enemyNum() : 0; }
    bool highSpeedUFO() override { return menu && menu->highSpeedUFO(); }
    int ufoRewardType() override { return menu ? static_cast<int>(menu->ufoRewardType()) : -1; }
    // The open overlay closes one level a press, and the menus behind it stay as they are.
    bool OnBackKey() override {
        zuDebugMenu* open = menu.get();
        if (!open || !open->isOpen()) return false;
        open->Back();
        return true;
    }
};

DebugMenuServices s_services;

}  // namespace

void InstallDebugServices(zuDebugMenu& _menu) {
    s_services.menu = &_menu;
    zuGame::DebugServices::Install(&s_services);
}

}  // namespace zuDebug
