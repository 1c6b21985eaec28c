#include "ui/guide/TabGuideLessons.h"

#include <array>
#include <functional>
#include <utility>

#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainModule.h"
#include "data/GamedataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/zuButton2.h"
#include "framework/zuIntBarItem.h"
#include "framework/zuTab.h"
#include "framework/zuUIColorChanger.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRPlaylog.h"
#include "stage/GameMain.h"
#include "ui/guide/GameGuide.h"
#include "ui/guide/GameGuideManager.h"
#include "ui/guide/GameGuideMask.h"
#include "ui/guide/GameGuidePointer.h"
#include "ui/guide/GuideListView.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/menus/CaptainMenuController.h"
#include "ui/menus/DialogHelper.h"
#include "ui/menus/DialogMenuController.h"
#include "ui/menus/EquipMenuController.h"
#include "ui/menus/MissionMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace zuGame {
namespace {

using engine::NextFrame;
using engine::Sequence;
using engine::WaitForSeconds;
using Module = GRCaptainModule::Module;

// The shared waits, in game time.
const WaitForSeconds kWait02{0.2f};
const WaitForSeconds kWait05{0.5f};
const WaitForSeconds kWait10{1.0f};

// Where the icon stands: -1 nowhere yet, 0 at the tab button, 1 the page sliding (icon hidden),
// 2 at the page's button, 3 to 5 at the lesson's targets in a menu.
enum Position : int {
    Nowhere = -1,
    AtTab = 0,
    Sliding = 1,
    AtPageButton = 2,
    Menu3 = 3,
    Menu4 = 4,
    Menu5 = 5
};

// One run of a lesson: the pointer last found, the icon's position and whether the mask was used.
struct Pointing {
    GameGuideManager& manager;
    GameGuidePointer* guide = nullptr;
    int guideIndex = Nowhere;
    // The mask dims the screen only the first time the icon shows the tab button.
    bool showCutout = false;
    bool gaveUp = false;

