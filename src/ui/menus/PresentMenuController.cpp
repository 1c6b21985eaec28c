/*
 * Lists the days of the login bonus and, once a day has passed, grants the current day's present
 * and opens a dialog for it. The game is paused by _Show and resumed by _Hide. Awake builds the
 * rows from the table, Redraw works out the mineral amounts and marks each day as taken, next or
 * to come, and RecievePresent moves the day on and grants the row it started from.
 * m_executeRecieveBonus is set for the length of a grant and cleared when the dialog reports back,
 * which is also when the list is redrawn.
 */
#include "ui/menus/PresentMenuController.h"

#include "data/DailyBonusDef.h"
#include "data/GDDailyBonus.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/zuGameTime.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRDailyBonus.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/GamePause.h"
#include "stage/SoundManager.h"
#include "ui/menus/DialogMenuController.h"

namespace zuGame {
namespace {

using zuSystem::zuGlyphTextPanel;
using zuSystem::zuIntBarItem;
using PasuType = DialogMenuController::PasuType;

constexpr int kTypeCount = 6;

// Kinds run from 1 to kTypeCount; a value outside that gets neither a row nor a grant.
bool KnownType(DailyBonusDef _type) {
    const int type = static_cast<int>(_type);
    return type >= 1 && type <= kTypeCount;
}

// A slot past the end of the bar's list gives null, just like an empty one, so callers test the
// result and a template with fewer parts still draws.
zuGlyphTextPanel* Text(zuIntBarItem& _bar, std::size_t _slot) {
    return _slot < _bar.texts().size() ? _bar.texts()[_slot].get() : nullptr;
}
engine::Image* ImageOf(zuIntBarItem& _bar, std::size_t _slot) {
    return _slot < _bar.images().size() ? _bar.images()[_slot].get() : nullptr;
}
zuSystem::zuButton2* ButtonOf(zuIntBarItem& _bar, std::size_t _slot) {
    return _slot < _bar.buttons().size() ? _bar.buttons()[_slot].get() : nullptr;
}

}  // namespace

void PresentMenuController::Show() {
    // The reference is filled here and not in Awake. If the object or its component is missing it
    // stays empty, and the next Show tries again.
    if (!m_instance) {
        engine::GameObject* menu = zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
        m_instance = menu ? menu->GetComponent<PresentMenuController>() : nullptr;
    }
    PresentMenuController* menu = m_instance.get();
    if (!menu) {
        engine::Log::Error("PresentMenuController: no \"", kTemplateName,
                           "\" menu; the presents are not shown");
        return;
    }
    menu->_Show();
}

void PresentMenuController::Hide() {
    if (PresentMenuController* menu = m_instance.get()) menu->_Hide();
}

bool PresentMenuController::IsShow() {
    const PresentMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

void PresentMenuController::Awake() {
    m_gdPresent = GamedataManager::GDDailyBonus();
    const int rows = m_gdPresent ? m_gdPresent->GetDataCount() : 0;
    if (rows < GRDailyBonus::kLoginBonusDayNum)
        engine::Log::Warning("PresentMenuController: the daily-bonus table has ", rows, " of ",
                             GRDailyBonus::kLoginBonusDayNum, " days; only those are shown");
    // Sized by the table and not by the rows made: a skipped day leaves an empty entry, so index i
    // stays day i + 1 everywhere.
    m_dayItems.assign(static_cast<std::size_t>(rows), {});
    int mineralRows = 0;
    engine::GameObject* content = m_goContent.get();
    for (int i = 0; i < rows; ++i) {
        const GDDailyBonus::Data* data = m_gdPresent->GetData(i);
        // Kind 1 uses template 0 and kind 6 template 5. A kind of 0 would give -1, which KnownType
        // rejects before the slot is used as an index.
        const int slot = static_cast<int>(data->type) - 1;
        const bool haveTemplate = KnownType(data->type) && slot < static_cast<int>(m_prefabItems.size()) &&
                                  m_prefabItems[static_cast<std::size_t>(slot)];
        if (!haveTemplate || !content) {
            engine::Log::Error("PresentMenuController: day ", i + 1, " names present kind ",
                               static_cast<int>(data->type), ", which has no row; the day is skipped");
            continue;
        }
        engine::GameObject* go =
            engine::Instantiate(*m_prefabItems[static_cast<std::size_t>(slot)], content->transform(), false);
        auto* bar = go ? go->GetComponent<zuIntBarItem>() : nullptr;
        if (!bar) continue;
        bar->SetKey(i);
        go->SetName("PresentDay" + std::to_string(i + 1));
        if (zuGlyphTextPanel* title = Text(*bar, 0)) title->SetLabel(kDayTitle, {std::to_string(i + 1)});
        if (zuGlyphTextPanel* amount = Text(*bar, 1)) amount->SetLabel(kAmountFormat, {data->strValue});
        // The button only serves as the row's frame, showing its state; it is not meant to be
        // pressed.
        if (zuSystem::zuButton2* frame = ButtonOf(*bar, 0)) frame->SetInteractable(false);
        m_dayItems[static_cast<std::size_t>(i)] = bar;
        if (data->type == DailyBonusDef::Mineral) ++mineralRows;
    }
    // One entry per mineral row actually made. Redraw passes the rows in the same order, which
    // pairs the first mineral row with entry 0, the second with entry 1 and so on.
    m_mineralDatas.assign(static_cast<std::size_t>(mineralRows), {});
}

void PresentMenuController::_Show() {
    GamePause::PauseGame(true);
    m_executeRecieveBonus = false;
    // The base for the mineral presents, taken from an enemy's mineral at the play log's
    // maxStageNo; Redraw multiplies it by each day's value. It has to be set before the first
    // Redraw and then holds until the next show.
    m_baseEnemyMineral = GRStage::ComputeEnemyMineral(
        GRStage::ComputeEnemyLife(GRPlaylog::maxStageNo(), GRStage::LifeRoll::Fixed),
        GRStage::MineralBonus::Without);
    // A present is already due. Redraw must run before RecievePresent, because it fills the
    // mineral amounts and selects the entry that GrantAndShow pays out. The open sound is left out
    // on this path.
    if (GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus()) {
        zuMenuControllerBase::_Show();
        Redraw();
        UpdateRemainTime();
        RecievePresent();
        return;
    }
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    zuMenuControllerBase::_Show();
    UpdateRemainTime();
    Redraw();
}

void PresentMenuController::_Hide() {
    GamePause::ResumeGame();
    zuMenuControllerBase::_Hide();
}

// The close sound belongs to the button alone; Hide closes the menu without it.
void PresentMenuController::OnCloseButon() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    _Hide();
}

void PresentMenuController::Update() {
    zuMenuControllerBase::Update();
    // While a grant is under way neither the remaining time nor the day is checked, so a second
    // grant cannot start before the first has reported back.
    if (m_executeRecieveBonus) return;
    if (zuSystem::zuGameTime::CanUpdateTime()) UpdateRemainTime();
    // The day can also turn while the menu stays open; the mineral amounts then come from the last
    // Redraw.
    if (GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus()) RecievePresent();
}

void PresentMenuController::UpdateRemainTime() {
    if (zuGlyphTextPanel* text = m_textRemainTime.get())
        text->SetLabel(GRDailyBonus::RemainOneDayPassedTimeText());
}

void PresentMenuController::Redraw() {
    // Rows below this number are taken, the row equal to it is next and those above are to come.
    // With a day of 3, rows 0 to 2 are grey and row 3, titled day 4, is copied into the item for
    // the next present.
    const int day = GRDailyBonus::loginBonusDay();
    std::size_t j = 0;
    for (std::size_t i = 0; i < m_dayItems.size(); ++i) {
        const GDDailyBonus::Data* data = m_gdPresent ? m_gdPresent->GetData(static_cast<int>(i)) : nullptr;
        zuIntBarItem* bar = m_dayItems[i].get();
        // A day without a row does not advance j, and Awake did not count it for the mineral
        // entries either, so the pairing holds.
        if (!data || !bar) continue;
        const int row = static_cast<int>(i);
        const bool mineral = data->type == DailyBonusDef::Mineral && j < m_mineralDatas.size();
        if (mineral) {
            MineralData& entry = m_mineralDatas[j];
            // The text is made from the stored number, and that same number is added to the
            // inventory later, so the amount shown is the amount given. A base of 40 and a day
            // value of 30 go into ParseInteger as 1200.
            entry.mineral = gValue::ParseInteger(m_baseEnemyMineral * data->value);
            entry.strMineral = gValue::Parse(entry.mineral, "");
            // Selects the mineral entry of the current day. Outside a grant, a day equal to the
            // full length of the round selects row 0 as well. On a day of another kind the index
            // keeps its old value, which is then not read.
            if (row == day || (!m_executeRecieveBonus && day == GRDailyBonus::kLoginBonusDayNum && row == 0))
                m_selectMineralDataIndex = static_cast<int>(j);
            if (zuGlyphTextPanel* amount = Text(*bar, 1)) amount->SetLabel(kAmountFormat, {entry.strMineral});
            ++j;
        }
        zuSystem::zuButton2* frame = ButtonOf(*bar, 0);
        zuGlyphTextPanel* amount = Text(*bar, 1);
        if (row < day) {
            if (frame) frame->Disable();
            if (amount) amount->SetColor(s_gray_60616BFF);
            continue;
        }
        if (frame) {
            frame->On();
            // Set again after On, so the frame stays a mere display as in Awake.
            frame->SetInteractable(false);
        }
        if (amount) amount->SetColor(engine::Color::white());
        if (row != day) continue;
        zuIntBarItem* next = m_recieveItem.get();
        if (!next) continue;
        if (zuGlyphTextPanel* title = Text(*next, 0)) title->SetLabel(kDayTitle, {std::to_string(day + 1)});
        if (zuGlyphTextPanel* nextAmount = Text(*next, 1)) {
            // A mineral day shows the amount worked out above, other days the table's text. The
            // index is right here because this row, being the current day, has just selected it.
            const std::string& value =
                mineral ? m_mineralDatas[static_cast<std::size_t>(m_selectMineralDataIndex)].strMineral
                        : data->strValue;
            nextAmount->SetLabel(kAmountFormat, {value});
            // Set in both cases, because the same item is reused from day to day and would
            // otherwise keep the tighter spacing of a mineral amount.
            if (engine::RichTextLabel* label = nextAmount->glyphText())
                label->SetCharacterSpacing(mineral ? -5.0f : 0.0f);
        }
        engine::Image* picture = ImageOf(*next, 0);
        engine::Image* rowPicture = ImageOf(*bar, 0);
        // The picture is borrowed from the day's own row, so no second set of icons is needed.
        if (picture && rowPicture) picture->sprite = rowPicture->sprite;
    }
}

// Moves the day on before anything is granted and keeps the old value in `row`, as the counter may
// go back to 0 here. In a round of, say, 7 days, day 6 becomes 7, RecieveDailyBonus gets 7, the
// remainder is 0, the flags are cleared and the day restarts at 0, while the present granted is
// still that of row 6.
void PresentMenuController::RecievePresent() {
    m_executeRecieveBonus = true;
    const int row = GRDailyBonus::loginBonusDay();
    GRDailyBonus::loginBonusDay(row + 1);
    GRDailyBonus::RecieveDailyBonus(GRDailyBonus::loginBonusDay());
    if (GRDailyBonus::loginBonusDay() % GRDailyBonus::kLoginBonusDayNum == 0) {
        GRDailyBonus::ClearLoginBonusGetFlags();
        GRDailyBonus::loginBonusDay(0);
    }
    // A day without a present of a known kind passes with nothing granted in its place.
    if (!GrantAndShow(row)) OnCompleteRecievePresent(false);
}

// True means that a dialog was opened and will report through `done`. False means there is no
// dialog to report, so the caller must end the grant itself, or the flag would stay set and block
// Update.
bool PresentMenuController::GrantAndShow(int _row) {
    const GDDailyBonus::Data* data = m_gdPresent ? m_gdPresent->GetData(_row) : nullptr;
    if (!data || !KnownType(data->type)) {
        engine::Log::Error("PresentMenuController: day ", _row + 1,
                           data ? " names an unknown present kind" : " has no row in the daily-bonus table",
                           "; nothing is granted");
        return false;
    }
    // The dialog answers later, so the callback holds a reference and does nothing if the menu is
    // gone by then.
    const engine::Ref<PresentMenuController> self(this);
    auto done = [self](bool _result) {
        if (PresentMenuController* menu = self.get()) menu->OnCompleteRecievePresent(_result);
    };
    switch (data->type) {
        case DailyBonusDef::Mineral: {
            // The cast turns a negative index into a very large one, so the single range test
            // below covers both ends.
            const auto index = static_cast<std::size_t>(m_selectMineralDataIndex);
            if (index >= m_mineralDatas.size()) return false;
            const MineralData& entry = m_mineralDatas[index];
            GRInventory::AddMineral(entry.mineral);
            DialogMenuController::ShowPresentMineralDialog(done, PasuType::None, entry.strMineral);
            return true;
        }
        case DailyBonusDef::Battery:
            GRInventory::AddBattery(data->value);
            DialogMenuController::ShowPresentBatteryDialog(done, PasuType::None, data->strValue);
            return true;
        case DailyBonusDef::Module: {
            // Neither category nor rarity comes from the table; the dialog reads the type name and
            // level from the module that was made.
            const GRCaptainModule::Module module =
                GRCaptainModule::AddModule(CaptainModuleCategoryDef::Unknown, CaptainModuleRareDef::Unknown);
            if (!module) {
                engine::Log::Error("PresentMenuController: no module could be made for day ", _row + 1);
                return false;
            }
            DialogMenuController::ShowPresentModuleDialog(module->typeName, module->level, done,
                                                          PasuType::None);
            return true;
        }
        case DailyBonusDef::Perk: {
            // The table's value and text are not used for this kind; the perk drawn here is what
            // the dialog shows.
            const PerkEffectNameDef perk = GRPerk::AddPerkRandom_DailBbonus();
            if (perk == PerkEffectNameDef::Unknown) {
                engine::Log::Error("PresentMenuController: no capsule could be drawn for day ", _row + 1);
                return false;
            }
            DialogMenuController::ShowPresentCapsuleDialog(perk, done, PasuType::None);
            return true;
        }
        case DailyBonusDef::Memory:
            GRInventory::AddMemory(data->value);
            DialogMenuController::ShowPresentMemoryDialog(done, PasuType::None, data->strValue);
            return true;
        case DailyBonusDef::SkillPoint:
            GRInventory::AddSkillPoint(data->value);
            DialogMenuController::ShowPresentSkillPointDialog(done, PasuType::None, data->strValue);
            return true;
        default:
            return false;
    }
}

// The result is ignored: however the dialog ended, the present has been dealt with. The flag is
// cleared before Redraw, which reads it when it selects the mineral entry, and the redraw then
// greys the day just taken or, after a full round, starts the list afresh.
void PresentMenuController::OnCompleteRecievePresent(bool) {
    m_executeRecieveBonus = false;
    UpdateRemainTime();
    Redraw();
}

}  // namespace zuGame
