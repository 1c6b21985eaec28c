#include "game/MainTabScene.h"

#include <memory>
#include <string>
#include <vector>

#include "data/CaptainCommandDef.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuButton2.h"
#include "framework/zuScrollRect.h"
#include "framework/zuTabParts.h"
#include "game/CapsulePage.h"
#include "game/HyperCoreTemplates.h"
#include "game/MainTabBars.h"
#include "game/ModulePage.h"
#include "game/SceneParts.h"
#include "ui/hud/CrewRewardButton.h"
#include "ui/hud/HyperCoreRewardButton.h"
#include "ui/hud/ModuleRewardButton.h"
#include "ui/hud/PerkRewardButton.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/hud/UITabMainCrew.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/hud/UITabMainModule.h"
#include "ui/hud/UITabMainPerk.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using engine::GameObject;

constexpr float kScreenWidth = engine::Canvas::kReferenceSize.x;
// The footer, the pages' list area above it and the strip above the list with the counter and the
// multiplier: open, the panel ends below the captain's ship.
constexpr float kFooterHeight = 112;
constexpr float kPageHeight = 312;
constexpr float kStripHeight = 96;
constexpr float kSlideHeight = kPageHeight + kStripHeight;
constexpr float kListInset = 8;
constexpr float kFooterButtonWidth = 142;
constexpr float kFooterButtonHeight = 96;
constexpr float kStripButtonWidth = 150;
constexpr float kStripButtonHeight = 88;
constexpr int kCaptainCostumeNum = 16;
// The reward buttons sit in the strip between the counter and the multiplier (or the loupe).
constexpr float kRewardButtonWidth = 210;
// The mission button's top below the screen's top edge: in the top band beside the damage-per-second
// row, under the battery counter, above where tap items come to rest and the UFO hovers.
constexpr float kMissionBelowTop = 124;
// The record button: in the strip over an open page, between the page's reward button in the middle
// and the level-up amount button at the right (the battle screen has no free place for it).
constexpr float kRecordWidth = 100;
constexpr float kRecordRight = 16 + kStripButtonWidth + 2;
// Right of the battle screen's row of small buttons.
constexpr float kMissionWidth = 162;
// Behind the footer (the main-tab canvas's own order), all of it HUD below the menus.
constexpr int kPanelOrder = 6;
constexpr int kPageOrder = 7;
constexpr int kOverlayOrder = 8;

engine::Canvas* AddCanvas(GameObject& go, int order, bool taps) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    if (taps) go.AddComponent<engine::CanvasRaycaster>();
    return canvas;
}

void OnTap(const engine::Ref<zuSystem::zuButton2>& button, std::function<void()> action) {
    if (zuSystem::zuButton2* b = button.get()) b->AddClickButtonEvent([action](GameObject*) { action(); });
}

// A page over the list area: its canvas and raycaster, and its scroll list when it has one, whose
// content is handed back.
template <class Page>
Page* AddPage(kit::Layout& layout, const std::string& name, bool list, engine::RectTransform** content) {
    layout.Group(name).Anchor(Bottom).Size(kScreenWidth, kPageHeight);
    GameObject& go = *layout.current();
    AddCanvas(go, kPageOrder, true);
    auto* page = go.AddComponent<Page>();
    if (list) {
        layout.ScrollList<zuSystem::zuScrollRect>(name + "List").Fill(engine::Padding::All(kListInset));
        auto* scroll = layout.current()->GetComponent<zuSystem::zuScrollRect>();
        // The pages list their rows' buttons themselves.
        scroll->m_autoCollectButtons = false;
        page->m_scrollRect = scroll;
        *content =
            layout.current()->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
        layout.End();
    }
    layout.End();
    return page;
}

std::vector<std::shared_ptr<engine::ObjectTemplate>> CaptainBarTemplates() {
    std::vector<std::shared_ptr<engine::ObjectTemplate>> templates{
        engine::Resources::Load<engine::ObjectTemplate>(kCaptainBarTemplate)};
    for (int command = static_cast<int>(CaptainCommandDef::CaptainCmd_MotherShipAttack);
         command <= static_cast<int>(CaptainCommandDef::CaptainCmd_FTL); ++command)
        templates.push_back(
            engine::Resources::Load<engine::ObjectTemplate>(CaptainCommandBarTemplate(command)));
    return templates;
}

std::vector<std::shared_ptr<engine::Sprite>> CaptainPortraits() {
    std::vector<std::shared_ptr<engine::Sprite>> portraits;
    for (int i = 0; i < kCaptainCostumeNum; ++i) {
        std::string name = std::to_string(i);
        portraits.push_back(kit::Icons::Get("img_captain_face_" + std::string(3 - name.size(), '0') + name));
    }
    return portraits;
}