    // The icon at the type's pointer and its position taken; a missing pointer leaves both.
    void PointAt(GuidePointType _type, int _position) {
        if (GameGuidePointer* found = manager.PointAt(_type)) {
            guide = found;
            guideIndex = _position;
        }
    }
    void MaskOff() const {
        if (GameGuideMask* mask = manager.m_maskGameGuide.get()) mask->DisableGuideMask();
    }
    void ScrollCaptainPage(CaptainCommandDef _bar) const {
        if (UITabMainCaptain* page = manager.m_tabMainCaptain.get()) page->SetupGuideScrollPos(_bar);
    }
};

// What a lesson puts into the pointing loop.
struct TabRoad {
    int page = UITabMain::TAB_CAPTAIN;
    GuidePointType tab = GuidePointType::CaptainTabButton;
    std::function<bool()> learned;
    // Empty: the lesson is never given up. Given up, it ends without its dialog: what it teaches
    // cannot be done any more.
    std::function<bool()> givenUp;
    // Empty: the page's button is pointed at whenever the page is shown.
    std::function<bool()> pageButtonDue;
    std::function<void(Pointing&)> pointPageButton;
    // The captain page's lessons bring the captain bar into view as the page opens.
    bool scrollToCaptainBar = false;
    // Empty: no menu steps.
    std::function<Sequence(Pointing&)> menuSteps;
    // Whether the menu the steps work in is open. Closed, they have nothing to do and are not
    // started: the loop would otherwise make and end one sequence a frame. Empty: always taken.
    std::function<bool()> menuShown;
};

std::function<void(Pointing&)> PointAtButton(GuidePointType _type) {
    return [_type](Pointing& p) { p.PointAt(_type, AtPageButton); };
}

// Started with the stage scene, a lesson's dialog would pause the game under the loading screen,
// whose own wait then never ends: the dialog waits for play to begin.
Sequence WaitForPlay() {
    const engine::Ref<GameMain> main(engine::FindObjectOfType<GameMain>());
    while (main && main->loadingScreen()) co_await NextFrame{};
}

// The icon under a button in a scroll list, the list first scrolled to it; shown only while the
// button stands inside the list's window, so it never points past the list's edge.
void PointIntoList(Pointing& p, GameGuidePointer& _offsets, engine::GameObject& _button, int _position) {
    GameGuide* icon = p.manager.guideIcon();
    if (!icon) return;
    engine::ScrollRect* list = _button.GetComponentInParent<engine::ScrollRect>();
    const auto* rect = _button.GetComponent<engine::RectTransform>();
    if (p.guideIndex != _position || icon->transform()->parent() != _button.transform()) {
        if (list && rect) GuideListView::ScrollTo(*list, *rect);
        icon->Setup(_offsets, &_button);
        p.guide = &_offsets;
        p.guideIndex = _position;
    }
    const auto* iconRect = icon->GetComponent<engine::RectTransform>();
    if (list && rect && iconRect)
        icon->SetActive(GuideListView::Inside(*list, *rect) && GuideListView::Inside(*list, *iconRect));
}

// Follows the player to the tab, the page's button and the menu's targets until the lesson is
// learned (or given up); then the icon goes home and the mask off.
Sequence PointingLoop(Pointing& p, const TabRoad& road) {
    while (true) {
        if (road.learned()) break;
        if (road.givenUp && road.givenUp()) {
            p.gaveUp = true;
            break;
        }
        const zuSystem::zuTab* tab = p.manager.m_tabMain.get();
        const auto shown = [&] { return tab && tab->IsTabShowed(road.page); };
        const auto moving = [&] { return tab && tab->IsTabMoving(road.page); };
        if (p.guideIndex != AtTab && (!tab || tab->IsTabHiding() || (!shown() && !moving()))) {
            co_await NextFrame{};
            GameGuidePointer* pointer = GameGuideManager::GetGuidePoint(road.tab);
            GameGuideMask* mask = p.manager.m_maskGameGuide.get();
            if (pointer && mask && !p.showCutout) mask->EnableGuideMask(*pointer);
            p.PointAt(road.tab, AtTab);
        }
        bool pageButtonPointed = false;
        if (p.guideIndex != Sliding) {
            if (moving()) {
                if (road.scrollToCaptainBar && p.guideIndex == AtTab)
                    p.ScrollCaptainPage(CaptainCommandDef::Unknown);
                if (GameGuide* icon = p.manager.guideIcon()) icon->SetActive(false);
                p.guideIndex = Sliding;
            } else {
                pageButtonPointed = p.guideIndex == AtPageButton;
            }
        }
        if (!pageButtonPointed && shown() && (!road.pageButtonDue || road.pageButtonDue())) {
            co_await NextFrame{};
            road.pointPageButton(p);
        }
        if (road.menuSteps && (!road.menuShown || road.menuShown())) co_await road.menuSteps(p);
        if (p.guideIndex >= AtTab) {
            if (p.guideIndex > AtTab) p.MaskOff();
            p.showCutout = true;
        }
        co_await NextFrame{};
    }
    p.MaskOff();
    p.manager.SendGuideIconHome();
}

// ---- The captain menu's steps ----

bool StarStormSelected() {
    return CaptainMenuController::IsSelectCaptainSkill(CaptainSkillEffectDef::CS_StarStorm);
}

Sequence CaptainSkillSteps(Pointing& p) {
    if (p.guideIndex != Menu3 && CaptainMenuController::IsShow() &&
        !CaptainMenuController::IsActiveTabSkill()) {
        co_await NextFrame{};
        p.PointAt(GuidePointType::CaptainTabSkill, Menu3);
    }
    if (p.guideIndex != Menu4 && CaptainMenuController::IsShow() && StarStormSelected()) {
        co_await NextFrame{};
        p.PointAt(GuidePointType::CaptainSkillLevelUpButton, Menu4);
    }
    if (p.guideIndex != Menu5 && CaptainMenuController::IsShow() &&
        CaptainMenuController::IsActiveTabSkill() && !StarStormSelected()) {
        co_await NextFrame{};
        p.PointAt(GuidePointType::SkillStartStormButton, Menu5);
    }
}

Sequence CaptainStatusSteps(Pointing& p) {
    // An item dialog over the menu is read first.
    if (DialogMenuController::IsShow()) co_return;
    if (p.guideIndex != Menu3 && CaptainMenuController::IsShow() &&
        !CaptainMenuController::IsActiveTabStatus()) {
        co_await NextFrame{};
        p.PointAt(GuidePointType::CaptainTabStatus, Menu3);
    }
    if (p.guideIndex != Menu4 && CaptainMenuController::IsShow() &&
        CaptainMenuController::IsActiveTabStatus()) {
        co_await NextFrame{};
        p.PointAt(GuidePointType::CrewMemoryButton, Menu4);
    }
}

bool CaptainMenuClosed() {
    return !CaptainMenuController::IsShow();
}

// ---- The lessons ----

Sequence CaptainLevelUp(GameGuideManager& _manager, Module) {
    Pointing p{_manager};
    TabRoad road;
    road.learned = [] { return GRPlaylog::maxCaptainLevel() > 1; };
    road.pointPageButton = PointAtButton(GuidePointType::CaptainLevelupButton);
    road.scrollToCaptainBar = true;
    co_await PointingLoop(p, road);
    co_await kWait05;
    _manager.EndGuide();
    DialogHelper::ShowGuideCaptainLevelUpDialog();
}

Sequence CrewUnlock(GameGuideManager& _manager, Module) {
    TabRoad road;
    road.page = UITabMain::TAB_CREW;
    road.tab = GuidePointType::CrewTabButton;
    road.learned = [] { return GRPlaylog::maxCrewUnlockNum() > 0; };
    // The minerals went elsewhere: the manager asks again at the next mineral change.
    road.givenUp = [] { return !GRCrew::CanBuildCrewMineral(); };
    road.pointPageButton = PointAtButton(GuidePointType::CrewUnlockButton);
    // Its dialog tells that a member can join: before the join, not once it is made or the minerals
    // are gone, and once only, though the lesson starts again each time the minerals come back.
    co_await kWait05;
    co_await WaitForPlay();
    if (!road.learned() && !road.givenUp() && _manager.FirstTelling(GuideType::CrewUnlock)) {
        DialogHelper::ShoGuideCrewUnlockDialog();
        while (DialogMenuController::IsShow()) co_await NextFrame{};
    }
    Pointing p{_manager};
    co_await PointingLoop(p, road);
    _manager.EndGuide();
}

Sequence BuildHyperCore(GameGuideManager& _manager, Module) {
    Pointing p{_manager};
    TabRoad road;
    road.page = UITabMain::TAB_HYPER_CORE;
    road.tab = GuidePointType::HyperCoreTabButton;
    road.learned = [] { return GRPlaylog::collectHyperCoreNum() > 0; };
    road.pageButtonDue = CaptainMenuClosed;
    road.pointPageButton = PointAtButton(GuidePointType::HyperCoreUnlockButton);
    co_await PointingLoop(p, road);
    co_await kWait05;
    DialogHelper::ShowGuideBuildeHyperCoreDialog();
    _manager.EndGuide();
}

Sequence CaptainSkillLevelUp(GameGuideManager& _manager, Module) {
    co_await kWait05;
    co_await WaitForPlay();
    DialogHelper::ShowLearnCaptainSkillDialog();
    while (DialogMenuController::IsShow()) co_await NextFrame{};
    Pointing p{_manager};
    TabRoad road;
    road.learned = [] { return GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm) > 0; };
    road.pageButtonDue = CaptainMenuClosed;
    road.pointPageButton = PointAtButton(GuidePointType::CaptainInfo);
    road.scrollToCaptainBar = true;
    road.menuSteps = CaptainSkillSteps;
    road.menuShown = CaptainMenuController::IsShow;
    co_await PointingLoop(p, road);
    co_await kWait05;
    if (CaptainMenuController::IsShow()) CaptainMenuController::Hide();
    DialogHelper::ShowLearnCaptainSkillStartStormDialog();
    _manager.ClearGuideBossDropItem();
    GRPlaylog::doneGuideSkillPoint(true);
    _manager.EndGuide();
}

