/*
 * Sells and uses perks through one bar per perk, built in Start at the list position one below the
 * perk's value. UpdatePerkButton decides from stock, running effect and batteries whether a bar
 * offers a purchase, offers a use or shows a running effect; panel events, a use and the end of a
 * use lead back to it. The button sprites are kept apart from that, in SetLook, and so is the
 * remaining time, which UpdatePerkEffectTime copies from the rules when their text version moves.
 * A purchase changes the rules and leaves the redraw to the battery event.
 */
#include "ui/hud/UITabMainPerk.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "data/SoundDataID.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/zuButton2.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/hud/UITabMain.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

namespace zuGame {
namespace {

using zuSystem::zuButton2;
using zuSystem::zuGlyphTextPanel;

// Gives null for a slot the bar's template lacks. A negative slot turns into a huge unsigned
// number and fails the same test, so the helpers below need no check of their own.
zuGlyphTextPanel* Text(PerkBarItem& _bar, int _slot) {
    const auto slot = static_cast<std::size_t>(_slot);
    return slot < _bar.texts().size() ? _bar.texts()[slot].get() : nullptr;
}

void SetText(PerkBarItem& _bar, int _slot, const std::string& _label,
             const std::vector<std::string>& _args = {}) {
    if (zuGlyphTextPanel* text = Text(_bar, _slot)) text->SetLabel(_label, _args);
}

// Switches the text component alone and leaves its object active, unlike ShowRemain, which
// deactivates the whole object.
void ShowText(PerkBarItem& _bar, int _slot, bool _show) {
    if (zuGlyphTextPanel* text = Text(_bar, _slot)) text->SetEnable(_show);
}

// The stock's caption leaves its row when hidden, so a price alone stands in the middle.
void ShowRemain(PerkBarItem& _bar, bool _show) {
    if (zuGlyphTextPanel* text = Text(_bar, UITabMainPerk::TEXT_REMAIN))
        zuSystem::zuGameObjectHelper::SafeSetActive(text->gameObject(), _show);
}

// A buy the batteries do not cover greys its caption and price with its disabled button, as every
// refused offer does; the plain look is the bar template's.
void PaintRefused(PerkBarItem& _bar, bool _refused) {
    // Both colours are written in either case, so a bar that becomes affordable gets its plain
    // look back.
    const kit::Theme& theme = kit::Theme::Default();
    if (zuGlyphTextPanel* text = Text(_bar, UITabMainPerk::TEXT_ACTION))
        text->SetColor(_refused ? theme.refusedCaption : theme.caption.color);
    if (zuGlyphTextPanel* text = Text(_bar, UITabMainPerk::TEXT_AMOUNT))
        text->SetColor(_refused ? theme.refusedCaption : theme.price.color);
}

// The first button of a bar is the one that buys and uses.
zuButton2* Action(PerkBarItem& _bar) {
    return _bar.buttons().empty() ? nullptr : _bar.buttons()[0].get();
}

// The row of a bar, checked against the bar's perk, so a table out of step shows nothing wrong.
const GDPerk::Data* PerkRow(PerkEffectNameDef _name) {
    const GDPerk* table = GamedataManager::GDPerk();
    // Names count from 1 and rows from 0, so name 1 reads row 0.
    const GDPerk::Data* row = table ? table->GetData(static_cast<int>(_name) - 1) : nullptr;
    return row && row->name == _name ? row : nullptr;
}

// Turns a name into a list position, or -1 when it has none: 1 gives 0, while 0 gives -1.
int BarIndex(PerkEffectNameDef _name) {
    const int index = static_cast<int>(_name) - 1;
    return index >= 0 && index < GRPerk::kPerkNum ? index : -1;
}

// Looks at the direct parent only. A template that puts another object between the bar and its
// button would make taps do nothing.
PerkBarItem* RowOfButton(engine::GameObject* _button) {
    engine::Transform* parent = _button ? _button->transform()->parent() : nullptr;
    return parent ? parent->gameObject()->GetComponent<PerkBarItem>() : nullptr;
}

SoundDataID UseSound(PerkEffectDef _type) {
    switch (_type) {
        case PerkEffectDef::MineralDrop:
            return SoundDataID::CaptainCommandEffect003SE;
        case PerkEffectDef::HalfEnemyNum:
            return SoundDataID::CaptainCommandEffect004SE;
        default:
            return SoundDataID::CaptainCommandEffect002SE;
    }
}

// Padded to three digits, so index 7 becomes Perk_007; snprintf keeps the result within the
// buffer.
std::string BarName(int _index) {
    char name[16];
    std::snprintf(name, sizeof name, "Perk_%03d", _index);
    return name;
}

}  // namespace

// The scroll rect's enabled state stands for the page being visible; without a scroll rect the
// page counts as hidden.
bool UITabMainPerk::PageShown() const {
    const zuSystem::zuScrollRect* scroll = m_scrollRectObject.get();
    return scroll && scroll->enabled();
}

// Null for a name outside the perks and also before Start has built the bars, so calls from the
// rules must expect it.
PerkBarItem* UITabMainPerk::bar(PerkEffectNameDef _nameType) const {
    const int index = BarIndex(_nameType);
    return index >= 0 && static_cast<std::size_t>(index) < m_barPerkList.size()
               ? m_barPerkList[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void UITabMainPerk::Awake() {
    zuTabParts::Awake();
    // Null if the base's scroll rect is of another type; each use tests for that.
    m_scrollRectObject = dynamic_cast<zuSystem::zuScrollRect*>(m_scrollRect.get());
}

// The bars are built in index order because bar() finds them by position.
void UITabMainPerk::Start() {
    GRPerk::uiTabMainPerk(engine::Ref<engine::Component>(this));
    for (int i = 0; i < GRPerk::kPerkNum; ++i) InstanciatePerkBar(i);
    AllUpdatePerkBar();
}

void UITabMainPerk::InstanciatePerkBar(int _index) {
    engine::GameObject* content = m_content.get();
    if (!prefabCapsuleBarItem || !content) return;
    engine::GameObject* go = engine::Instantiate(*prefabCapsuleBarItem, content->transform(), false);
    go->SetName(BarName(_index));
    auto* item = go->GetComponent<PerkBarItem>();
    // Added even when the component is missing: a skipped entry would shift every later bar away
    // from its name.
    m_barPerkList.emplace_back(item);
    // A new bar shows no text yet.
    m_walkedTimeTextVersion = 0;
    if (!item) return;
    const auto name = static_cast<PerkEffectNameDef>(_index + 1);
    // The key is what later updates and taps use to look the row up, so it is set before anything
    // can return early.
    item->SetKey(name);
    const GDPerk::Data* row = PerkRow(name);
    if (!row) {
        // Nothing to show or sell without the row; the other bars go on.
        engine::Log::Error("capsule page: perk ", _index + 1,
                           " has no row in the perk table; its bar is hidden");
        go->SetActive(false);
        return;
    }
    item->effectDef(row->type);
    if (zuButton2* action = Action(*item)) {
        // Named after the bar, so taps and scripts find each bar's button.
        action->gameObject()->SetName("Use_" + go->name());
        action->AddClickButtonEvent([this](engine::GameObject* b) { OnPerkButton(b); });
        if (zuSystem::zuScrollRect* scroll = m_scrollRectObject.get()) scroll->AddButton(action);
        // Held stock gets both sprites. A perk running on its last unit has no stock, and its
        // button is disabled while it runs, so the disabled sprite is enough.
        if (GRPerk::GetPerkRemain(name) > 0) {
            action->SetSpriteON(m_spriteOnHave);
            action->SetSpriteDISABLE(m_spriteDisableHave);
        } else if (GRPerk::IsUsingPerk(name, row->type)) {
            action->SetSpriteDISABLE(m_spriteDisableHave);
        }
    }
    if (!item->images().empty()) BarSlots::SetIcon(item->images()[0].get(), kit::Icons::Get(row->icon));
}

// Changes the two sprites only; which of them is visible is decided by the On, Off and Disable
// calls in UpdatePerkButton.
void UITabMainPerk::SetLook(PerkBarItem& _bar, bool _have, bool _force) {
    zuButton2* action = Action(_bar);
    if (!action) return;
    action->SetSpriteDISABLE(_have ? m_spriteDisableHave : m_spriteDisableDefault, _force);
    action->SetSpriteON(_have ? m_spriteOnHave : m_spriteOnDefault, _force);
}

// ---- Bars ----

void UITabMainPerk::AllUpdatePerkBar() {
    for (const auto& ref : m_barPerkList)
        if (PerkBarItem* item = ref.get()) {
            UpdatePerkBar(*item);
            UpdatePerkButton(*item);
        }
}

// These texts depend on the table alone, so they are written once from Start, while the button
// part is redrawn often.
void UITabMainPerk::UpdatePerkBar(PerkBarItem& _bar) {
    const GDPerk::Data* row = PerkRow(_bar.key());
    if (!row) return;
    SetText(_bar, TEXT_NAME, row->textLabel);
    SetText(_bar, TEXT_EFFECT, row->effectLabel,
            {std::to_string(row->effectMinute), std::to_string(row->effectValue)});
}

// The purchase offer comes first and returns, then the running state, and last the use offer.
// Every branch sets the visibility of the same texts, since the bar may come from any other state.
void UITabMainPerk::UpdatePerkButton(PerkBarItem& _bar) {
    const PerkEffectNameDef name = _bar.key();
    const GDPerk::Data* row = PerkRow(name);
    if (!row) return;
    const int stock = GRPerk::GetPerkRemain(name);
    const int n = m_levelupNum;
    zuButton2* action = Action(_bar);
    // Asked by effect type, so a stocked bar also shows as running while another perk of the same
    // effect is active. The test below asks about this very perk, so a bar without stock still
    // offers a purchase then.
    const bool running = GRPerk::IsUsingPerkEffectType(row->type);
    if (stock <= 0 && !GRPerk::IsUsingPerk(name, row->type)) {
        const double price = static_cast<double>(n) * row->batteryCost;
        // Multiplied in 64 bits: 1000 units at 3,000,000 come to 3,000,000,000, more than a 32-bit
        // int holds.
        SetText(_bar, TEXT_AMOUNT,
                n == 1 ? row->strBatteryCost : std::to_string(n * std::int64_t{row->batteryCost}));
        ShowRemain(_bar, false);
        ShowText(_bar, TEXT_ACTION, true);
        SetText(_bar, TEXT_ACTION, "TL_MENU_COMMON_PURCHASE");
        ShowText(_bar, TEXT_RUNNING, false);
        ShowText(_bar, TEXT_TIME, false);
        // A price equal to the batteries is accepted, matching the test in OnPerkButton; the two
        // must stay alike or an enabled button could refuse.
        const bool refused = price > GRInventory::battery();
        // Off is the look of an affordable purchase; On is kept for a use from stock.
        if (action) refused ? action->Disable() : action->Off();
        PaintRefused(_bar, refused);
        return;
    }
    // Clears the grey that an earlier refused purchase may have left on the same texts.
    PaintRefused(_bar, false);
    SetText(_bar, TEXT_AMOUNT, std::to_string(stock));
    ShowRemain(_bar, true);
    SetText(_bar, TEXT_REMAIN, "TL_TAB_PERK_REMAIN_NUM");
    // The time is written only while the effect runs; outside it the last time is not shown.
    ShowText(_bar, TEXT_TIME, running);
    if (running) {
        ShowText(_bar, TEXT_ACTION, false);
        ShowText(_bar, TEXT_RUNNING, true);
        if (action) action->Disable();
        return;
    }
    ShowText(_bar, TEXT_ACTION, true);
    SetText(_bar, TEXT_ACTION, "TL_MENU_COMMON_USE");
    ShowText(_bar, TEXT_RUNNING, false);
    if (action) {
        // At full energy a recovery would restore nothing, so the button is disabled and the unit
        // is kept.
        if (row->type == PerkEffectDef::RecoveryEnergy && GRCaptain::IsFullEnergy())
            action->Disable();
        else
            action->On();
    }
}

void UITabMainPerk::AllUpdatePerkButton() {
    for (const auto& ref : m_barPerkList)
        if (PerkBarItem* item = ref.get()) UpdatePerkButton(*item);
}

void UITabMainPerk::UpdatePerkEffectTime() {
    // Every frame: a label is written only when the rules' text differs from what it shows, and the
    // bars are walked only when a text of the rules changed since the last walk.
    const std::uint64_t version = GRPerk::remainTimeTextVersion();
    if (version == m_walkedTimeTextVersion) return;
    m_walkedTimeTextVersion = version;
    for (const auto& ref : m_barPerkList) {
        PerkBarItem* item = ref.get();
        if (!item) continue;
        const std::string* time = GRPerk::GetRemainEffectTimeText(item->effectDef());
        // An effect without a time text is skipped. Its label may keep an old time, but
        // UpdatePerkButton hides that label while the effect is not running.
        if (!time) continue;
        zuGlyphTextPanel* text = Text(*item, TEXT_TIME);
        if (text && text->label() != *time) text->SetLabel(*time);
    }
}

// ---- Calls from the rules ----

void UITabMainPerk::AddDailyBonusPerk(PerkEffectNameDef _nameType) {
    // Only the sprites change here; the amount and caption follow at the next redraw, at the
    // latest when the page is shown.
    if (PerkBarItem* item = bar(_nameType)) SetLook(*item, true, false);
}

void UITabMainPerk::EndPerkUse(PerkEffectNameDef _nameType, PerkEffectDef _effectDef) {
    if (PerkBarItem* item = bar(_nameType)) SetLook(*item, false, false);
    // Every bar of the same effect showed it as running, so all of them are redrawn and not just
    // the one that was used.
    for (const auto& ref : m_barPerkList)
        if (PerkBarItem* item = ref.get(); item && item->effectDef() == _effectDef) UpdatePerkButton(*item);
}

// ---- Taps ----

void UITabMainPerk::OnPerkButton(engine::GameObject* _button) {
    PerkBarItem* tapped = RowOfButton(_button);
    if (!tapped) return;
    const PerkEffectNameDef name = tapped->key();
    const GDPerk::Data* row = PerkRow(name);
    if (!row) return;
    SetLook(*tapped, true, true);
    if (GRPerk::GetPerkRemain(name) > 0) {
        SoundManager::Play(UseSound(row->type));
        GRPerk::UsePerk(name);
        // The counter stops at the largest int instead of overflowing.
        if (GRPlaylog::usePerkNum() < std::numeric_limits<int>::max())
            GRPlaylog::usePerkNum(GRPlaylog::usePerkNum() + 1);
        // The time is written before the buttons are redrawn, because that redraw makes the time
        // label visible and would otherwise show an old text.
        UpdatePerkEffectTime();
        AllUpdatePerkButton();
        return;
    }
    SoundManager::Play(SoundDataID::ItemBoughtSE);
    const double price = static_cast<double>(row->batteryCost) * m_levelupNum;
    // The battery event that follows redraws the bars.
    if (GRInventory::battery() >= price) {
        // The stock is raised before the batteries are taken: the battery event redraws the bars
        // and must already find the new units. With 3 units at 20 each, 60 batteries are enough.
        GRPerk::AddPerk(name, m_levelupNum);
        GRInventory::SubBattery(price);
    }
}

// ---- Events ----

void UITabMainPerk::OnBatteryChanged(double) {
    // A hidden page skips the redraw; OnShowing catches up.
    if (PageShown()) AllUpdatePerkButton();
}

void UITabMainPerk::OnEvent(int _eventID) {
    switch (_eventID) {
        case UITabMain::ON_CHANGED_BATTERY:
            OnBatteryChanged(GRInventory::battery());
            break;
        case UITabMain::ON_CHANGED_LEVEL_NUMS:
            // The multiplier changes both the price shown and whether the batteries cover it, so
            // all buttons are redrawn.
            m_levelupNum = UITabMain::GetLevelNums(UITabMain::TAB_CAPSULE);
            AllUpdatePerkButton();
            break;
        default:
            break;
    }
}

// Brings the time texts up to date first, then the buttons that decide whether those texts are
// visible.
void UITabMainPerk::OnShowing() {
    zuTabParts::OnShowing();
    UpdatePerkEffectTime();
    AllUpdatePerkButton();
}

}  // namespace zuGame
