/*
 * Drives one kept menu object that shows a single hyper core at a time. Show checks the core and
 * stores its type before _Show draws, and the later steps, the scrap included, read the type from
 * that field. Two canvases, switched together by ShowMain, decide which panel is up, and the state
 * of the scrap canvas also tells _Hide whether to step back or to close. Levels, effects, fee and
 * refund are asked of GRHyperCore at each drawing, so no copy of them is kept here.
 */
#include "ui/menus/HyperCoreMenuController.h"

#include <string>

#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

namespace zuGame {
namespace {

constexpr const char* kCountFormat = "<size=28>x</size> {0}";

// Null without a table, so callers test the result before they read from it.
const GDHyperCore::Data* Row(HyperCoreTypeDef _type) {
    const GDHyperCore* table = GamedataManager::GDHyperCore();
    return table ? table->GetData(_type) : nullptr;
}

// A maxLevel of 0 or less stands for a core without a top level.
bool HasMaxLevel(const GDHyperCore::Data& _row) {
    return _row.maxLevel > 0;
}

// An unset label is passed over, so the rest of the menu still draws.
void Write(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

void Paint(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, engine::Color _color) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetColor(_color);
}

// Change-only.
void Enable(const engine::Ref<engine::Canvas>& _canvas, bool _enabled) {
    engine::Canvas* canvas = _canvas.get();
    if (canvas && canvas->enabled() != _enabled) canvas->SetEnabled(_enabled);
}

}  // namespace

void HyperCoreMenuController::Show(HyperCoreTypeDef _type) {
    if (_type == HyperCoreTypeDef::Unknown) return;
    // Tested before the menu is made, so a refused core neither creates the menu nor changes the
    // type that an open menu is showing.
    if (!Row(_type) || !GRHyperCore::GetHyperCoreData(_type)) {
        engine::Log::Error("HyperCoreMenuController: hyper core ", static_cast<int>(_type),
                           " has no table row or record; its details are not shown");
        return;
    }
    // A template object without this component leaves the reference empty; the error below is
    // logged and the next Show tries again.
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<HyperCoreMenuController>() : nullptr;
    }
    HyperCoreMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("HyperCoreMenuController: no \"", kTemplateName, "\" menu");
        return;
    }
    menu->m_coreType = _type;
    menu->_Show();
}

// Goes through _Hide, so with the scrap panel open one call only returns to the main panel and a
// second one closes the menu.
void HyperCoreMenuController::Hide() {
    if (HyperCoreMenuController* menu = m_instance.get()) menu->_Hide();
}

bool HyperCoreMenuController::IsShow() {
    const HyperCoreMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

bool HyperCoreMenuController::resolveShown() const {
    const engine::Canvas* canvas = m_canvasResolve.get();
    return canvas && canvas->enabled();
}

// Sets the two canvases to opposite states in one call, so the panels are not left both on or both
// off.
void HyperCoreMenuController::ShowMain(bool _main) {
    Enable(m_canvasMain, _main);
    Enable(m_canvasResolve, !_main);
}

void HyperCoreMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    ShowMain(true);
    const GDHyperCore::Data* row = Row(m_coreType);
    if (row) {
        const int level = GRHyperCore::GetHyperCoreLevel(m_coreType);
        BarSlots::SetIcon(m_imageIcon.get(), kit::Icons::Get(row->icon));
        Write(m_tlCoreName, row->textLabel);
        Write(m_tlCoreLevelValue, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(level)});
        SetupCoreInfo(m_coreInfo, level);
        // With a maxLevel of 10, level 9 still previews level 10, while level 10 shows the maximum
        // note instead. With a maxLevel of 0 there is a next level at any level.
        const bool more = !HasMaxLevel(*row) || level < row->maxLevel;
        Enable(m_canvasMaxLevel, !more);
        Enable(m_canvasNextLevel, more);
        if (more) SetupCoreInfo(m_coreNextInfo, level + 1);
    }
    zuMenuControllerBase::_Show();
}

// Fills one block of labels for the level it is given, not for the level held, so the same code
// serves the current level and the preview of the next.
void HyperCoreMenuController::SetupCoreInfo(const CoreInfo& _info, int _level) const {
    const GDHyperCore::Data* row = Row(m_coreType);
    if (!row) return;
    Write(_info.tlEffect1, row->effectInfoLabel);
    Write(_info.tlEffectValue1, row->effectValueLabel,
          {gValue::Parse(GRHyperCore::ComputeHyperCoreEffectValue(row, _level), "F2")});
    Write(_info.tlEffectValue2, "TL_HYPERCORE_DAMAGE_VALUE",
          {gValue::Parse(GRHyperCore::ComputeHyperCoreDamageValue(row, _level, true), "F2")});
}

// A fee equal to the batteries held passes: with 100 batteries a fee of 100 is covered and 101 is
// not.
bool HyperCoreMenuController::CanScrap() const {
    return GRHyperCore::ScrapNeedBatteryNum() <= GRInventory::battery();
}

void HyperCoreMenuController::OnOpenResolveMenu() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    ShowMain(false);
    SetupResolve();
}

// Can run again on an open panel, as OnResolve does. Both branches set the text, the two colours
// and the button, so nothing of the earlier outcome stays behind.
void HyperCoreMenuController::SetupResolve() {
    const kit::Theme& theme = kit::Theme::Default();
    const double fee = GRHyperCore::ScrapNeedBatteryNum();
    const double refund = GRHyperCore::ScrapGetCircuitNum();
    zuSystem::zuButton2* confirm = m_btnResolve.get();
    if (CanScrap()) {
        Write(m_tlResolveInfo, "TL_HYPERCORE_MENU_SCRAP_INFO");
        Paint(m_tlResolveInfo, theme.allowedText);
        Paint(m_tlDoResolve, theme.allowedText);
        if (confirm) confirm->On();
    } else {
        Write(m_tlResolveInfo, "TL_DIALOG_SHOP_PURCHASE_TEXT_003");
        Paint(m_tlResolveInfo, theme.refusedText);
        Paint(m_tlDoResolve, theme.refusedCaption);
        if (confirm) confirm->Disable();
    }
    // Written in both cases, so a refused player still sees what the scrap costs and returns.
    Write(m_tlResolveBatteryNum, kCountFormat, {engine::FormatNumber(fee, "")});
    Write(m_tlResolveCircuitNum, kCountFormat, {gValue::Parse(refund, "F2")});
}

void HyperCoreMenuController::OnResolve() {
    SoundManager::Play(SoundDataID::TapSE);
    // The batteries may have fallen since the panel was drawn: the panel is drawn again, refused.
    if (!CanScrap()) {
        SetupResolve();
        return;
    }
    GRHyperCore::ScrapHyperCore(m_coreType);
    ShowMain(true);
    // The base version is called directly. This class's own _Hide would also play the close sound
    // after the tap sound.
    zuMenuControllerBase::_Hide();
}

void HyperCoreMenuController::OnCloseButton() {
    _Hide();
}

void HyperCoreMenuController::_Hide() {
    // Heard for both steps, the return to the main panel and the close.
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    // Closing every menu (the ending) takes the menu with its scrap panel in one pass.
    if (resolveShown() && !isAllClosing()) {
        ShowMain(true);
        return;
    }
    // When all menus close at once the scrap panel may still be up; it is put away here so the
    // kept menu is not left with it enabled.
    ShowMain(true);
    zuMenuControllerBase::_Hide();
}

}  // namespace zuGame