Sequence MemoryLovelUp(GameGuideManager& _manager, Module) {
    co_await kWait02;
    Pointing p{_manager};
    TabRoad road;
    road.learned = [] { return GRPlaylog::totalMemoryLevelupNum() > 0; };
    // The memory button it points at is a member's: with none on board (a warp took them) there is
    // none to tap.
    road.givenUp = [] { return GRCrew::joinedCrewNum() == 0; };
    road.pageButtonDue = CaptainMenuClosed;
    road.pointPageButton = PointAtButton(GuidePointType::CaptainInfo);
    road.scrollToCaptainBar = true;
    road.menuSteps = CaptainStatusSteps;
    road.menuShown = CaptainMenuController::IsShow;
    co_await PointingLoop(p, road);
    _manager.ClearGuideBossDropItem();
    if (p.gaveUp) {
        _manager.EndGuide();
        co_return;
    }
    GRPlaylog::doneGuideMemory(true);
    co_await kWait05;
    DialogHelper::ShowGuideMemoryLevelupDialog();
    _manager.EndGuide();
}

const GDCaptainModule::Data* RowOf(const CaptainModuleAccessor& _module) {
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    return table ? table->GetData(_module.typeName) : nullptr;
}

// Modules count as the same when their type names are.
bool Equipped(const CaptainModuleAccessor& _module) {
    if (_module.equiping) return true;
    const GDCaptainModule::Data* row = RowOf(_module);
    const Module equipped = row ? GRCaptainModule::GetEquipModule(row->category) : nullptr;
    return equipped && equipped->typeName == _module.typeName;
}

