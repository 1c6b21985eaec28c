#include "game/TransitionMenus.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/GuideScene.h"
#include "game/MenuParts.h"
#include "game/SceneParts.h"
#include "ui/kit/Layout.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::HorizontalAlign;

// Both transitions cover the whole screen: their background sorts in front of the menus and of the
// guide's mask and icon over them, so what lies under it goes as it fades in and comes back as it
// fades out; the review screen, the share screen and the dialog stay in front. The card and the
// warp scene sort in front of the background; the warp's world view in front of both.
constexpr int kCoverOrder = kGuideMaskOrder + 2;
constexpr int kPartsCanvasOrder = kCoverOrder + 1;
constexpr int kWarpViewOrder = kPartsCanvasOrder + 1;
// The stage pictures are icons; the card shows its planet this many times larger.
constexpr float kPlanetScale = 2;
// The card stands in the upper screen, above the enemy's life bar and the ship as they show when
// the background fades out, with a tab page open or not (BattleView), and above an open page.
constexpr float kCardY = 383;
constexpr engine::Color kCardLine{0.7019f, 0.7294f, 0.8705f, 1};
// Shown as it stands: no text key.
constexpr const char* kCloseMark = "\u00D7";

engine::Canvas* PartsCanvas(engine::GameObject& go) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->sortingOrder = kPartsCanvasOrder;
    return canvas;
}

void BuildStageChangeMenu(engine::GameObject& root) {
    FullRect(root);
    AddTapCanvas(root, kCoverOrder);
    root.AddComponent<engine::Image>()->color = engine::Color::black();
    auto* menu = root.AddComponent<StageChangeMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    StageChangeMenuController::StageChangeInfo& card = menu->m_infoStageChange;
    card.tlParts.resize(3);
    card.imageParts.resize(3);
    engine::Ref<engine::GameObject> cardObject, warpObject;
    kit::TextStyle sector = theme.title;
    sector.size = 36;
    kit::TextStyle firstName = theme.title;
    firstName.size = 72;
    kit::TextStyle secondName = theme.title;
    secondName.size = 48;
    // clang-format off
    kit::Layout(root)
        .Group("Card").Fill().Bind(cardObject)
            .Image("Planet", engine::Color::white()).Anchor(Center).At(0, kCardY + 150).Bind(card.imagePlanet)
            .Image("LineTop", kCardLine).Anchor(Center).At(0, kCardY + 40).Size(560, 4).Bind(card.imageParts[1])
            .Label("Sector", "TL_SECTOR_INFO").Style(sector).Anchor(Center).At(0, kCardY - 5).Size(640, 60)
                .Bind(card.tlParts[0])
            .Label("NameFirst").Style(firstName).Anchor(Center).At(0, kCardY - 90).Size(640, 110)
                .Bind(card.tlParts[1])
            .Label("NameSecond").Style(secondName).Anchor(Center).At(0, kCardY - 180).Size(640, 80)
                .Bind(card.tlParts[2])
            .Image("LineBottom", kCardLine).Anchor(Center).At(0, kCardY - 230).Size(560, 4).Bind(card.imageParts[2])
        .End()
        .Group("Warp").Fill().Bind(warpObject)
        .End();
    // clang-format on
    card.canvas = PartsCanvas(*cardObject);
    card.imageParts[0] = card.imagePlanet;
    if (engine::Image* planet = card.imagePlanet.get())
        planet->transform()->SetLocalScale({kPlanetScale, kPlanetScale, 1});

    StageChangeMenuController::WarpInfo& warp = menu->m_infoWarp;
    warp.canvas = PartsCanvas(*warpObject);
    // The ship and its particles are world objects, drawn in front of the menu.
    engine::GameObject* view = Child("WarpView", *warpObject);
    warp.view = view;
    engine::GameObject* ship = Child("Ship", *view);
    // The skeleton stands on its origin: lowered by half its height, it is centred in the view.
    ship->transform()->SetLocalPosition({0, -1.5f, 0});
    auto* skeleton = ship->AddComponent<engine::SkeletonAnimation>();
    if (!skeleton->SetSkeleton("mother_ship"))
        engine::Log::Error("StageChangeMenu: no skeleton 'mother_ship'");
    skeleton->SetDrawCanvasOrder(kWarpViewOrder);
    warp.skeAnimation = skeleton;
    auto particles = [&](const char* name, const char* effect, engine::Vector3 at) {
        engine::GameObject* go = Child(name, *view);
        go->transform()->SetLocalPosition(at);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->SetEffect(effect);
        system->SetDrawCanvasOrder(kWarpViewOrder);
        return system;
    };
    warp.vfxWarp = particles("VfxWarp", "vfx_warp", {0, 0, 0});
    warp.vfxWarpSub = particles("VfxWarpSub", "vfx_warp_sub", {0, -1.5f, 0});
}

