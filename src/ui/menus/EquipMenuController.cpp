/*
 * Runs a full-screen choice of one category's modules: a scrolling grid of buttons, an info panel
 * for the selected module, equipping, and a sell panel on its own canvas. Show stores the category
 * and callback, then _Show fetches the module list and either reuses the grid as last drawn or
 * redraws it. Button i stands for list entry i, and its id carries that index back when it is
 * tapped, so the grid must be redrawn whenever the list shifts. Selected and equipped positions
 * are list indices, with -1 for none. Closing ends in _Hide, which hands control back through the
 * callback.
 */
#include "ui/menus/EquipMenuController.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "characters/CharacterManager.h"
#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/ItemManager.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Offer.h"

namespace zuGame {
namespace {

using zuSystem::zuGameObjectHelper;
using zuSystem::zuIntButton;

// {0} is the number owned and {1} the limit, so 12 of 50 reads "12/50" with only the 12 enlarged
// and white.
constexpr const char* kModuleNumFormat = "<size=28><color=#FFFFFFFF>{0}</color></size>/{1}";
constexpr float kSellBatteryRadius = 0.1f;

// Null when the table is not there or gives no row. Callers must handle that, as a module can
// outlive its row.
const GDCaptainModule::Data* RowOf(const CaptainModuleAccessor& _module) {
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    return table ? table->GetData(_module.typeName) : nullptr;
}

// DrawInfo hides the effect value for these five.
bool IsBasicModule(CaptainModuleNameDef _name) {
    using N = CaptainModuleNameDef;
    return _name == N::Blaster_000 || _name == N::Bullet_000 || _name == N::Head_000 ||
           _name == N::Body_000 || _name == N::Pouch_000;
}

// Why the module cannot be sold, or empty when it can; a locked module is refused as the rule
// refuses it.
const char* RefusalOf(const CaptainModuleAccessor& _module) {
    // The first reason that applies wins, so a module both locked and equipped is reported as
    // locked.
    if (_module.force_locking || _module.locking) return "TL_DIALOG_CANNOT_SELL_ITEM_001";
    if (_module.equiping) return "TL_DIALOG_CANNOT_SELL_ITEM_002";
    // purchaseType is static, so a value other than -1 refuses every module, not just this one.
    if (CaptainModuleAccessor::purchaseType != -1) return "TL_DIALOG_CANNOT_SELL_ITEM_004";
    return "";
}

// Gives 0 in the state where RefusalOf turns down every sale, so the sell panel offers no price it
// would not pay.
int SellBatteryNum(const CaptainModuleAccessor& _module) {
    return CaptainModuleAccessor::purchaseType != -1 ? 0 : GRCaptainModule::GetSellModuleBatteryNum(_module);
}

void SetText(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
             const std::vector<std::string>& _args = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

// A row that is missing (a save naming a module the table lacks) is logged once per kind.
void LogMissingRow(const CaptainModuleAccessor& _module) {
    // Kept for the life of the process, so redrawing the grid does not repeat the warning for the
    // same kind.
    static std::vector<CaptainModuleNameDef> logged;
    if (std::find(logged.begin(), logged.end(), _module.typeName) != logged.end()) return;
    logged.push_back(_module.typeName);
    engine::Log::Warning("EquipMenu: module ", static_cast<int>(_module.typeName),
                         " has no table row; shown without icon or texts");
}

}  // namespace

// The callback is also called when nothing can be shown, so a caller waiting on it is never left
// hanging. Showing again while the menu is open replaces the stored callback without calling it.
void EquipMenuController::Show(CaptainModuleCategoryDef _category, EventCallBack _cb) {
    if (_category == CaptainModuleCategoryDef::Unknown) {
        if (_cb) _cb();
        return;
    }
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        // Tested a second time because Awake may already have registered the new menu while it was
        // being made.
        if (menu && !m_instance) m_instance = menu->GetComponent<EquipMenuController>();
    }
    EquipMenuController* menu = m_instance.get();
    if (!menu || !GRCaptainModule::GetModuleDataList(_category)) {
        engine::Log::Error("EquipMenuController: no \"", kTemplateName, "\" menu for category ",
                           static_cast<int>(_category), "; nothing shown");
        if (_cb) _cb();
        return;
    }
    // Must be set before _Show, which reads the category to fetch the list.
    menu->m_equipType = _category;
    menu->m_cb = std::move(_cb);
    menu->_Show();
}

// Goes through _Hide, so with the sell panel open the first call closes only that panel and the
// menu stays.
void EquipMenuController::Hide() {
    EquipMenuController* menu = m_instance.get();
    if (!menu) return;
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    menu->_Hide();
}

bool EquipMenuController::IsShow() {
    const EquipMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

// Compares the module's kind, not the object, so another accessor of the same kind also counts as
// selected.
bool EquipMenuController::IsSelectedItem(const CaptainModuleAccessor& _module) {
    const EquipMenuController* menu = m_instance.get();
    if (!menu) return false;
    const GRCaptainModule::Module selected = menu->ModuleAt(menu->m_selectItemIndex);
    return selected && selected->typeName == _module.typeName;
}

bool EquipMenuController::IsShowEquipType(const CaptainModuleAccessor& _module) {
    const EquipMenuController* menu = m_instance.get();
    if (!menu) return false;
    const GDCaptainModule::Data* row = RowOf(_module);
    return row && row->category == menu->m_equipType;
}

// Bounded by both the list and the buttons made, since the grid can hold more buttons than
// modules, or fewer if the template failed.
engine::GameObject* EquipMenuController::GetModuleButtonObject(const CaptainModuleAccessor& _module) {
    const EquipMenuController* menu = m_instance.get();
    if (!menu) return nullptr;
    const int count = menu->ModuleCount();
    for (int i = 0; i < count && i < static_cast<int>(menu->m_modules.size()); ++i) {
        const GRCaptainModule::Module module = menu->ModuleAt(i);
        zuIntButton* button = menu->ButtonAt(i);
        if (module && button && module->typeName == _module.typeName) return button->gameObject();
    }
    return nullptr;
}

void EquipMenuController::Awake() {
    // The first menu to wake stays the instance; a later one does not replace it.
    if (!m_instance) m_instance = this;
    if (engine::Canvas* sell = m_canvasSellMenu.get()) sell->SetEnabled(false);
    if (zuSystem::zuScrollRect* scroll = m_scrollRect.get()) {
        m_rtfContent = scroll->content.get();
        // The buttons are listed as they are made.
        scroll->m_autoCollectButtons = false;
    }
    // Makes a first batch ahead of any show; FullDraw adds more when a category needs them.
    MakeButtons(kInitialButtons);
}

// Adds _count buttons to those already there; it is not a target total.
void EquipMenuController::MakeButtons(int _count) {
    engine::GameObject* content = m_content.get();
    if (!content || !m_prefabModuleButton) return;
    // The click handlers hold this reference and test it on each tap, rather than capturing a bare
    // pointer that could outlive the menu.
    const engine::Ref<EquipMenuController> self(this);
    for (int i = 0; i < _count; ++i) {
        engine::GameObject* go = engine::Instantiate(*m_prefabModuleButton, content->transform(), false);
        auto* button = go ? go->GetComponent<zuIntButton>() : nullptr;
        if (!button) {
            engine::Log::Error("EquipMenu: the module button template makes no int button");
            return;
        }
        // Named by its place in the grid, for taps and scripts.
        go->SetName("ModuleButton" + std::to_string(m_modules.size()));
        button->AddClickButtonEvent([self](engine::GameObject* tapped) {
            if (EquipMenuController* menu = self.get()) menu->OnSelectModule(tapped);
        });
        // Appended in creation order, which keeps a button's place in m_modules equal to the
        // number in its name and to the list index it will show.
        m_modules.emplace_back(button);
        if (zuSystem::zuScrollRect* scroll = m_scrollRect.get()) scroll->AddButton(button);
    }
}

void EquipMenuController::_Show() {
    m_accessorList = GRCaptainModule::GetModuleDataList(m_equipType);
    const int count = ModuleCount();
    // With the category and count of the last draw, the buttons are kept as they are and only the
    // selection goes back to the equipped module. This drops a selection the player made but did
    // not equip.
    if (m_equipType == m_prevEquipType && count == m_prevDrawModuleNum) {
        if (m_equipItemIndex != -1) {
            m_selectItemIndex = m_equipItemIndex;
            MoveCursor(ButtonAt(m_equipItemIndex));
            if (const GRCaptainModule::Module module = ModuleAt(m_equipItemIndex)) DrawInfo(*module);
        }
    } else {
        FullDraw(count);
    }
    ScrollToEquipped();
    // Comes last, so the grid, info and scroll position are in place before the base class shows
    // the menu.
    zuMenuControllerBase::_Show();
}

void EquipMenuController::FullDraw(int _count) {
    // The grid only grows. With 30 buttons and 34 modules, 4 are made; with 20 modules, the spare
    // 10 are hidden below.
    if (static_cast<int>(m_modules.size()) < _count) MakeButtons(_count - static_cast<int>(m_modules.size()));
    DrawModuleNum();
    // A list with no equipped module (a broken save) selects its first entry.
    m_equipItemIndex = -1;
    m_selectItemIndex = -1;
    // Walks every button, not just the first _count, so that buttons left from a longer category
    // are switched off.
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        zuIntButton* button = m_modules[i].get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        const GRCaptainModule::Module module = index < _count ? ModuleAt(index) : nullptr;
        if (!module) {
            zuGameObjectHelper::SafeSetActive(button->gameObject(), false);
            continue;
        }
        DrawButton(*button, index, *module);
        if (module->equiping) {
            m_equipItemIndex = index;
            m_selectItemIndex = index;
            MoveCursor(button);
            DrawInfo(*module);
        }
        zuGameObjectHelper::SafeSetActive(button->gameObject(), true);
    }
    // m_equipItemIndex stays -1 here: the first entry is selected but not treated as equipped.
    if (m_selectItemIndex == -1 && _count > 0) {
        m_selectItemIndex = 0;
        MoveCursor(ButtonAt(0));
        if (const GRCaptainModule::Module first = ModuleAt(0)) DrawInfo(*first);
    }
    // Remembered for the next _Show, which compares both to decide whether this draw can be
    // reused.
    m_prevEquipType = m_equipType;
    m_prevDrawModuleNum = _count;
}

void EquipMenuController::DrawButton(zuIntButton& _button, int _index, const CaptainModuleAccessor& _module) {
    if (const GDCaptainModule::Data* row = RowOf(_module)) {
        _button.SetSpriteON(kit::Icons::Get(row->iconName), true);
        // A placeholder icon's caption names the module's icon.
        if (engine::Image* icon = _button.m_baseIcon.get()) BarSlots::SetIcon(icon, icon->sprite);
    } else {
        LogMissingRow(_module);
    }
    // OnSelectModule uses this id as the list index, so it has to be set again whenever the entry
    // behind the button changes.
    _button.SetId(_index);
    if (_module.is_new)
        _button.EnableNew();
    else
        _button.DisableNew();
    // Depends on a static value, so this badge is on for all the buttons drawn in a pass or for
    // none.
    if (CaptainModuleAccessor::purchaseType != -1)
        _button.EnableSub2Icon();
    else
        _button.DisableSub2Icon();
    if (_module.equiping)
        _button.EnableSubIcon();
    else
        _button.DisableSubIcon();
}

// Without the common data the limit is left blank and the owned count still shows.
void EquipMenuController::DrawModuleNum() {
    const GDCommon* common = GamedataManager::GDCommon();
    SetText(m_tlModuleHaveNum, kModuleNumFormat,
            {std::to_string(GRCaptainModule::GetModuleNum(m_equipType)),
             common ? common->strCaptainModuleMaxNum() : std::string()});
}

void EquipMenuController::DrawInfo(const CaptainModuleAccessor& _module) {
    const GDCaptainModule::Data* row = RowOf(_module);
    if (engine::Image* large = m_equipInfo.imgModuleSelect.get()) {
        // A missing row clears the picture and, below, the name and effect texts, so nothing of
        // the previously selected module stays on screen.
        large->sprite = row ? kit::Icons::Get(row->iconLargeName) : nullptr;
        large->SetNativeSize();
    }
    zuGameObjectHelper::SafeSetActive(m_equipInfo.imgModuleEquiping.get(), _module.equiping);
    SetText(m_equipInfo.tlModuleName, row ? row->nameTextLabel : std::string());
    SetText(m_equipInfo.tlModuleLevel, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(_module.level)});
    SetText(m_equipInfo.tlModuleEffect, row ? row->effectTextLabel : std::string());
    zuSystem::zuGlyphTextPanel* value = m_equipInfo.tlModuleEffectValue.get();
    // Last label of the panel, so leaving here skips only the effect value.
    if (!value) return;
    const bool shown = row && !IsBasicModule(_module.typeName);
    zuGameObjectHelper::SafeSetActive(value->gameObject(), shown);
    if (shown)
        value->SetLabel(
            row->effectPositiveLabel,
            {gValue::Parse(GRCaptainModule::GetEquipModuleEffectValue(_module.effectValue, row->category),
                           "F2")});
}