void BuildPages(kit::Layout& layout, UITabMain& tab) {
    engine::RectTransform* content = nullptr;
    auto* captain = AddPage<UITabMainCaptain>(layout, "PageCaptain", true, &content);
    captain->m_prefabItems = CaptainBarTemplates();
    captain->m_content = content;
    captain->m_spriteCaptainCostume = CaptainPortraits();
    auto* crew = AddPage<UITabMainCrew>(layout, "PageCrew", true, &content);
    crew->prefabCrewBarItem = engine::Resources::Load<engine::ObjectTemplate>(kCrewBarTemplate);
    crew->prefabCrewBuildBarItem = engine::Resources::Load<engine::ObjectTemplate>(kCrewBuildBarTemplate);
    crew->m_content = content->gameObject();
    // The crew page sets its content's height itself.
    content->GetComponent<engine::LinearLayoutGroup>()->SetFitContent(false, false);
    auto* module = AddPage<UITabMainModule>(layout, "PageModule", false, &content);
    BuildModulePage(*module, kPageOrder, kOverlayOrder);
    auto* hyperCore = AddPage<UITabMainHyperCore>(layout, "PageHyperCore", true, &content);
    hyperCore->prefabHyperCoreBar = engine::Resources::Load<engine::ObjectTemplate>(kHyperCoreBarTemplate);
    hyperCore->prefabHyperCoreBuildBar =
        engine::Resources::Load<engine::ObjectTemplate>(kHyperCoreBuildBarTemplate);
    hyperCore->m_content = content->gameObject();
    // The hyper core page sets its content's height itself.
    content->GetComponent<engine::LinearLayoutGroup>()->SetFitContent(false, false);
    auto* capsule = AddPage<UITabMainPerk>(layout, "PageCapsule", true, &content);
    SetUpCapsulePage(*capsule, *content);
    tab.m_tabParts = {captain, crew, module, hyperCore, capsule};
}

// A page's rewarded-video button: the video icon and its caption or, while it cools down, the time
// left. `badge` adds the pending-discount badge over the icon.
template <class B>
B* RewardButton(kit::Layout& layout, const char* name, int cooldown, bool badge) {
    const kit::Theme& theme = layout.theme();
    B* button = nullptr;
    // clang-format off
    layout.Panel(name).Add(button).Style(theme.secondary).Anchor(Top).At(0, -4)
            .Size(kRewardButtonWidth, kStripButtonHeight)
        .Icon("VideoIcon", "img_icon_video").Anchor(Left).At(10, 0).Size(56, 56)
        .Label("RewardCaption", "TL_TAB_REWARD").Style(theme.detail).Anchor(Right).At(-8, 0).Size(130, 56)
            .Align(engine::HorizontalAlign::Center).Bind(button->m_tlCaption)
        .Label("RemainTime").Style(theme.detail).Anchor(Right).At(-8, 0).Size(130, 56)
            .Align(engine::HorizontalAlign::Center).Bind(button->m_tlRemainTime);
    // clang-format on
    if (badge) {
        layout.Icon("DiscountBadge", "img_icon_circuit").Anchor(TopLeft).At(2, -2).Size(36, 36).Active(false);
        button->m_subIcon = layout.current()->GetComponent<engine::Image>();
    }
    layout.End();
    button->m_rewardCooldown = cooldown;
    engine::Ref<UIRewardButton> reward = button;
    button->AddClickButtonEvent([reward](GameObject*) {
        if (UIRewardButton* b = reward.get()) b->OnRewardButton();
    });
    return button;
}

