/*
 * Fills the records list from one table whose entry order is the row order. Awake turns the
 * entries into bars under the content object and leaves the menu inactive; showing it runs the
 * entries' callbacks, which read GRPlaylog, GRCrew or GameUtility and write into the bars. After
 * that, two routes rewrite single rows: event listeners, registered from Awake to OnDestroy, and
 * Update, which polls the critical-hit count and the game clock. Both address rows by the index
 * constants in the header, so those and the table must change together.
 */
#include "ui/guide/RecordMenuController.h"

#include <charconv>
#include <string>

#include "data/SoundDataID.h"
#include "data/gValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGameTime.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuDatabaseManager.h"
#include "rules/GRCrew.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "stage/Enemy.h"
#include "stage/SoundManager.h"
#include "ui/hud/BarSlots.h"

namespace zuGame {
namespace {

using zuSystem::zuIntBarItem;
// One timing for all four subscriptions, passed alike when they are added and when they are
// removed.
constexpr zuSystem::EventTime kImmediate = zuSystem::EventTime::Immediate;
// Text keys. The two percent texts take the already formatted number as their one argument; kNone
// takes none.
constexpr const char* kPercentBonus = "TL_EFFECT_VALUE_004";
constexpr const char* kPercent = "TL_MENU_COMMON_PERCENT";
constexpr const char* kNone = "TL_COMMON_INVALID";

std::string ShortForm(double _value) {
    return gValue::Parse(_value, "F2");
}

// A double's default text: the general form with at most 15 significant digits.
std::string PlainDecimal(double _value) {
    // Large enough for the longest result: sign, 15 digits, point and a five-character exponent,
    // as in -1.23456789012345e-308, make 22 characters.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, _value, std::chars_format::general, 15);
    // to_chars writes no terminator, so the end pointer gives the length. 0.1 + 0.2 comes out as
    // 0.3, since the stray digits lie beyond the 15th.
    return std::string(text, result.ptr);
}

// A value shown as it stands: no text key, no arguments.
void Value(zuIntBarItem& _item, const std::string& _text) {
    BarSlots::SetText(&_item, RecordMenuController::kValueText, _text);
}

// The number is an argument of the text key, so the wording around it comes from the text entry
// and not from here.
void Percent(zuIntBarItem& _item, const char* _key, const std::string& _text) {
    BarSlots::SetText(&_item, RecordMenuController::kValueText, _key, {_text});
}

// A crew member's head icon in place of the value text, or the text "none" without the icon.
void HeadIcon(zuIntBarItem& _item, const std::shared_ptr<engine::Sprite>& _icon) {
    // Either part may be absent from a template, so each is tested before use.
    engine::Image* image = BarSlots::Image(&_item, RecordMenuController::kIconImage);
    zuSystem::zuGlyphTextPanel* text = BarSlots::Text(&_item, RecordMenuController::kValueText);
    if (_icon) {
        if (image) {
            if (!image->enabled()) image->SetEnabled(true);
            BarSlots::SetIcon(image, _icon);
        }
        // Bars are kept between openings, so a text enabled by an earlier call has to be hidden
        // again, just as the other branch hides an old icon.
        if (text) text->SetEnable(false);
        return;
    }
    if (image && image->enabled()) image->SetEnabled(false);
    // A placeholder's caption is a child of the image: it goes with the sprite.
    if (image) BarSlots::SetIcon(image, nullptr);
    if (text) {
        text->SetEnable(true);
        text->SetLabel(kNone);
    }
}

}  // namespace

// An entry's index is its row number, its bar's key and its place in m_barItems. The row constants
// in the header count on it: entry 12 is CriticalHit_CB and kCriticalHitRow is 12. Headers, with a
// null callback and template 0, stand at 0, 15, 20 and 29. Inserting a row shifts those after it,
// and their constants must shift too.
const std::array<RecordMenuController::Data, RecordMenuController::kRowNum>& RecordMenuController::s_datas() {
    using R = RecordMenuController;
    // Built on the first call, then shared. Data has no default constructor, so a table with fewer
    // than kRowNum entries does not compile.
    static const std::array<Data, kRowNum> kDatas = {
        Data("TL_RECORD_MENU_HEADER_INFO_001", nullptr, 0),
        Data("TL_RECORD_MENU_ITEM_001", &R::GameTimeSpan_CB, 1),
        Data("TL_RECORD_MENU_ITEM_002", &R::MaxCaptainLevel_CB, 1),
        Data("TL_RECORD_MENU_ITEM_003", &R::MaxCrewLevel_CB, 1),
        Data("TL_RECORD_MENU_ITEM_004", &R::MaxStageNo_CB, 1),
        Data("TL_RECORD_MENU_ITEM_005", &R::TotalMineral_CB, 1),
        Data("TL_RECORD_MENU_ITEM_006", &R::TotalCircuit_CB, 1),
        Data("TL_RECORD_MENU_ITEM_007", &R::TotalMemory_CB, 1),
        Data("TL_RECORD_MENU_ITEM_008", &R::KillEnemy_CB, 1),
        Data("TL_RECORD_MENU_ITEM_009", &R::KillBoss_CB, 1),
        Data("TL_RECORD_MENU_ITEM_010", &R::BrokenMeteorite_CB, 1),
        Data("TL_ACHIVEMENT_MENU_ITEM_005", &R::CrewCombo_CB, 1),
        Data("TL_RECORD_MENU_ITEM_012", &R::CriticalHit_CB, 1),
        Data("TL_RECORD_MENU_ITEM_013", &R::Warp_CB, 1),
        Data("TL_RECORD_MENU_ITEM_014", &R::ShopRank_CB, 1),
        Data("TL_RECORD_MENU_HEADER_INFO_002", nullptr, 0),
        Data("TL_DPS", &R::CaptainDPSRate_CB, 1),
        Data("TL_RECORD_MENU_ITEM_016", &R::CaptainAttackSpeedRate_CB, 1),
        Data("TL_EFFECT_INFO_001", &R::CaptainCriticalDamage_CB, 1),
        Data("TL_EFFECT_INFO_002", &R::CaptainCriticalChance_CB, 1),
        Data("TL_RECORD_MENU_HEADER_INFO_003", nullptr, 0),
        Data("TL_RECORD_MENU_ITEM_020", &R::CrewNameByMaxLevel_CB, 2),
        Data("TL_RECORD_MENU_ITEM_021", &R::CrewNameByMaxMemoryLevel_CB, 2),
        Data("TL_RECORD_MENU_ITEM_022", &R::CrewMeleeDPSRate_CB, 3),
        Data("TL_RECORD_MENU_ITEM_023", &R::CrewRangedDPSRate_CB, 4),
        Data("TL_RECORD_MENU_ITEM_024", &R::CrewSpecialDPSRate_CB, 5),
        Data("TL_RECORD_MENU_ITEM_025", &R::CrewComboMeleeDPSRate_CB, 3),
        Data("TL_RECORD_MENU_ITEM_026", &R::CrewComboRangedDPSRate_CB, 4),
        Data("TL_RECORD_MENU_ITEM_027", &R::CrewComboSpecialDPSRate_CB, 5),
        Data("TL_RECORD_MENU_HEADER_INFO_004", nullptr, 0),
        Data("TL_RECORD_MENU_ITEM_030", &R::GetCircuitRate_CB, 1),
        Data("TL_RECORD_MENU_ITEM_019", &R::CaptainSplashDamage_CB, 1),
        Data("TL_RECORD_MENU_ITEM_028", &R::BossMeneralRate_CB, 1),
        Data("TL_RECORD_MENU_ITEM_029", &R::EnemyMineralRate_CB, 1),
        Data("TL_RECORD_MENU_ITEM_032", &R::MeteoriteMineralRate_CB, 1),
        Data("TL_RECORD_MENU_ITEM_033", &R::MeteoriteChance_CB, 1),
    };
    return kDatas;
}

// ---- static operations ----

void RecordMenuController::Show() {
    // The returned object is not needed: Awake of the new menu sets m_instance, which the next
    // line reads.
    if (!m_instance) zuSystem::zuMenuDatabaseManager::InstanceMenu(kTemplateName);
    if (RecordMenuController* menu = m_instance.get())
        menu->_Show();
    else
        engine::Log::Error("RecordMenuController: no \"", kTemplateName, "\" menu");
}

// The shown test also keeps the close sound from playing for a hidden screen, since _Hide plays it
// unconditionally.
void RecordMenuController::Hide() {
    if (RecordMenuController* menu = m_instance.get(); menu && menu->isShow()) menu->_Hide();
}

// With no menu made yet the answer is false, and none is created.
bool RecordMenuController::IsShow() {
    const RecordMenuController* menu = m_instance.get();
    return menu && menu->isShow();
}

// ---- life cycle ----

void RecordMenuController::Awake() {
    // The first menu keeps the static reference; a later one does not replace it while it is set.
    if (!m_instance) m_instance = this;
    engine::GameObject* content = m_content.get();
    if (!content) {
        engine::Log::Error("RecordMenuController: no content; the list is empty");
    } else {
        // Sized in full before the loop, so a row that fails below leaves an empty reference in
        // its own place. If bars were appended instead, a failed row 3 would move row 4 to index 3
        // and live values would land in the wrong bar.
        m_barItems.assign(kRowNum, {});
        for (int i = 0; i < kRowNum; ++i) {
            const Data& data = s_datas()[static_cast<std::size_t>(i)];
            // A negative index becomes a huge unsigned one, so the upper bound test below rejects
            // it as well.
            const std::size_t prefab = static_cast<std::size_t>(data.prefabIndex);
            if (prefab >= m_prefabItem.size() || !m_prefabItem[prefab]) {
                engine::Log::Error("RecordMenuController: no row template ", data.prefabIndex, " for row ",
                                   i);
                continue;
            }
            engine::GameObject* go = engine::Instantiate(*m_prefabItem[prefab], content->transform(), false);
            auto* bar = go->GetComponent<zuIntBarItem>();
            // Without a bar no later write could reach the object, so it is destroyed instead of
            // staying in the list as a dead row.
            if (!bar) {
                engine::Log::Error("RecordMenuController: row template ", data.prefabIndex, " has no bar");
                engine::Destroy(go);
                continue;
            }
            bar->SetKey(i);
            go->SetName(std::to_string(i));
            // Labels are set once, here; values come later from the callbacks and the live
            // updates.
            BarSlots::SetText(bar, kLabelText, data.textLabel);
            m_barItems[static_cast<std::size_t>(i)] = bar;
        }
        m_rtfContent = content->GetComponent<engine::RectTransform>();
    }
    // Done even when no content was found: the handlers then end in Row, which returns null for
    // the empty list.
    Listen(true);
    gameObject()->SetActive(false);
}

void RecordMenuController::OnDestroy() {
    // The callbacks are bound to this object, so they must be unregistered before it goes.
    Listen(false);
    zuMenuControllerBase::OnDestroy();
}

// Adds or removes the same four callbacks. Using one function for both directions keeps the two
// sets equal. The listeners stay registered while the screen is hidden, and the handlers do not
// test for that.
void RecordMenuController::Listen(bool _on) {
    GameEvents::enemyDeadEvent.SetListener(
        GameEvents::EnemyDeadEvent::Callback::Of<&RecordMenuController::OnEnemyDead>(this), kImmediate, _on);
    GameEvents::bossDeadEvent.SetListener(
        GameEvents::BossDeadEvent::Callback::Of<&RecordMenuController::OnBossDead>(this), kImmediate, _on);
    GameEvents::stageChangedEvent.SetListener(
        GameEvents::StageChangedEvent::Callback::Of<&RecordMenuController::OnStageChanged>(this), kImmediate,
        _on);
    GameEvents::mineralChangedEvent.SetListener(
        GameEvents::MineralChangedEvent::Callback::Of<&RecordMenuController::OnMineralChanged>(this),
        kImmediate, _on);
}

void RecordMenuController::OnCloseButton() {
    _Hide();
}

// The list is scrolled back to its start and the values are written before the base class shows
// the menu, so it does not open on old figures.
void RecordMenuController::_Show() {
    SoundManager::Play(SoundDataID::OpenDialogMenuSE);
    if (engine::RectTransform* content = m_rtfContent.get()) content->SetAnchoredPosition({0, 0});
    UpdateAllItems();
    // Both caches are the baseline for Update: they match the values just written, so the next
    // rewrite comes with the next change.
    m_cacheGameTime = zuSystem::zuGameTime::GameTime();
    m_cacheCriticalHitNum = GRPlaylog::criticalHitNum();
    zuMenuControllerBase::_Show();
}

void RecordMenuController::_Hide() {
    SoundManager::Play(SoundDataID::CloseDialogMenuSE);
    zuMenuControllerBase::_Hide();
}

void RecordMenuController::Update() {
    zuMenuControllerBase::Update();
    // The caches are left alone while the menu is inactive; _Show sets them afresh.
    if (!gameObject()->activeSelf()) return;
    // Critical hits have no listener here, so the count is polled; comparing first avoids
    // rebuilding the text on each update.
    if (GRPlaylog::criticalHitNum() != m_cacheCriticalHitNum) {
        m_cacheCriticalHitNum = GRPlaylog::criticalHitNum();
        WriteValue(kCriticalHitRow, ShortForm(m_cacheCriticalHitNum));
    }
    // Seconds are ignored: going from 10:05:10 to 10:05:50 writes nothing, from 10:05:50 to
    // 10:06:00 does. The hour test catches a jump from 10:05 to 11:05, where the minutes are
    // equal.
    const engine::DateTime now = zuSystem::zuGameTime::GameTime();
    if (now.Minute() == m_cacheGameTime.Minute() && now.Hour() == m_cacheGameTime.Hour() &&
        now.Day() == m_cacheGameTime.Day())
        return;
    m_cacheGameTime = now;
    WriteValue(kPlayTimeRow, GRPlaylog::GetElaspedGamePlayTimeText());
}

void RecordMenuController::UpdateAllItems() {
    for (int i = 0; i < kRowNum; ++i) UpdateItem(i);
}

void RecordMenuController::UpdateItem(int _index) {
    if (_index < 0 || _index >= kRowNum) return;
    const SetText cb = s_datas()[static_cast<std::size_t>(_index)].cb;
    // A header has no callback, and a row that failed in Awake has no bar; either way nothing is
    // written. Index 15, a header, passes the range test and stops here.
    if (zuIntBarItem* row = Row(_index); row && cb) cb(*row);
}

// Tests the size of m_barItems rather than kRowNum, because the list is empty when Awake found no
// content.
zuIntBarItem* RecordMenuController::Row(int _index) const {
    if (_index < 0 || static_cast<std::size_t>(_index) >= m_barItems.size()) return nullptr;
    return m_barItems[static_cast<std::size_t>(_index)].get();
}

// Bypasses the row's callback, so the caller must format the text the same way that callback does.
void RecordMenuController::WriteValue(int _index, const std::string& _value) const {
    if (zuIntBarItem* row = Row(_index)) Value(*row, _value);
}

// ---- live rows: the stage loop counts the deaths before these listeners run ----

void RecordMenuController::OnEnemyDead(engine::Ref<Enemy> _enemy) {
    const Enemy* enemy = _enemy.get();
    // A null enemy takes the ordinary enemy row. The row gets the play log's total rather than one
    // more than it shows, so a repeated event cannot make it drift.
    if (enemy && enemy->mineorite())
        WriteValue(kMineoriteRow, ShortForm(GRPlaylog::mineoriteDeadNum()));
    else
        WriteValue(kEnemyRow, ShortForm(GRPlaylog::enemyDeadNum()));
}

void RecordMenuController::OnBossDead(engine::Ref<Enemy>) {
    WriteValue(kBossRow, ShortForm(GRPlaylog::bossDeadNum()));
}

void RecordMenuController::OnStageChanged() {
    WriteValue(kMaxStageRow, std::to_string(GRPlaylog::maxStageNo()));
}

// The amount carried by the event is ignored; the row shows the play log's collected total.
void RecordMenuController::OnMineralChanged(double) {
    WriteValue(kMineralRow, ShortForm(GRPlaylog::collectMineralNum()));
}

// ---- the value callbacks ----

void RecordMenuController::GameTimeSpan_CB(zuIntBarItem& _item) {
    Value(_item, GRPlaylog::GetElaspedGamePlayTimeText());
}
// Levels, stage and shop rank go through std::to_string, not ShortForm.
void RecordMenuController::MaxCaptainLevel_CB(zuIntBarItem& _item) {
    Value(_item, std::to_string(GRPlaylog::maxCaptainLevel()));
}
void RecordMenuController::MaxCrewLevel_CB(zuIntBarItem& _item) {
    Value(_item, std::to_string(GRPlaylog::maxCrewLevel()));
}
void RecordMenuController::MaxStageNo_CB(zuIntBarItem& _item) {
    Value(_item, std::to_string(GRPlaylog::maxStageNo()));
}
void RecordMenuController::TotalMineral_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::collectMineralNum()));
}
// No listener covers circuits, so this row changes only when UpdateItem runs for it, as on show.
// The memory, crew combo, warp, shop rank and level rows behave alike.
void RecordMenuController::TotalCircuit_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::collectCircuitNum()));
}
void RecordMenuController::TotalMemory_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::collectMermoryNum()));
}
// OnEnemyDead writes this row with the same expression; change both together. The same holds for
// the boss, meteorite and mineral rows and their handlers.
void RecordMenuController::KillEnemy_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::enemyDeadNum()));
}
void RecordMenuController::KillBoss_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::bossDeadNum()));
}
void RecordMenuController::BrokenMeteorite_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::mineoriteDeadNum()));
}
void RecordMenuController::CrewCombo_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::crewComboNum()));
}
// Must keep the same format as the write in Update.
void RecordMenuController::CriticalHit_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::criticalHitNum()));
}
void RecordMenuController::Warp_CB(zuIntBarItem& _item) {
    Value(_item, ShortForm(GRPlaylog::useWarpNum()));
}
void RecordMenuController::ShopRank_CB(zuIntBarItem& _item) {
    Value(_item, std::to_string(GRPlaylog::shopRank()));
}

