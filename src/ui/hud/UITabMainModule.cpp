/*
 * Keeps the equipment slots and the costume preview in step with the saved game. Awake switches
 * the canvases and the preview off and subscribes to the equip event; OnShowing switches them on
 * and passes each equipped module to the same handler that serves the event, so both paths write a
 * slot alike. Counts and badges go through UpdateCounts, run on showing and on the panel's add and
 * sell events. The costume part holds its choice twice, in the selected flags of m_purchaseDatas
 * and in the saved index: Awake derives the flags from the index, Start checks ownership, and the
 * costume button moves both.
 */
#include "ui/hud/UITabMainModule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuIntButton.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"
#include "ui/menus/EquipMenuController.h"

namespace zuGame {
namespace {

using zuSystem::zuGameObjectHelper;
using EquipCallback = GameEvents::EquipModuleEvent::Callback;

// The count fills {0} with its own size and colour, and the limit fills {1} in the label's plain
// style: 3 held with a limit of 50 reads 3/50.
constexpr const char* kHaveNumFormat = "<size=28><color=#FFFFFFFF>{0}</color></size>/{1}";
// Played once per costume change. OnComplateCaptainAnimation compares against this name to know
// when to go back to idle.
constexpr const char* kChange = "change";
constexpr const char* kIdle = "idle";
// The captain body skeleton's size in world units, from its origin at the bottom, and the share of
// the preview area it takes.
constexpr engine::Vector2 kPreviewSkeletonSize{1.6f, 1.4f};
// At 0.85 the tighter dimension keeps 15 percent of the area free.
constexpr float kPreviewFill = 0.85f;

// Slots count from 0 and categories from 1: slot 0 is category 1 and slot 4 is category 5.
CaptainModuleCategoryDef CategoryOfSlot(std::size_t _slot) {
    return static_cast<CaptainModuleCategoryDef>(static_cast<int>(_slot) + 1);
}

// Must pass before a category is turned into an index of m_datas by subtracting one. With five
// slots, 1 to 5 pass, while 0 and 6 are refused.
bool IsSlotCategory(CaptainModuleCategoryDef _category) {
    const int value = static_cast<int>(_category);
    return value >= 1 && value <= UITabMainModule::kSlotNum;
}

// A placeholder icon's caption names the sprite the button shows now; the off look has none.
void RefreshIconCaption(zuSystem::zuButton2& _button) {
    // The icon shows whichever sprite the button's present look has, so callers run this after
    // changing a sprite or the look, not before.
    engine::Image* icon = _button.m_baseIcon.get();
    if (!icon) return;
    const bool placeholder = icon->sprite && icon->sprite->placeholder();
    for (engine::Transform* child : icon->transform()->children()) {
        if (child->gameObject()->name() != kit::Layout::kIconCaption) continue;
        zuGameObjectHelper::SafeSetActive(child->gameObject(), placeholder);
        if (placeholder) BarSlots::SetIcon(icon, icon->sprite);
    }
}

}  // namespace

// The page starts dark: canvases, raycaster and preview stay off until OnShowing. The costume
// flags are settled here because Start reads them.
void UITabMainModule::Awake() {
    zuTabParts::Awake();
    if (engine::Canvas* sub = m_subCanvas.get()) {
        m_raycasterSub = sub->GetComponent<engine::CanvasRaycaster>();
        sub->SetEnabled(false);
    }
    if (engine::CanvasRaycaster* raycaster = m_raycasterSub.get()) raycaster->SetEnabled(false);
    if (engine::Canvas* loupe = m_subCanvasLoupe.get()) loupe->SetEnabled(false);
    // Both references hold the same component. This one is used to switch it on and off, the other
    // to set skins and animations.
    m_captainRenderer = m_skeAnimation;
    if (engine::SkeletonAnimation* preview = m_captainRenderer.get()) preview->SetEnabled(false);
    // The tap callbacks capture this reference instead of the bare pointer and test it on each
    // call, so a tap does nothing once the page is gone.
    const engine::Ref<UITabMainModule> self(this);
    for (Data& data : m_datas) {
        // No real count is -1, so the first UpdateCounts writes the label even when 0 modules are
        // held.
        data.haveNum = -1;
        if (zuSystem::zuButton2* button = data.button.get())
            button->AddClickButtonEvent([self](engine::GameObject* tapped) {
                if (UITabMainModule* page = self.get()) page->ShowEquipModule(tapped);
            });
    }
    // OnDestroy must remove the listener with the same callback and the same event time.
    GameEvents::equipModuleEvent.AddListener(EquipCallback::Of<&UITabMainModule::OnEquipModuleChanged>(this),
                                             zuSystem::EventTime::Immediate);
    // A saved costume outside the entries (a broken save) wears the default one.
    const int worn = GRCaptain::captainCostumeIndex();
    if (worn < 0 || worn >= static_cast<int>(m_purchaseDatas.size())) {
        engine::Log::Warning("UITabMainModule: saved captain costume ", worn,
                             " is out of range; the default is worn");
        GRCaptain::captainCostumeIndex(0);
    }
    // The index is read again because it may just have been reset to 0. UpdateCostumeIcon goes by
    // these flags, not by the index.
    for (std::size_t i = 0; i < m_purchaseDatas.size(); ++i)
        m_purchaseDatas[i].selected = static_cast<int>(i) == GRCaptain::captainCostumeIndex();
    if (engine::RectTransform* selector = m_rtfCostumeObject.get())
        zuGameObjectHelper::SafeSetActive(selector->gameObject(), true);
}

// The costume is settled first, then the completion handler is added before any animation is set,
// so the end of a change is always heard.
void UITabMainModule::Start() {
    UpdateCostumeIcon();
    if (engine::SkeletonAnimation* preview = m_skeAnimation.get()) {
        preview->state().completions().Add<&UITabMainModule::OnComplateCaptainAnimation>(this);
        preview->state().SetAnimation(0, kIdle, true);
    }
}

// Both subscriptions are bound to this object, so they have to go before it does; otherwise a
// later event would call into a destroyed page.
void UITabMainModule::OnDestroy() {
    GameEvents::equipModuleEvent.RemoveListener(
        EquipCallback::Of<&UITabMainModule::OnEquipModuleChanged>(this), zuSystem::EventTime::Immediate);
    if (engine::SkeletonAnimation* preview = m_skeAnimation.get())
        preview->state().completions().Remove<&UITabMainModule::OnComplateCaptainAnimation>(this);
}

// The preview lives in world space while its area belongs to the page, so it is placed again every
// frame to follow the area. A hidden preview costs nothing.
void UITabMainModule::LateUpdate() {
    const engine::SkeletonAnimation* preview = m_captainRenderer.get();
    if (preview && preview->enabled()) PlacePreview();
}

// Converts two opposite corners of the area to world space and fits the skeleton between them.
// Without a preview, an area or a main camera, the last placement stays.
void UITabMainModule::PlacePreview() {
    engine::SkeletonAnimation* preview = m_skeAnimation.get();
    const engine::RectTransform* area = m_rtfPreview.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!preview || !area || !camera) return;
    const engine::Rect r = area->screenRect();
    const engine::Vector3 low = camera->ScreenToWorldPoint({r.x, r.y, 0});
    const engine::Vector3 high = camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
    // The absolute value gives a positive size whichever corner comes out larger in world space.
    const float width = std::abs(high.x - low.x);
    const float height = std::abs(high.y - low.y);
    // The smaller ratio wins, so the skeleton fits both ways. An area 3.2 wide and 1.4 high gives
    // ratios 2 and 1, hence a scale of 0.85.
    const float scale =
        kPreviewFill * std::min(width / kPreviewSkeletonSize.x, height / kPreviewSkeletonSize.y);
    // Standing on its origin: centred across, its height centred in the area.
    const float x = (low.x + high.x) / 2;
    // The origin is at the feet, so it sits half the drawn height below the centre: at scale 0.85
    // the height is 1.19 and the origin goes 0.595 down.
    const float y = (low.y + high.y) / 2 - kPreviewSkeletonSize.y * scale / 2;
    engine::Transform* t = preview->transform();
    t->SetPosition({x, y, 0});
    t->SetLocalScale({scale, scale, 1});
}