// Still the player's: neither sold nor scrapped.
bool Owned(const CaptainModuleAccessor& _module) {
    const GDCaptainModule::Data* row = RowOf(_module);
    const GRCaptainModule::ModuleList* list =
        row ? GRCaptainModule::GetModuleDataList(row->category) : nullptr;
    if (!list) return false;
    for (const Module& owned : *list)
        if (owned && owned->typeName == _module.typeName) return true;
    return false;
}

GuidePointType SlotPointer(CaptainModuleCategoryDef _category, bool& _found) {
    _found = true;
    switch (_category) {
        case CaptainModuleCategoryDef::Blaster:
            return GuidePointType::CaptainModuleBlasterButton;
        case CaptainModuleCategoryDef::Bullet:
            return GuidePointType::CaptainModuleBulletButton;
        case CaptainModuleCategoryDef::Head:
            return GuidePointType::CaptainModuleHeadButton;
        case CaptainModuleCategoryDef::Body:
            return GuidePointType::CaptainModuleSuitButton;
        case CaptainModuleCategoryDef::Pouch:
            return GuidePointType::CaptainModulePouchButton;
        default:
            _found = false;
            return GuidePointType::CaptainModuleBlasterButton;
    }
}

Sequence EquipmentSteps(Pointing& p, const CaptainModuleAccessor& _module) {
    if (p.guideIndex != Menu3 && EquipMenuController::IsShow() &&
        !EquipMenuController::IsSelectedItem(_module) && EquipMenuController::IsShowEquipType(_module)) {
        GameGuidePointer* select = GameGuideManager::GetGuidePoint(GuidePointType::ModuleSelect);
        engine::GameObject* button = EquipMenuController::GetModuleButtonObject(_module);
        if (select && button) PointIntoList(p, *select, *button, Menu3);
    }
    if (EquipMenuController::IsShow() && EquipMenuController::IsSelectedItem(_module))
        p.PointAt(GuidePointType::ModuleEquip, Menu5);
    co_return;
}

Sequence CaptainModule(GameGuideManager& _manager, Module _module) {
    if (!_module) {
        // Nothing to watch: the lesson cannot be followed.
        _manager.EndGuide();
        co_return;
    }
    co_await kWait02;
    const GDCaptainModule::Data* row = RowOf(*_module);
    bool slotKnown = false;
    const GuidePointType slot =
        SlotPointer(row ? row->category : CaptainModuleCategoryDef::Unknown, slotKnown);
    Pointing p{_manager};
    TabRoad road;
    road.page = UITabMain::TAB_MODULE;
    road.tab = GuidePointType::ModuleTabButton;
    road.learned = [&] { return Equipped(*_module); };
    road.givenUp = [&] { return !Owned(*_module); };
    road.pageButtonDue = [] { return !EquipMenuController::IsShow(); };
    // A category without a slot leaves the icon where it was.
    road.pointPageButton = [&](Pointing& pointing) {
        if (slotKnown) pointing.PointAt(slot, AtPageButton);
    };
    road.menuSteps = [&](Pointing& pointing) { return EquipmentSteps(pointing, *_module); };
    road.menuShown = EquipMenuController::IsShow;
    co_await PointingLoop(p, road);
    _manager.ClearGuideBossDropItem();
    if (p.gaveUp) {
        _manager.EndGuide();
        co_return;
    }
    GRPlaylog::doneGuideModule(true);
    co_await kWait05;
    DialogHelper::ShowGuideEwuipModuleDialog();
    _manager.EndGuide();
}