// The bonus rows read GameUtility at call time and have no live update, so a change while the
// screen is open appears at the next refresh.
void RecordMenuController::CaptainDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CaptainAtk()));
}
// PlainDecimal keeps the fraction as it stands, up to 15 significant digits: 12.5 is shown as
// 12.5.
void RecordMenuController::CaptainAttackSpeedRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, PlainDecimal(GameUtility::CaptainAtkSpeed()));
}
void RecordMenuController::CaptainCriticalDamage_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CaptainCriticalAtk()));
}
// A chance takes the kPercent text, where the captain's other three rows take kPercentBonus.
void RecordMenuController::CaptainCriticalChance_CB(zuIntBarItem& _item) {
    Percent(_item, kPercent, PlainDecimal(GameUtility::CaptainCriticalChance()));
}

void RecordMenuController::CrewNameByMaxLevel_CB(zuIntBarItem& _item) {
    HeadIcon(_item, GRCrew::GetMaxCrewLevelHeadIcon());
}
// The source returns a sprite despite its name, so this row also shows an icon, or the "none" text
// without one.
void RecordMenuController::CrewNameByMaxMemoryLevel_CB(zuIntBarItem& _item) {
    HeadIcon(_item, GRCrew::GetCrewNameByMaxMemoryLevel());
}
// The six crew rate rows differ here only in their source. Their looks come from template indices
// 3 to 5 in the table, and those templates must also keep the value in text slot 1.
void RecordMenuController::CrewMeleeDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewMeleeAtk()));
}
void RecordMenuController::CrewRangedDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewRangedAtk()));
}
void RecordMenuController::CrewSpecialDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewSpecialAtk()));
}
void RecordMenuController::CrewComboMeleeDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewComboMeleeAtk()));
}
void RecordMenuController::CrewComboRangedDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewComboRangedAtk()));
}
void RecordMenuController::CrewComboSpecialDPSRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::CrewComboSpeciaAtk()));
}

void RecordMenuController::GetCircuitRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::WarpCircuit()));
}
void RecordMenuController::CaptainSplashDamage_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::SplashDamage()));
}
void RecordMenuController::BossMeneralRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::BossMineral()));
}
void RecordMenuController::EnemyMineralRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::EnemyMineral()));
}
void RecordMenuController::MeteoriteMineralRate_CB(zuIntBarItem& _item) {
    Percent(_item, kPercentBonus, ShortForm(GameUtility::MineoriteMineral()));
}
// Uses kPercent like the critical chance, unlike the rest of this group, and formats with
// std::to_string.
void RecordMenuController::MeteoriteChance_CB(zuIntBarItem& _item) {
    Percent(_item, kPercent, std::to_string(GameUtility::MineoriteChance()));
}

}  // namespace zuGame
