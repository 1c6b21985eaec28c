/*
 * Builds root canvas objects and keeps two ranges of sort order apart at kMenuOrder. Menu and Hud
 * correct an order from the wrong range, log the order asked for and go on to Make, so the caller
 * gets a canvas either way.
 */
#include "ui/kit/Canvases.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame::kit {
namespace {

constexpr int kMenuOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder;

engine::GameObject* Make(const std::string& name, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    go->AddComponent<engine::CanvasRaycaster>();
    return go;
}

}  // namespace

engine::GameObject* Canvases::Menu(const std::string& name, int order) {
    if (order < kMenuOrder) {
        engine::Log::Error("menu canvas '", name, "' at order ", order, ": menus draw at ", kMenuOrder,
                           " or above; ", kMenuOrder, " is used");
        order = kMenuOrder;
    }
    return Make(name, order);
}

engine::GameObject* Canvases::Hud(const std::string& name, int order) {
    if (order >= kMenuOrder) {
        engine::Log::Error("HUD canvas '", name, "' at order ", order, ": the HUD draws below ", kMenuOrder,
                           "; ", kMenuOrder - 1, " is used");
        // Menus may take kMenuOrder itself, so the HUD's highest order is one below it: 100 and
        // 250 both become 99, while 99 passes unchanged.
        order = kMenuOrder - 1;
    }
    return Make(name, order);
}

}  // namespace zuGame::kit