// There is one cursor image, moved by making it a child of the selected button, so it scrolls with
// the grid. A null button leaves it where it was.
void EquipMenuController::MoveCursor(zuIntButton* _button) {
    engine::Image* cursor = m_imgSelectCursor.get();
    if (!cursor || !_button) return;
    cursor->transform()->SetParent(_button->transform(), false);
    // Under the button's own picture and badges.
    cursor->transform()->SetSiblingIndex(0);
}

void EquipMenuController::ScrollToEquipped() {
    m_workVec = {0, 0};
    // Keeps up to three rows above the equipped one. If the grid had 5 columns, index 22 would be
    // in row 4 and the content would move by one row pitch; rows 0 to 3 need no scrolling. With
    // nothing equipped the list starts at the top.
    if (m_equipItemIndex != -1)
        m_workVec.y = static_cast<float>(std::max(0, m_equipItemIndex / kGridColumns - 3)) * kGridRowPitch;
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition(m_workVec);
    // Ends any motion left from an earlier drag, which would otherwise carry the list away from
    // the position just set.
    if (zuSystem::zuScrollRect* scroll = m_scrollRect.get()) scroll->StopMovement();
}

void EquipMenuController::OnSelectModule(engine::GameObject* _button) {
    SoundManager::Play(SoundDataID::TapSE);
    auto* button = _button ? _button->GetComponent<zuIntButton>() : nullptr;
    // Tapping the selected button again gives the sound and nothing else.
    if (!button || button->id() == m_selectItemIndex) return;
    const GRCaptainModule::Module module = ModuleAt(button->id());
    if (!module) return;
    m_selectItemIndex = button->id();
    // Written to the module itself as well as the button, so the mark does not return when the
    // grid is redrawn.
    module->is_new = false;
    button->DisableNew();
    MoveCursor(button);
    DrawInfo(*module);
}