void BuildWarpMenu(engine::GameObject& root) {
    FullRect(root);
    auto* menu = root.AddComponent<WarpMenuController>();
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<engine::GameObject> panel;
    engine::Ref<zuSystem::zuButton2> warpButton, closeButton;
    kit::TextStyle name = theme.caption;
    kit::TextStyle value = theme.price;
    value.align = HorizontalAlign::Right;
    // clang-format off
    auto row = [&](kit::Layout& layout, const char* id, const char* key,
                   engine::Ref<zuSystem::zuGlyphTextPanel>& bound) -> kit::Layout& {
        return layout.Row(std::string(id) + "Row")
            .Label(std::string(id) + "Name", key).Style(name).Size(330, 64)
            .Label(std::string(id) + "Value").Style(value).Size(250, 64).Bind(bound)
        .End();
    };
    kit::Layout layout(root);
    layout.Image("Backdrop", theme.backdrop).Fill()
        .Panel("WarpPanel").Anchor(Center).Size(660, 830).Bind(panel)
            .Column().Padding(theme.padding).Spacing(theme.smallSpacing)
                .Label("Title", "TL_CAPTAIN_COMMAND_NAME_007").Style(theme.title).Size(500, 72)
                .Label("Text", "TL_WARP_MENU_TEXT").Size(596, 180);
    row(layout, "Stage", "TL_WARP_MENU_STAGE", menu->m_tlInitialStageNo);
    row(layout, "Mineral", "TL_WARP_MENU_MINERAL", menu->m_tlInitialMineralNum);
    row(layout, "SkillPoint", "TL_WARP_MENU_SKILL_POINT", menu->m_tlSkillPointNum);
    row(layout, "Memory", "TL_WARP_MENU_MEMORY", menu->m_tlMemoryNum);
    row(layout, "Circuit", "TL_WARP_MENU_CIRCUIT", menu->m_tlCircuitNum);
    layout
                .Button("WarpButton", "TL_WARP_MENU_BUTTON").Size(440, 100).Bind(warpButton)
            .End()
            .Button("CloseButton", kCloseMark).Style(theme.close).Anchor(TopRight).At(-8, -8).Bind(closeButton)
        .End();
    // clang-format on
    menu->m_tfShowScaleAnimation = panel->transform();
    // The warp is always allowed once offered.
    warpButton->On();
    const engine::Ref<WarpMenuController> self(menu);
    warpButton->m_OnClick.AddListener([self] {
        if (WarpMenuController* m = self.get()) m->OnWarpButton();
    });
    closeButton->m_OnClick.AddListener([self] {
        if (WarpMenuController* m = self.get()) m->OnCloseButton();
    });
}

}  // namespace

void RegisterTransitionMenuTemplates() {
    engine::Resources::RegisterTemplate(StageChangeMenuController::kTemplateName, BuildStageChangeMenu);
    engine::Resources::RegisterTemplate(WarpMenuController::kTemplateName, BuildWarpMenu);
}

}  // namespace zuGame