Sequence MissionStep(Pointing& p) {
    if (!MissionMenuController::IsShow()) co_return;
    zuSystem::zuIntBarItem* row = MissionMenuController::GetCompleteItem();
    if (!row || row->buttons().empty() || !row->buttons()[0]) co_return;
    // The menu opened before any pointer was found: the missions button's offsets serve.
    GameGuidePointer* offsets =
        p.guide ? p.guide : GameGuideManager::GetGuidePoint(GuidePointType::AchievementMenu);
    if (!offsets) co_return;
    PointIntoList(p, *offsets, *row->buttons()[0]->gameObject(), Menu3);
}

Sequence Mission(GameGuideManager& _manager, Module) {
    Pointing p{_manager};
    TabRoad road;
    road.learned = [] { return GRPlaylog::clearMissionNum() > 0; };
    road.pageButtonDue = [] { return !CaptainMenuController::IsShow() && !MissionMenuController::IsShow(); };
    road.pointPageButton = PointAtButton(GuidePointType::AchievementMenu);
    road.menuSteps = MissionStep;
    road.menuShown = MissionMenuController::IsShow;
    co_await PointingLoop(p, road);
    co_await kWait05;
    MissionMenuController::Hide();
    DialogHelper::ShowGuideAchievementDialog();
    if (!GRPlaylog::doneUFOTap()) {
        // The capsule page and the shop come with the first mission reward.
        if (zuSystem::zuButton2* capsule = _manager.m_btnPerkTab.get();
            capsule && capsule->state() == zuSystem::zuButton2::State::DISABLE)
            capsule->Off();
        if (zuSystem::zuUIColorChanger* shop = _manager.m_colorShop.get()) {
            shop->SetTargetColorA(0);
            shop->gameObject()->SetActive(true);
            shop->ResetColor(1);
        }
    }
    _manager.EndGuide();
}

Sequence Warp(GameGuideManager& _manager, Module) {
    for (int i = 0; i < 4; ++i) co_await kWait10;
    co_await kWait05;
    Pointing p{_manager};
    TabRoad road;
    road.learned = [] { return GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL) > 0; };
    road.pointPageButton = [](Pointing& pointing) {
        pointing.PointAt(GuidePointType::CoomandWarpButton, AtPageButton);
        pointing.ScrollCaptainPage(CaptainCommandDef::CaptainCmd_FTL);
    };
    co_await PointingLoop(p, road);
    // The command is unlocked: now to its button on the command panel, until the warp menu opens.
    p.guideIndex = Nowhere;
    while (!WarpMenuController::IsShow()) {
        if (p.guideIndex != AtTab) p.PointAt(GuidePointType::ExecuteWarpButton, AtTab);
        co_await NextFrame{};
    }
    p.MaskOff();
    _manager.SendGuideIconHome();
    _manager.EndGuide();
}

using Taught = GameGuideManager::TypedLesson;
constexpr std::array kLessons{
    Taught{GuideType::CaptainLevelUp, CaptainLevelUp},
    Taught{GuideType::CrewUnlock, CrewUnlock},
    Taught{GuideType::BuildHyperCore, BuildHyperCore},
    Taught{GuideType::CaptainSkillLevelUp, CaptainSkillLevelUp},
    Taught{GuideType::MemoryLovelUp, MemoryLovelUp},
    Taught{GuideType::CaptainModule, CaptainModule},
    Taught{GuideType::Mission, Mission},
    Taught{GuideType::Warp, Warp},
};

}  // namespace

std::span<const GameGuideManager::TypedLesson> TabGuideLessons() {
    return kLessons;
}

}  // namespace zuGame