void EquipMenuController::OnEquipModuleButton() {
    SoundManager::Play(SoundDataID::LevelupSE);
    const GRCaptainModule::Module module = ModuleAt(m_selectItemIndex);
    if (!module) return;
    // An already equipped module is not equipped again and sends no event, but the menu still
    // closes.
    if (!module->equiping) {
        GRCaptainModule::EquipModule(m_equipType, module);
        // The event goes out only once the module itself reports that it is equipped.
        if (module->equiping) GameEvents::equipModuleEvent.Invoke(m_equipType, *module);
    }
    // Off first, then on: when both indices are the same button, it ends up with its badge.
    if (zuIntButton* previous = ButtonAt(m_equipItemIndex)) previous->DisableSubIcon();
    if (zuIntButton* selected = ButtonAt(m_selectItemIndex)) selected->EnableSubIcon();
    m_equipItemIndex = m_selectItemIndex;
    _Hide();
}

void EquipMenuController::OnOpenSellModuleMenu() {
    const GRCaptainModule::Module module = ModuleAt(m_selectItemIndex);
    if (!module) return;
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    if (engine::Canvas* sell = m_canvasSellMenu.get()) sell->SetEnabled(true);
    SetText(m_tlBatteryGetNum, kit::Offer::PriceText(std::to_string(SellBatteryNum(*module))));
    const std::string refusal = RefusalOf(*module);
    // With no refusal the panel shows text 003; otherwise the reason takes its place, and the same
    // result tells the offer whether the sale is possible.
    SetText(m_tlSellMenuInfo, refusal.empty() ? "TL_DIALOG_CANNOT_SELL_ITEM_003" : refusal);
    kit::Offer::Show(refusal.empty(), m_tlSellMenuInfo.get(), m_btnDoSellModule.get(), m_tDoSell.get());
}