void BuildStrip(kit::Layout& layout, UITabMain& tab) {
    const kit::Theme& theme = layout.theme();
    // clang-format off
    layout
        .Panel("Counter").Anchor(TopLeft).At(16, -8).Size(240, 80)
            .Icon("CounterIcon", "img_icon_mineral").Anchor(Left).At(12, 0).Size(56, 56).Bind(tab.m_iconItem)
            .Label("CounterAmount").Anchor(Left).At(76, 0).Style(theme.price).Size(156, 56).Bind(tab.m_tlItemNum)
        .End()
        .Group("LevelNums").Anchor(TopRight).At(-16, -4).Size(kStripButtonWidth, kStripButtonHeight);
    // clang-format on
    AddCanvas(*layout.current(), kOverlayOrder, true);
    layout.Bind(tab.m_canvasLevelupNum);
    engine::Ref<zuSystem::zuButton2> levelNums;
    // clang-format off
    layout.Button("LevelNumsButton", UITabMain::s_defaultLevelNums()[0].text).Style(theme.secondary)
        .Fill().Bind(levelNums);
    // clang-format on
    tab.m_tlLevelsNum =
        layout.current()->transform()->GetChild(0)->gameObject()->GetComponent<zuSystem::zuGlyphTextPanel>();
    layout.End();
    engine::Ref<zuSystem::zuButton2> record;
    zuSystem::zuButton2* recordButton = nullptr;
    // Its caption in the caption style, shrinking so every language's word fits this narrow place.
    kit::TextStyle recordCaption = theme.caption;
    recordCaption.minSize = 18;
    // clang-format off
    layout.Panel("RecordButton").Add(recordButton).Style(theme.secondary).Anchor(TopRight)
            .At(-kRecordRight, -4).Size(kRecordWidth, kStripButtonHeight).Bind(record)
        .Label("Caption", "TL_RECORD_BUTTON").Style(recordCaption).Fill({4, 4, 0, 0})
            .Align(engine::HorizontalAlign::Center)
        .End();
    // clang-format on
    engine::Ref<UITabMain> panel = &tab;
    OnTap(levelNums, [panel] {
        if (UITabMain* t = panel.get()) t->OnLevelNumButton();
    });
    OnTap(record, [panel] {
        if (UITabMain* t = panel.get()) t->OnRecordButton();
    });

    // The page overlays: each but the captain's holds its page's reward button; the module page's
    // also its loupe toggle. Cool-downs in seconds.
    struct Overlay {
        const char* name;
        engine::Ref<engine::Canvas>* canvas;
        void (*reward)(kit::Layout&, UITabMain&);
    };
    const Overlay overlays[] = {
        {"OverlayCaptain", &tab.m_canvasCaptain, nullptr},
        {"OverlayCrew", &tab.m_canvasRewardCrew,
         [](kit::Layout& l, UITabMain&) {
             RewardButton<CrewRewardButton>(l, "CrewRewardButton", 600, false);
         }},
        {"OverlayModule", &tab.m_canvasRewardModule,
         [](kit::Layout& l, UITabMain&) {
             RewardButton<ModuleRewardButton>(l, "ModuleRewardButton", 600, false);
         }},
        {"OverlayHyperCore", &tab.m_canvasRewardHyperCore,
         [](kit::Layout& l, UITabMain& t) {
             // The page redraws its prices when the discount it grants turns on.
             RewardButton<HyperCoreRewardButton>(l, "HyperCoreRewardButton", 1800, true)->m_tabHyperCore =
                 dynamic_cast<UITabMainHyperCore*>(t.m_tabParts[3].get());
         }},
        {"OverlayCapsule", &tab.m_canvasRewardCapsule, [](kit::Layout& l, UITabMain& t) {
             RewardButton<PerkRewardButton>(l, "PerkRewardButton", 1800, false)->m_tabPerk =
                 dynamic_cast<UITabMainPerk*>(t.m_tabParts[4].get());
         }}};
    for (const auto& [name, canvas, reward] : overlays) {
        layout.Group(name).Fill();
        const bool module = canvas == &tab.m_canvasRewardModule;
        AddCanvas(*layout.current(), kOverlayOrder, reward != nullptr);
        layout.Bind(*canvas);
        if (reward) reward(layout, tab);
        if (module) {
            engine::Ref<zuSystem::zuButton2> loupe;
            // clang-format off
            layout
                .Button("LoupeButton").Style(theme.secondary).Anchor(TopRight).At(-16, -4)
                    .Size(kStripButtonWidth, kStripButtonHeight).Bind(loupe)
                .Icon("LoupeIcon", "img_icon_loupe_off").Anchor(TopRight).At(-63, -20).Size(56, 56)
                    .Bind(tab.m_iconLoupe);
            // clang-format on
            OnTap(loupe, [panel] {
                if (UITabMain* t = panel.get()) t->OnModuleLoupeButton();
            });
        }
        layout.End();
    }
}

// A footer button: its caption in the small style, so every language's page name fits.
void FooterButton(kit::Layout& layout, const std::string& name, const std::string& caption,
                  engine::Ref<zuSystem::zuButton2>& bind) {
    const kit::Theme& theme = layout.theme();
    zuSystem::zuButton2* button = nullptr;
    // clang-format off
    layout.Panel(name).Add(button).Style(theme.primary).Size(kFooterButtonWidth, kFooterButtonHeight).Bind(bind)
        .Label("Caption", caption).Style(theme.detail).Fill({4, 4, 0, 0}).Align(engine::HorizontalAlign::Center)
        .End();
    // clang-format on
}

