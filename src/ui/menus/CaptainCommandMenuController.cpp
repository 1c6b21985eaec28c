/*
 * Shows the details of one captain command in a single shared menu. The static Show validates the
 * command, obtains the menu if no instance is held, stores the command type in it and calls _Show,
 * which fills the fields from the table row and the current level before the base class shows the
 * menu. Hide and the close button both end in _Hide.
 */
#include "ui/menus/CaptainCommandMenuController.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

#include "data/GDCaptainCommand.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRCaptain.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/kit/Icons.h"

namespace zuGame {
namespace {

constexpr const char* kCostFormat = "<sprite=\"TextSprite\" index=1>{0}";

// Null stands for both a missing table and a missing row, so callers need one test.
const GDCaptainCommand::Data* CommandRow(CaptainCommandDef _type) {
    const GDCaptainCommand* table = GamedataManager::GDCaptainCommand();
    return table ? table->GetData(_type) : nullptr;
}

void Write(const engine::Ref<zuSystem::zuGlyphTextPanel>& _label, const std::string& _text,
           const std::vector<std::string>& _args = {}) {
    if (zuSystem::zuGlyphTextPanel* label = _label.get()) label->SetLabel(_text, _args);
}

// Change-only, as a canvas switch costs a redraw of its subtree.
void Enable(const engine::Ref<engine::Canvas>& _canvas, bool _enable) {
    engine::Canvas* canvas = _canvas.get();
    if (canvas && canvas->enabled() != _enable) canvas->SetEnabled(_enable);
}

// Runs once for the shown level and once for the next. Time and cooldown come in ready-made
// because they depend on the row alone, while effect and energy cost vary with the level.
void Fill(const CaptainCommandMenuController::CommandInfo& _info, const GDCaptainCommand::Data& _row,
          int _level, const std::string& _time, const std::string& _cool) {
    Write(_info.tlCommandInfo, _row.effectLabel,
          {gValue::Parse(GRCaptain::CaptainCommandEffectValue(_row, _level), "F2")});
    Write(_info.tlEffectTimeValue, "TL_MENU_COMMON_SEC", {_time});
    Write(_info.tlCoolDownValue, "TL_MENU_COMMON_SEC", {_cool});
    Write(_info.tlCostValue, kCostFormat,
          {std::to_string(GRCaptain::CaptainCommandNeedEnergy(_row, _level))});
}

}  // namespace

// The classic locale keeps the decimal point a dot whatever the global locale is. Seven
// significant digits hide float noise and drop trailing zeros: 2.5 gives "2.5" and 10 gives "10".
std::string CaptainCommandMenuController::SecondsText(float _seconds) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(7) << _seconds;
    return text.str();
}

void CaptainCommandMenuController::Show(CaptainCommandDef _type) {
    if (_type == CaptainCommandDef::Unknown) return;
    if (!CommandRow(_type)) {
        engine::Log::Error("CaptainCommandMenuController: command ", static_cast<int>(_type),
                           " has no table row; not shown");
        return;
    }
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    // Read again after the request above, which may not have produced a menu.
    CaptainCommandMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("CaptainCommandMenuController: no \"", kTemplateName, "\" menu");
        return;
    }
    // Must be set before _Show, which looks up its row by this member.
    menu->m_commandType = _type;
    menu->_Show();
}

void CaptainCommandMenuController::Hide() {
    // The isShow test keeps a call on a closed menu from playing the close sound.
    if (CaptainCommandMenuController* menu = m_instance.get(); menu && menu->isShow()) menu->_Hide();
}

bool CaptainCommandMenuController::IsShow() {
    const CaptainCommandMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

void CaptainCommandMenuController::Awake() {
    // The first menu to awake stays the shared one; a later one does not replace it.
    if (!m_instance) m_instance = this;
    gameObject()->SetActive(false);
}

void CaptainCommandMenuController::OnCloseButton() {
    _Hide();
}

void CaptainCommandMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    const GDCaptainCommand::Data* row = CommandRow(m_commandType);
    if (!row) return;
    const int current = GRCaptain::GetCaptainCommandLevel(m_commandType);
    // A command at level 0 is presented with its level 1 values, while the icon below still
    // follows the real level and shows the lock.
    const int level = std::max(1, current);
    const std::string time = SecondsText(GRCaptain::CaptainCommandEffectTime(*row));
    const std::string cool = SecondsText(GRCaptain::CaptainCommandCoolDownTime(*row));

    Write(m_tlommandName, row->textLabel);
    Write(m_tlLevelValue, "TL_LEVEL_VALUE_CUSTOM", {std::to_string(level)});
    BarSlots::SetIcon(m_commandIcon.get(), kit::Icons::Get(current > 0 ? row->icon : kLockIcon));
    Fill(m_commandInfo, *row, level, time, cool);
    // With a maxLevel of 5, level 4 shows the next-level canvas filled for level 5; at level 5 the
    // max-level canvas replaces it and the next-level fields are not written.
    const bool next = level < row->maxLevel;
    Enable(m_canvasMaxLevel, !next);
    Enable(m_canvasNextLevel, next);
    if (next) Fill(m_commandNextInfo, *row, level + 1, time, cool);
    zuMenuControllerBase::_Show();
}

void CaptainCommandMenuController::_Hide() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    zuMenuControllerBase::_Hide();
}

}  // namespace zuGame