// Everything is read afresh from the rules here, so a change made while the page was hidden shows
// up on opening.
void UITabMainModule::OnShowing() {
    zuTabParts::OnShowing();
    if (engine::Canvas* sub = m_subCanvas.get(); sub && !sub->enabled()) sub->SetEnabled(true);
    if (engine::CanvasRaycaster* raycaster = m_raycasterSub.get(); raycaster && !raycaster->enabled())
        raycaster->SetEnabled(true);
    for (std::size_t i = 0; i < m_datas.size(); ++i) {
        const CaptainModuleCategoryDef category = CategoryOfSlot(i);
        if (const GRCaptainModule::Module module = GRCaptainModule::GetEquipModule(category)) {
            OnEquipModuleChanged(category, *module);
        } else {
            // Every category keeps an equipped module; a save without one shows the slot as it was.
            if (!m_loggedNoEquip)
                engine::Log::Warning("UITabMainModule: no equipped module in category ",
                                     static_cast<int>(category));
            // One flag serves all slots and all showings, so the warning is logged once in the
            // page's life and not on every opening.
            m_loggedNoEquip = true;
        }
    }
    UpdateCounts(true);
    UpdateSubCanvas();
    if (engine::SkeletonAnimation* preview = m_captainRenderer.get()) {
        // Placed at once, so the preview does not depend on the next LateUpdate to leave its old
        // position.
        preview->SetEnabled(true);
        PlacePreview();
    }
}

