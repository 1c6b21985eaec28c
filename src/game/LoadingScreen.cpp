#include "game/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneParts.h"
#include "ui/guide/LoadingMenuController.h"

namespace zuGame {
namespace {

// In front of the stage scene's canvases while both scenes are drawn.
constexpr int kLoadingScreenOrder = 1000;

}  // namespace

void RegisterLoadingScreenTemplate() {
    engine::Resources::RegisterTemplate(kLoadingScreenName, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = kLoadingScreenOrder;

        engine::GameObject* cover = Child("Cover", root);
        FullRect(*cover);
        cover->AddComponent<engine::Image>()->color = {0.02f, 0.02f, 0.06f, 1};

        // In the lower right corner.
        engine::GameObject* icon = Child("Icon", root);
        auto* iconRect = icon->AddComponent<engine::RectTransform>();
        iconRect->SetAnchors({1, 0});
        iconRect->SetPivot({1, 0});
        iconRect->SetAnchoredPosition({-40, 40});
        iconRect->SetSizeDelta({96, 96});
        auto* image = icon->AddComponent<engine::Image>();
        image->color = {0.9f, 0.9f, 1, 1};
        // Its controller hides it on creation.
        root.AddComponent<LoadingMenuController>()->m_icon = image;
    });
}

}  // namespace zuGame
