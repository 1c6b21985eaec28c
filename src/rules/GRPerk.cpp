/*
 * Spends perks from stock and runs their timed effects, one per effect kind. A slot's state is
 * split over two arrays with the same index: the saved record (end time, perk name, kind) and the
 * running countdown with its text. LoadData fills the records and clears the countdowns, so
 * PostLoadData must follow it. UsePerk and UseTrialPerk both start through StartEffect, while
 * Update and EndUsePerk stop the countdown and then finish through EndSlot.
 */
#include "rules/GRPerk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "framework/zuGameTime.h"
#include "rules/GRCaptain.h"
#include "rules/SavedValue.h"
#include "rules/save/SDPerk.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/HudServices.h"

namespace zuGame {
namespace {

// Value 1 maps to slot 0 and 19 to slot 18; 0 and 20 both give -1, which callers must test before
// indexing.
int PerkSlot(PerkEffectNameDef _type) {
    const int slot = static_cast<int>(_type) - 1;
    return slot >= 0 && slot < GRPerk::kPerkNum ? slot : -1;
}

int EffectSlot(PerkEffectDef _type) {
    const int slot = static_cast<int>(_type) - 1;
    return slot >= 0 && slot < GRPerk::kPerkEffectNum ? slot : -1;
}

const GDPerk::Data* PerkRow(PerkEffectNameDef _type) {
    const GDPerk* table = GamedataManager::GDPerk();
    return table != nullptr ? table->GetData(_type) : nullptr;
}

// An empty result means the kind has no indicator to show or hide, as for the energy refill, which
// never occupies a slot.
std::optional<CharacterServices::BuffType> BuffOf(PerkEffectDef _type) {
    using Buff = CharacterServices::BuffType;
    switch (_type) {
        case PerkEffectDef::DoubleDamage:
            return Buff::CAPTAIN_ATK;
        case PerkEffectDef::AttackSpeed:
            return Buff::CAPTAIN_ATKSPEED;
        case PerkEffectDef::MineralDrop:
            return Buff::MINERAL_UP;
        case PerkEffectDef::RegenEnergy:
            return Buff::REGEN_ENERGY;
        case PerkEffectDef::CaptainCommandCoolDown:
            return Buff::SHIP_COOLDOWN;
        case PerkEffectDef::HalfEnemyNum:
            return Buff::ENEMY_NUM;
        default:
            return std::nullopt;
    }
}

// Whole seconds of a countdown, clamped first so a far end time cannot overflow the cast.
int WholeSeconds(double _seconds) {
    // The fraction is dropped, so 59.9 gives 59, and a negative time gives 0.
    return static_cast<int>(std::clamp(std::trunc(_seconds), 0.0, double{std::numeric_limits<int>::max()}));
}

// Overwrites two existing characters, so the text must already be long enough. The value must lie
// in 0 to 99, as a larger one would not yield a digit for the tens.
void WriteTwoDigits(std::string& _text, std::size_t _at, int _value) {
    _text[_at] = static_cast<char>('0' + _value / 10);
    _text[_at + 1] = static_cast<char>('0' + _value % 10);
}

// The array length is deduced from the list, so a pool whose count differs from its declaration
// does not compile.
template <std::size_t N>
std::array<PerkEffectNameDef, N> PerkList(const int (&_values)[N]) {
    std::array<PerkEffectNameDef, N> perks{};
    for (std::size_t i = 0; i < N; ++i) perks[i] = static_cast<PerkEffectNameDef>(_values[i]);
    return perks;
}

}  // namespace

const std::array<PerkEffectNameDef, 13> GRPerk::dailyBonusRandomPerks =
    PerkList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
const std::array<PerkEffectNameDef, 13> GRPerk::containerRandomPerks =
    PerkList({1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
const std::array<PerkEffectNameDef, GRPerk::kRewardPerkNum> GRPerk::rewardRandomPerks =
    PerkList({2, 3, 4, 5, 6});

// Only the initialisation matters: it registers the reset, and the value itself is not read.
const bool GRPerk::s_resetRegistered = engine::RegisterStaticReset(&GRPerk::ResetStatics);

void GRPerk::ResetStatics() {
    // Loading without a record takes the new-game path, so every slot holds a valid object after a
    // reset as well.
    LoadData(nullptr);
    m_uiTabMainPerk = nullptr;
    workTriaPerks = {};
}

void GRPerk::LoadData(const SDPerk* _saveData) {
    // Emptied first so that a slot the record does not fill is null and gets a fresh object below,
    // instead of keeping one from the previous game. AddPerk, Update and StartEffect rely on this
    // and dereference slots without a null test.
    m_perkDatas = {};
    m_perkEffectDatas = {};
    // The countdowns belong to the slots just replaced; PostLoadData rebuilds them.
    m_perkEffectTimeDatas = {};
    ++s_remainTimeTextVersion;
    if (_saveData != nullptr) {
        _saveData->GetPerkData(m_perkDatas);
        _saveData->GetPerkEffectTimeData(m_perkEffectDatas);
    }
    // A record without its arrays leaves slots empty; they start as a new game's.
    for (std::size_t i = 0; i < m_perkDatas.size(); ++i) {
        auto& data = m_perkDatas[i];
        if (!data) data = std::make_shared<PerkDataAccessor>();
        data->remain = ClampSaved(data->remain, 0, std::numeric_limits<int>::max(), "SDPerk", "m_perkDatas",
                                  static_cast<int>(i), "m_remain");
    }
    for (auto& effect : m_perkEffectDatas) {
        if (!effect) effect = std::make_shared<PerkEffectAccessor>();
    }
}

void GRPerk::PostLoadData() {
    const engine::DateTime now = zuSystem::zuGameTime::GameTime();
    for (std::size_t i = 0; i < m_perkEffectTimeDatas.size(); ++i) {
        PerkEffectTime& time = m_perkEffectTimeDatas[i];
        time = PerkEffectTime();
        ++s_remainTimeTextVersion;
        time.strRemainTime.reserve(6);
        const PerkEffectAccessor& effect = *m_perkEffectDatas[i];
        if (effect.nameType != PerkEffectNameDef::Unknown) {
            time.enable = true;
            // An end 90.7 s ahead gives 90.7 left, 90 to draw and the text "01:30". An end already
            // past gives 0 with the slot still enabled, which leaves the ending to Update and its
            // usual steps.
            time.remainTime = std::max(0.0, (effect.endTime - now).TotalSeconds());
            time.remainTimeDraw = WholeSeconds(time.remainTime);
            BuildRemainTimeText(time);
        }
    }
}

void GRPerk::Update(float _unscaledDeltaTime) {
    for (std::size_t i = 0; i < m_perkEffectTimeDatas.size(); ++i) {
        PerkEffectTime& time = m_perkEffectTimeDatas[i];
        if (!time.enable) continue;
        time.remainTime -= _unscaledDeltaTime;
        if (time.remainTime <= 0) {
            // The countdown is stopped before EndSlot, so whatever EndSlot calls already sees this
            // slot as not running.
            time.remainTime = -1;
            time.enable = false;
            ++s_remainTimeTextVersion;
            EndSlot(static_cast<int>(i));
            continue;
        }
        const int draw = WholeSeconds(time.remainTime);
        // The text is rebuilt only when the whole second changes: going from 90.01 to 89.99 turns
        // "01:30" into "01:29", while 89.99 to 89.97 leaves it and the version alone.
        if (draw != time.remainTimeDraw) {
            time.remainTimeDraw = draw;
            BuildRemainTimeText(time);
        }
    }
    if (HasPerkTab()) HudServices::Get().UpdatePerkEffectTime();
}

void GRPerk::ForceUpdate() {
    Update(engine::Time::unscaledDeltaTime());
}

void GRPerk::BuildRemainTimeText(PerkEffectTime& _time) {
    ++s_remainTimeTextVersion;
    const int s = _time.remainTimeDraw;
    // Minutes within the hour: hours are not shown.
    const int minutes = s / 60 - s / 3600 * 60;
    // Restores the colon and the length of five before the digits are overwritten, since a slot
    // used for the first time may hold an empty string. With 3725 s the minutes are 62 - 60 = 2
    // and the seconds 5, giving "02:05".
    _time.strRemainTime.assign("00:00");
    WriteTwoDigits(_time.strRemainTime, 0, minutes);
    WriteTwoDigits(_time.strRemainTime, 3, s % 60);
}

engine::Component* GRPerk::uiTabMainPerk() {
    return m_uiTabMainPerk.get();
}

bool GRPerk::HasPerkTab() {
    return static_cast<bool>(m_uiTabMainPerk);
}

// The pointer is borrowed from the slot. LoadData and ResetStatics replace the objects, so it must
// not be kept across either.
PerkDataAccessor* GRPerk::GetPerkData(PerkEffectNameDef _type) {
    const int slot = PerkSlot(_type);
    return slot >= 0 ? m_perkDatas[slot].get() : nullptr;
}

PerkEffectAccessor* GRPerk::GetPerkEffect(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    return slot >= 0 ? m_perkEffectDatas[slot].get() : nullptr;
}

int GRPerk::GetPerkRemain(PerkEffectNameDef _type) {
    const PerkDataAccessor* data = GetPerkData(_type);
    return data != nullptr ? data->remain : 0;
}

void GRPerk::AddPerk(PerkEffectNameDef _type, int _num) {
    const int slot = PerkSlot(_type);
    if (slot < 0) return;
    PerkDataAccessor& data = *m_perkDatas[slot];
    // Added in 64 bits so the sum itself cannot overflow: the int maximum plus 1 is clamped back
    // to the maximum. A negative number takes perks away and may leave the stock below 0, which
    // UsePerk treats as empty.
    const std::int64_t sum = std::int64_t{data.remain} + _num;
    data.remain = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

PerkEffectNameDef GRPerk::AddPerkRandom_DailBbonus() {
    const int pick = engine::Random::RangeExclusive(0, static_cast<int>(dailyBonusRandomPerks.size()));
    const PerkEffectNameDef perk = dailyBonusRandomPerks[pick];
    AddPerk(perk, 1);
    if (HasPerkTab()) HudServices::Get().AddDailyBonusPerk(perk);
    return perk;
}

PerkEffectNameDef GRPerk::AddPerkRandom_ContainerBonus() {
    const int pick = engine::Random::RangeExclusive(0, static_cast<int>(containerRandomPerks.size()));
    const PerkEffectNameDef perk = containerRandomPerks[pick];
    AddPerk(perk, 1);
    return perk;
}

PerkEffectNameDef GRPerk::GetPerkRandom_RewardBonus() {
    const engine::DateTime now = zuSystem::zuGameTime::GameTime();
    int count = 0;
    for (const PerkEffectNameDef perk : rewardRandomPerks) {
        const GDPerk::Data* row = PerkRow(perk);
        const int slot = row != nullptr ? EffectSlot(row->type) : -1;
        // The end time decides, not the countdown, so an effect ended early through EndUsePerk
        // still blocks its perks until the original end. The list cannot overflow, because each
        // reward perk is added at most once and it has room for all of them.
        if (slot >= 0 && now > m_perkEffectDatas[slot]->endTime) workTriaPerks[count++] = perk;
    }
    if (count == 0) return PerkEffectNameDef::Unknown;
    // Only the first count entries belong to this draw; later ones may be left from an earlier
    // call.
    return workTriaPerks[engine::Random::RangeExclusive(0, count)];
}

void GRPerk::UsePerk(PerkEffectNameDef _type) {
    PerkDataAccessor* stock = GetPerkData(_type);
    if (stock == nullptr || stock->remain <= 0) return;
    const GDPerk::Data* row = PerkRow(_type);
    // Without its row the perk would be spent for nothing.
    if (row == nullptr) {
        engine::Log::Error("perk ", static_cast<int>(_type), " has no row in the perk table; not used");
        return;
    }
    // The perk is taken only after the stock and row checks, and before the effect starts. The
    // energy refill costs one like any other perk.
    stock->remain = std::max(0, stock->remain - 1);
    // Passing the perk as the slot name is what lets PostLoadData resume the effect. Ten minutes
    // become 600.0 s.
    StartEffect(_type, row->effectMinute * 60.0, _type);
}

void GRPerk::UseTrialPerk(PerkEffectNameDef _type, int _minute) {
    // StartEffect dereferences the table row without a test, so a perk without one must be turned
    // away here.
    if (PerkRow(_type) == nullptr) return;
    StartEffect(_type, _minute * 60.0, PerkEffectNameDef::Unknown);
}

// Perks of one kind share a slot, and a new start replaces the time left instead of adding to it:
// with 1500 s left, a 600 s perk leaves 600 s. The caller must have checked that the perk has a
// table row.
void GRPerk::StartEffect(PerkEffectNameDef _type, double _seconds, PerkEffectNameDef _slotName) {
    const PerkEffectDef kind = PerkRow(_type)->type;
    if (kind == PerkEffectDef::RecoveryEnergy) {
        GRCaptain::FullRecoveryEnergy();
        return;
    }
    const int slot = EffectSlot(kind);
    if (slot < 0) return;
    PerkEffectAccessor& effect = *m_perkEffectDatas[slot];
    PerkEffectTime& time = m_perkEffectTimeDatas[slot];
    // Read before enable is set below; afterwards a restart could not be told from a first start.
    const bool wasRunning = time.enable;
    // The end time serves reloading and the reward draw, whereas the running effect is ended by
    // remainTime, which Update counts down separately.
    effect.endTime = zuSystem::zuGameTime::GameTime().Add(engine::TimeSpan::FromSeconds(_seconds));
    effect.nameType = _slotName;
    // EndSlot finds the indicator to release through this kind.
    effect.effectType = kind;
    time.enable = true;
    time.remainTime = _seconds;
    time.remainTimeDraw = WholeSeconds(_seconds);
    BuildRemainTimeText(time);
    if (const auto buff = BuffOf(kind)) {
        // A slot holds its indicator once: a restarted effect gives back the old hold, or the
        // indicator would outlive the effect.
        if (wasRunning) CharacterServices::Get().DisableBuff(*buff);
        CharacterServices::Get().EnableBuff(*buff, true);
    }
    ForceUpdate();
}

void GRPerk::EndUsePerk(int _index) {
    if (_index < 0 || _index >= kPerkEffectNum) return;
    PerkEffectTime& time = m_perkEffectTimeDatas[_index];
    // A slot that does not run holds no indicator; a trial stopped by a restart keeps its kind, and
    // releasing that would hide an indicator a command still holds.
    if (!time.enable) return;
    // EndSlot leaves the countdown alone, so it is stopped here in the same way as in Update.
    time.remainTime = -1;
    time.enable = false;
    ++s_remainTimeTextVersion;
    EndSlot(_index);
}

void GRPerk::EndUsePerk(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    if (slot >= 0) EndUsePerk(slot);
}

void GRPerk::EndSlot(int _index) {
    PerkEffectAccessor& effect = *m_perkEffectDatas[_index];
    // Both are copied because the record is cleared before the perk page is told which perk and
    // kind have ended.
    const PerkEffectNameDef name = effect.nameType;
    const PerkEffectDef type = effect.effectType;
    if (const auto buff = BuffOf(type)) CharacterServices::Get().DisableBuff(*buff);
    effect.nameType = PerkEffectNameDef::Unknown;
    effect.effectType = PerkEffectDef::Unknown;
    if (HasPerkTab()) HudServices::Get().EndPerkUse(name, type);
}

int GRPerk::GetPerkEffectMinitue(PerkEffectNameDef _type) {
    const GDPerk::Data* row = PerkRow(_type);
    return row != nullptr ? row->effectMinute : 0;
}

int GRPerk::GetPerkEffectValue(PerkEffectNameDef _type) {
    const GDPerk::Data* row = PerkRow(_type);
    return row != nullptr ? row->effectValue : 0;
}

engine::DateTime GRPerk::GetPerkEffectEndTime(int _index) {
    if (_index < 0 || _index >= kPerkEffectNum) return engine::DateTime::MinValue();
    return m_perkEffectDatas[_index]->endTime;
}

engine::DateTime GRPerk::GetPerkEffectEndTime(PerkEffectDef _type) {
    // For a kind without a slot this passes -1, which the index overload answers with the smallest
    // date-time.
    return GetPerkEffectEndTime(EffectSlot(_type));
}

const std::string* GRPerk::GetRemainEffectTimeText(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    if (slot < 0 || !m_perkEffectTimeDatas[slot].enable) return nullptr;
    // Points at the slot's own string, which later rebuilds overwrite, so a caller that needs a
    // lasting text must copy it.
    return &m_perkEffectTimeDatas[slot].strRemainTime;
}

bool GRPerk::IsUsingPerk(PerkEffectNameDef _name, PerkEffectDef _type) {
    const PerkEffectAccessor* effect = GetPerkEffect(_type);
    // A trial has no name in its slot, so asking by the perk that was tried gives false while the
    // query by kind gives true.
    return IsUsingPerkEffectType(_type) && effect != nullptr && effect->nameType == _name;
}

bool GRPerk::IsUsingPerkEffectType(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    return slot >= 0 && m_perkEffectTimeDatas[slot].enable;
}

}  // namespace zuGame