void UITabMainModule::OnHide() {
    zuTabParts::OnHide();
    if (engine::Canvas* sub = m_subCanvas.get(); sub && sub->enabled()) sub->SetEnabled(false);
    if (engine::Canvas* loupe = m_subCanvasLoupe.get(); loupe && loupe->enabled()) loupe->SetEnabled(false);
    if (engine::SkeletonAnimation* preview = m_captainRenderer.get()) preview->SetEnabled(false);
    // The next showing therefore starts in the plain view: its UpdateSubCanvas reads this flag.
    m_drawLoupe = false;
}

void UITabMainModule::OnEvent(int _eventID) {
    switch (_eventID) {
        case UITabMain::ON_MODULE_LOUPE_BUTTON:
            m_drawLoupe = !m_drawLoupe;
            UpdateSubCanvas();
            break;
        // An added module can be a new one, so the badges are checked too; a sale updates the
        // counts alone.
        case UITabMain::ON_ADD_MODULE:
            UpdateCounts(true);
            break;
        case UITabMain::ON_SELL_MODULE:
            UpdateCounts(false);
            break;
        default:
            break;
    }
}

// Runs both as the event's listener and directly from OnShowing. A module without a table row
// keeps the old icon but still gets its level written.
void UITabMainModule::OnEquipModuleChanged(CaptainModuleCategoryDef _category,
                                           CaptainModuleAccessor _module) {
    if (!IsSlotCategory(_category) || _module.typeName == CaptainModuleNameDef::Unknown) return;
    // Category 3 lands on index 2; the check above keeps the index within the array.
    Data& data = m_datas[static_cast<std::size_t>(static_cast<int>(_category) - 1)];
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    const GDCaptainModule::Data* row = table ? table->GetData(_module.typeName) : nullptr;
    if (zuSystem::zuButton2* button = data.button.get(); button && row) {
        button->SetSpriteON(kit::Icons::Get(row->iconName));
        // Has to follow the sprite change, since the caption is taken from the sprite now shown.
        RefreshIconCaption(*button);
    }
    if (zuSystem::zuGlyphTextPanel* level = data.tlLevel.get())
        level->SetLabel("TL_LEVEL_VALUE_CUSTOM", {std::to_string(_module.level)});
}