void EquipMenuController::OnDoSellModule() {
    SoundManager::Play(SoundDataID::TapSE);
    const int index = m_selectItemIndex;
    const GRCaptainModule::Module module = ModuleAt(index);
    // Tested again: the panel never sells what the rule would refuse.
    if (!module || *RefusalOf(*module) != '\0') return;
    // The count before and after tells whether the sale went through: exactly one entry fewer
    // means sold. Otherwise nothing is paid and the panel stays open.
    const int before = ModuleCount();
    const int batteries = GRCaptainModule::SellModule(m_equipType, module);
    if (ModuleCount() != before - 1) {
        engine::Log::Warning("EquipMenu: the sale of module ", static_cast<int>(module->typeName),
                             " was refused; nothing paid");
        return;
    }
    CloseSellMenu();
    if (batteries > 0) {
        // While the spawner is paused no pick-up is made: the batteries go to the wallet at once.
        if (ItemManager::IsPause())
            GRInventory::AddBattery(batteries);
        else
            ItemManager::CreateBonusBatteryByWorldPos(CharacterManager::captainPosition(), kSellBatteryRadius,
                                                      batteries, false);
    }
    GameEvents::sellModuleEvnet.Invoke(*module);

    // Fetched again and redrawn in full, because every entry after the sold one has moved down by
    // one index.
    m_accessorList = GRCaptainModule::GetModuleDataList(m_equipType);
    const int count = ModuleCount();
    const bool last = index == before - 1;
    // Selling index 3 of 8 keeps index 3, now holding the former entry 4. Selling index 7, the
    // last, selects 6. Selling the only entry gives -1, which ModuleAt and ButtonAt answer with
    // null.
    const int next = last ? index - 1 : index;
    m_equipItemIndex = -1;
    for (std::size_t j = 0; j < m_modules.size(); ++j) {
        zuIntButton* button = m_modules[j].get();
        if (!button) continue;
        const int at = static_cast<int>(j);
        const GRCaptainModule::Module shown = at < count ? ModuleAt(at) : nullptr;
        if (!shown) {
            zuGameObjectHelper::SafeSetActive(button->gameObject(), false);
            continue;
        }
        zuGameObjectHelper::SafeSetActive(button->gameObject(), true);
        // This entry becomes the selected one, so its new mark is cleared before DrawButton reads
        // it.
        if (at == next) shown->is_new = false;
        DrawButton(*button, at, *shown);
        if (shown->equiping) m_equipItemIndex = at;
    }
    if (const GRCaptainModule::Module selected = ModuleAt(next)) DrawInfo(*selected);
    DrawModuleNum();
    // Only needed at the end of the list; otherwise the cursor is already on the button that now
    // shows the next module.
    if (last) {
        MoveCursor(ButtonAt(next));
        m_selectItemIndex = next;
    }
    // Matches the grid just redrawn, so reopening the same category can reuse it.
    m_prevDrawModuleNum = count;
}