void BuildFooter(GameObject& canvasBase, UITabMain& tab) {
    const kit::Theme& theme = kit::Theme::Default();
    kit::Layout layout(canvasBase, theme);
    layout.Panel("Footer").Anchor(Bottom).Size(kScreenWidth, kFooterHeight).Row().Padding(8).Spacing(6);
    FooterButton(layout, "FooterCaptain", "TL_TAB_CAPTAIN", tab.m_btnFooterCaptain);
    FooterButton(layout, "FooterCrew", "TL_TAB_CREW", tab.m_btnFooterCrew);
    FooterButton(layout, "FooterModule", "TL_TAB_MODULE", tab.m_btnFooterModule);
    FooterButton(layout, "FooterHyperCore", "TL_TAB_HYPER_CORE", tab.m_btnFooterHyperCore);
    FooterButton(layout, "FooterCapsule", "TL_TAB_CAPSULE", tab.m_btnFooterCapsule);
    layout.End().End();
    // Narrower beside the small buttons: the longer captions shrink to fit.
    kit::ButtonStyle mission = theme.secondary;
    mission.caption.minSize = 22;
    // clang-format off
    layout
        // In the top right corner, clear of the enemy, the pick-ups it throws around itself and the crew.
        .Button("MissionButton", "TL_TAB_MISSION").Style(mission).Anchor(TopRight)
            .At(-16, -kMissionBelowTop).Size(kMissionWidth, kStripButtonHeight).Bind(tab.m_btnMission)
        .Icon("MissionNew", "img_icon_new").Anchor(TopRight).At(-8, -kMissionBelowTop + 10).Size(36, 36);
    // clang-format on
    if (zuSystem::zuButton2* mission = tab.m_btnMission.get())
        mission->m_newIcon = layout.current()->GetComponent<engine::Image>();

    engine::Ref<UITabMain> panel = &tab;
    OnTap(tab.m_btnMission, [panel] {
        if (UITabMain* t = panel.get()) t->OnMissionButton();
    });
    const engine::Ref<zuSystem::zuButton2>* footers[] = {&tab.m_btnFooterCaptain, &tab.m_btnFooterCrew,
                                                         &tab.m_btnFooterModule, &tab.m_btnFooterHyperCore,
                                                         &tab.m_btnFooterCapsule};
    for (std::size_t i = 0; i < std::size(footers); ++i) {
        engine::Ref<zuSystem::zuTabParts> page = tab.m_tabParts[i];
        OnTap(*footers[i], [panel, page] {
            if (UITabMain* t = panel.get()) t->OnSelect(page.get());
        });
    }
}

}  // namespace

UITabMain* BuildMainTabPanel(GameObject& canvasBase) {
    if (!canvasBase.GetComponent<engine::RectTransform>()) FullRect(canvasBase);
    if (!canvasBase.GetComponent<engine::CanvasRaycaster>())
        canvasBase.AddComponent<engine::CanvasRaycaster>();

    // Made inactive so every editor-set value is in place before the creation steps.
    GameObject* root = Child("UITabMain", canvasBase);
    root->SetActive(false);
    FullRect(*root);
    AddCanvas(*root, kPanelOrder, true);
    auto* tab = root->AddComponent<UITabMain>();
    // Hung from the screen's bottom edge by its top: at rest (the tab's start places it at zero) it
    // is hidden below the screen, and shown it stands on the footer.
    tab->m_showPos = {0, kFooterHeight + kSlideHeight};
    tab->m_hidePos = {0, 0};
    tab->m_spriteMineral = kit::Icons::Get("img_icon_mineral");
    tab->m_spriteBattery = kit::Icons::Get("img_icon_battery");
    tab->m_spriteCircuit = kit::Icons::Get("img_icon_circuit");
    tab->m_spriteModule = kit::Icons::Get("img_icon_module");
    tab->m_offLoupe = kit::Icons::Get("img_icon_loupe_off");
    tab->m_onLoupe = kit::Icons::Get("img_icon_loupe_on");

    kit::Layout layout(*root);
    // clang-format off
    layout.Group("TabMain").Anchor(Bottom).Pivot(0.5f, 1).Size(kScreenWidth, kSlideHeight).Bind(tab->m_rtfTabMain);
    layout.Panel("PageBack").Anchor(Bottom).Size(kScreenWidth, kPageHeight).End();
    // clang-format on
    BuildPages(layout, *tab);
    BuildStrip(layout, *tab);
    layout.End();
    BuildFooter(canvasBase, *tab);
    root->SetActive(true);
    return tab;
}

}  // namespace zuGame