// Writes a count label only when its number changed since the last call. With _badges false the
// "new" badges stay as they are.
void UITabMainModule::UpdateCounts(bool _badges) {
    const GDCommon* common = GamedataManager::GDCommon();
    for (std::size_t i = 0; i < m_datas.size(); ++i) {
        Data& data = m_datas[i];
        const CaptainModuleCategoryDef category = CategoryOfSlot(i);
        const int count = GRCaptainModule::GetModuleNum(category);
        if (count != data.haveNum) {
            data.haveNum = count;
            if (zuSystem::zuGlyphTextPanel* label = data.tlHaveNum.get())
                label->SetLabel(kHaveNumFormat,
                                {std::to_string(count), common ? common->strCaptainModuleMaxNum() : ""});
        }
        // Kept outside the count check, because a badge can change while the number stays the
        // same, as when a new module has been looked at.
        if (!_badges) continue;
        if (zuSystem::zuButton2* button = data.button.get()) {
            if (GRCaptainModule::GetHaveNewModule(category))
                button->EnableNew();
            else
                button->DisableNew();
        }
    }
}

// Puts every slot button into the look that matches m_drawLoupe and shows the loupe canvas with
// it. Calling it again without a change of the flag is harmless.
void UITabMainModule::UpdateSubCanvas() {
    for (Data& data : m_datas) {
        zuSystem::zuButton2* button = data.button.get();
        if (!button) continue;
        if (m_drawLoupe)
            button->Off();
        else
            button->On();
        // Switching the look swaps the visible sprite, so the caption is refreshed after it.
        RefreshIconCaption(*button);
    }
    if (engine::Canvas* loupe = m_subCanvasLoupe.get()) loupe->SetEnabled(m_drawLoupe);
}

void UITabMainModule::ShowEquipModule(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::TapSE);
    const auto* button = _button ? _button->GetComponent<zuSystem::zuIntButton>() : nullptr;
    if (!button) return;
    // Remembered until the menu closes, when OnHideEquipMenu needs it to find the slot. The id is
    // not checked here; that method checks the range before indexing.
    m_equipCategoryType = static_cast<CaptainModuleCategoryDef>(button->id());
    const engine::Ref<UITabMainModule> self(this);
    EquipMenuController::Show(m_equipCategoryType, [self] {
        if (UITabMainModule* page = self.get()) page->OnHideEquipMenu();
    });
}

// The menu was opened for one category, so one badge is enough to refresh. A changed module
// reaches its slot through the equip event instead.
void UITabMainModule::OnHideEquipMenu() {
    if (!IsSlotCategory(m_equipCategoryType)) return;
    zuSystem::zuButton2* button =
        m_datas[static_cast<std::size_t>(static_cast<int>(m_equipCategoryType) - 1)].button.get();
    if (!button) return;
    if (GRCaptainModule::GetHaveNewModule(m_equipCategoryType))
        button->EnableNew();
    else
        button->DisableNew();
}

// The item type doubles as an index into the purchased flags. An index past the end counts as not
// owned: with 4 flags, type 4 is refused.
bool UITabMainModule::IsOwned(const PurchaseData& _entry) const {
    if (_entry.itemType == PurchaseItemType::None) return true;
    const int flag = static_cast<int>(_entry.itemType);
    const auto& owned = GRPlaylog::purchasedItems();
    return flag >= 0 && flag < static_cast<int>(owned.size()) && owned[static_cast<std::size_t>(flag)];
}

// Dresses the captain and the preview together so they cannot differ. Saving the index and setting
// the flags are left to the caller.
void UITabMainModule::Wear(const PurchaseData& _entry) {
    // The stand-in skeletons have no slots: the new skin is the whole of the setup pose.
    if (Captain* captain = CharacterManager::GetCaptain()) captain->SetBodySkin(_entry.skinName);
    if (engine::SkeletonAnimation* preview = m_skeAnimation.get()) preview->SetSkin(_entry.skinName);
}