void EquipMenuController::OnCloseButton() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    _Hide();
}

// The canvas's enabled flag is the panel's only state; no separate field has to be kept in step.
bool EquipMenuController::sellMenuShown() const {
    const engine::Canvas* sell = m_canvasSellMenu.get();
    return sell && sell->enabled();
}

void EquipMenuController::CloseSellMenu() {
    if (engine::Canvas* sell = m_canvasSellMenu.get()) sell->SetEnabled(false);
}

// Closes in two steps: while the sell panel is open, a close takes away only the panel and the
// callback waits for the real close.
void EquipMenuController::_Hide() {
    if (sellMenuShown()) {
        CloseSellMenu();
        // Closing every menu (the ending) takes the menu along with its panel.
        if (!isAllClosing()) return;
    }
    // Stops IsShowEquipType from matching the closed category. m_prevEquipType keeps it, so the
    // drawn grid can still be reused.
    m_equipType = CaptainModuleCategoryDef::Unknown;
    // Taken out of the member first and called last, after the base class has hidden the menu, so
    // the callback may call Show with a new callback without it being lost or called twice.
    EventCallBack cb = std::exchange(m_cb, {});
    zuMenuControllerBase::_Hide();
    if (cb) cb();
}

// Answers null for any index outside the list, including -1 for no selection, so callers test the
// result instead of the index.
GRCaptainModule::Module EquipMenuController::ModuleAt(int _index) const {
    if (!m_accessorList || _index < 0 || _index >= static_cast<int>(m_accessorList->size())) return nullptr;
    return (*m_accessorList)[static_cast<std::size_t>(_index)];
}

// The same rule for buttons, with a range of its own; the reference may also turn out empty within
// it.
zuIntButton* EquipMenuController::ButtonAt(int _index) const {
    if (_index < 0 || _index >= static_cast<int>(m_modules.size())) return nullptr;
    return m_modules[static_cast<std::size_t>(_index)].get();
}

// Counts 0 before any list has been fetched.
int EquipMenuController::ModuleCount() const {
    return m_accessorList ? static_cast<int>(m_accessorList->size()) : 0;
}

}  // namespace zuGame
