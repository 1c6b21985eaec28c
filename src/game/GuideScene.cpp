#include "game/GuideScene.h"

#include <string>

#include "characters/combo/CrewComboAttack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuUIColorChanger.h"
#include "game/SceneParts.h"
#include "stage/SpotManager.h"
#include "stage/UFOManager.h"
#include "ui/guide/BattleGuideLessons.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/guide/TabGuideLessons.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::GameObject;

// The icon draws just over the screen it points into; at home, over the battle screen's panels
// (orders 5 to 8) and under the menus.
constexpr int kIconHomeOrder = 10;
constexpr float kIconSize = 72;
// The hole over a footer button, a little larger than the button.
constexpr engine::Vector2 kCutoutSize{152, 106};
// Over a button the icon stands on its top edge, its picture pointing down at it (unturned: our
// screens draw no rotation).
constexpr engine::Vector2 kAboveButton{0, 62};
// The icon nods towards what it points at.
constexpr float kNodSeconds = 0.8f;
constexpr float kNodReach = GameGuide::kNodReach;

void AddNod(engine::Animator& _animator) {
    // The lessons point into menus that pause the game: the nod goes on under them.
    _animator.SetUnscaledTime(true);
    _animator.AddState({"Idle", 0, {}, ""});
    _animator.AddState(
        {"Nod", kNodSeconds, {{0, {}}, {kNodSeconds / 2, {0, -kNodReach, 0}}, {kNodSeconds, {}}}, "Nod"});
    _animator.AddTrigger("Nod", "Nod");
    _animator.SetTrigger("Nod");
}

void AddPointer(const engine::Ref<zuSystem::zuButton2>& _button, GuidePointType _type) {
    if (zuSystem::zuButton2* button = _button.get()) AddGuidePointer(*button->gameObject(), _type);
}

GameGuideMask* BuildMask() {
    GameObject* canvas = kit::Canvases::Menu("CanvasGuideMask", kGuideMaskOrder);
    FullRect(*canvas);
    canvas->SetActive(false);
    auto* mask = canvas->AddComponent<GameGuideMask>();
    mask->m_canvasMask = canvas->GetComponent<engine::Canvas>();
    const engine::Color dark = kit::Theme::Default().backdrop;
    kit::Layout layout(*canvas);
    // clang-format off
    layout
        .Image("MaskLayer", dark).Fill().Bind(mask->m_imgMaskBG)
        .Image("MaskBottom", dark).Bind(mask->m_imgMaskBands[GameGuideMask::Bottom])
        .Image("MaskTop", dark).Bind(mask->m_imgMaskBands[GameGuideMask::Top])
        .Image("MaskLeft", dark).Bind(mask->m_imgMaskBands[GameGuideMask::Left])
        .Image("MaskRight", dark).Bind(mask->m_imgMaskBands[GameGuideMask::Right])
        .Group("MaskShape").Size(kCutoutSize.x, kCutoutSize.y).Bind(mask->m_rtfMaskShape).End();
    // clang-format on
    // The bands draw the layer around the hole.
    mask->m_imgMaskBG->SetEnabled(false);
    canvas->SetActive(true);
    return mask;
}

bool s_lessonsInstalled = false;
const bool s_resetRegistered = engine::RegisterStaticReset([] { s_lessonsInstalled = false; });

}  // namespace

void AddGuidePointer(GameObject& _button, GuidePointType _type) {
    // Made inactive so its type is set before it registers.
    GameObject* go = Child("GuidePointer", _button);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    auto* pointer = go->AddComponent<GameGuidePointer>();
    pointer->m_guideType = _type;
    pointer->m_guidePos = kAboveButton;
    go->SetActive(true);
}

void RegisterGuideTemplates() {
    // Once for the static state: the game's set-up registers the content again, and lessons set in
    // between (the tests' doubles) stay.
    if (!s_lessonsInstalled) {
        for (const auto lessons : {TabGuideLessons(), BattleGuideLessons()})
            for (const auto& [type, lesson] : lessons) GameGuideManager::SetLesson(type, lesson);
        s_lessonsInstalled = true;
    }
    engine::Resources::RegisterTemplate(kGuideIconTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({kIconSize, kIconSize});
        // Its own order, set wherever it is put.
        root.AddComponent<engine::Canvas>()->sortingOrder = kIconHomeOrder + 1;
        root.AddComponent<GameGuide>();
        kit::Layout(root).Icon("Icon", "img_guide_pointer").Fill();
        AddNod(*root.transform()->GetChild(0)->gameObject()->AddComponent<engine::Animator>());
    });
}

GameGuideManager* BuildGuide(UITabMain& _tabMain, CrewComboAttack& _combo) {
    AddPointer(_tabMain.m_btnFooterCaptain, GuidePointType::CaptainTabButton);
    AddPointer(_tabMain.m_btnFooterCrew, GuidePointType::CrewTabButton);
    AddPointer(_tabMain.m_btnFooterModule, GuidePointType::ModuleTabButton);
    AddPointer(_tabMain.m_btnFooterHyperCore, GuidePointType::HyperCoreTabButton);
    AddPointer(_tabMain.m_btnFooterCapsule, GuidePointType::PerkTabButton);
    AddPointer(_tabMain.m_btnMission, GuidePointType::AchievementMenu);

    GameObject* iconCanvas = kit::Canvases::Hud("CanvasGuide", kIconHomeOrder);
    FullRect(*iconCanvas);
    GameObject* home = Child("GuideIconParent", *iconCanvas);
    FullRect(*home);

    auto* manager = GameObject::Create("GameGuideManager")->AddComponent<GameGuideManager>();
    manager->m_guideIconPrefab = engine::Resources::Load<engine::ObjectTemplate>(kGuideIconTemplate);
    manager->m_guideIconParent = home;
    manager->m_btnCaptainTab = _tabMain.m_btnFooterCaptain;
    manager->m_btnCrewTab = _tabMain.m_btnFooterCrew;
    manager->m_btnModuleTab = _tabMain.m_btnFooterModule;
    manager->m_btnHyperCoreTab = _tabMain.m_btnFooterHyperCore;
    manager->m_btnPerkTab = _tabMain.m_btnFooterCapsule;
    manager->m_tabMain = &_tabMain;
    if (!_tabMain.m_tabParts.empty())
        manager->m_tabMainCaptain = dynamic_cast<UITabMainCaptain*>(_tabMain.m_tabParts.front().get());
    // Found, not taken from their instances: those are set as the scene wakes, after it is built.
    manager->m_ufoManager = engine::FindObjectOfType<UFOManager>();
    manager->m_spotManager = engine::FindObjectOfType<SpotManager>();
    manager->m_crewComboManager = &_combo;
    manager->m_maskGameGuide = BuildMask();
    if (GameObject* shop = GameObject::Find("ShopButton"))
        manager->m_colorShop = shop->GetComponent<zuSystem::zuUIColorChanger>();
    return manager;
}

}  // namespace zuGame