// There is a single marker object; it moves by becoming a child of the chosen entry's area.
void UITabMainModule::PlaceMarker(const PurchaseData& _entry) {
    engine::RectTransform* marker = m_rtfCostumeSelectObject.get();
    engine::RectTransform* area = _entry.rtf.get();
    if (marker && area) marker->transform()->SetParent(area->transform(), false);
}

// Shows the areas of owned costumes, then puts on the selected one, or the default if that one is
// not owned.
void UITabMainModule::UpdateCostumeIcon() {
    if (m_purchaseDatas.empty()) return;
    std::size_t chosen = 0;
    int available = 0;
    // Entry 0 is the default costume and needs no ownership check, so the loop starts at 1 and
    // chosen stays 0 unless a later entry is flagged.
    for (std::size_t i = 1; i < m_purchaseDatas.size(); ++i) {
        PurchaseData& entry = m_purchaseDatas[i];
        const bool owned = IsOwned(entry);
        if (engine::RectTransform* area = entry.rtf.get())
            zuGameObjectHelper::SafeSetActive(area->gameObject(), owned);
        if (owned) ++available;
        if (entry.selected) chosen = i;
    }
    // With nothing else to choose from, the default's area is hidden as well.
    if (available == 0)
        if (engine::RectTransform* area = m_purchaseDatas[0].rtf.get())
            zuGameObjectHelper::SafeSetActive(area->gameObject(), false);
    PurchaseData& entry = m_purchaseDatas[chosen];
    // Reached with an unselected entry only when no flag is set at all; then the costume is left
    // alone.
    if (!entry.selected) return;
    if (entry.itemType != PurchaseItemType::None && IsOwned(entry)) {
        Wear(entry);
        PlaceMarker(entry);
        return;
    }
    // Both the default itself and a costume no longer owned end here. Flags, skins and saved index
    // are set together, so the next start agrees with what is worn.
    for (PurchaseData& other : m_purchaseDatas) other.selected = false;
    m_purchaseDatas[0].selected = true;
    Wear(m_purchaseDatas[0]);
    GRCaptain::captainCostumeIndex(0);
}

void UITabMainModule::OnColorChangeButon() {
    SoundManager::Play(SoundDataID::ChangeTabMenuSE);
    const int count = static_cast<int>(m_purchaseDatas.size());
    if (count == 0) return;
    // Clamped because the index comes from the save and is used on the list right below.
    int a = std::clamp(GRCaptain::captainCostumeIndex(), 0, count - 1);
    m_purchaseDatas[static_cast<std::size_t>(a)].selected = false;
    // The default entry is always available, so the walk ends within one round.
    do {
        // Steps before it tests, so the present costume is left first. With 4 entries of which
        // only 0 and 2 are available, wearing 2 tries 3, refuses it and wraps round to 0.
        a = (a + 1) % count;
    } while (m_purchaseDatas[static_cast<std::size_t>(a)].itemType != PurchaseItemType::None &&
             !IsOwned(m_purchaseDatas[static_cast<std::size_t>(a)]));
    GRCaptain::captainCostumeIndex(a);
    PurchaseData& entry = m_purchaseDatas[static_cast<std::size_t>(a)];
    entry.selected = true;
    PlaceMarker(entry);
    Wear(entry);
    // Not looped, so it completes once and OnComplateCaptainAnimation can bring idle back.
    if (engine::SkeletonAnimation* preview = m_skeAnimation.get())
        preview->state().SetAnimation(0, kChange, false);
}

void UITabMainModule::OnComplateCaptainAnimation(const engine::TrackEntry& _entry) {
    // Other completions are ignored, so idle is never restarted by its own end.
    if (_entry.name() != kChange) return;
    if (engine::SkeletonAnimation* preview = m_skeAnimation.get())
        preview->state().SetAnimation(0, kIdle, true);
}

}  // namespace zuGame
