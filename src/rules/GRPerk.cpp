#include "rules/GRPerk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"
#include "framework/zuGameTime.h"
#include "rules/save/SDPerk.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/HudServices.h"

namespace zuGame {
namespace {

int PerkSlot(PerkEffectNameDef _type) {
    const int slot = static_cast<int>(_type) - 1;
    return slot >= 0 && slot < GRPerk::kPerkNum ? slot : -1;
}

int EffectSlot(PerkEffectDef _type) {
    const int slot = static_cast<int>(_type) - 1;
    return slot >= 0 && slot < GRPerk::kPerkEffectNum ? slot : -1;
}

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
    return static_cast<int>(std::clamp(std::trunc(_seconds), 0.0, double{std::numeric_limits<int>::max()}));
}

void WriteTwoDigits(std::string& _text, std::size_t _at, int _value) {
    _text[_at] = static_cast<char>('0' + _value / 10);
    _text[_at + 1] = static_cast<char>('0' + _value % 10);
}

}  // namespace

const std::array<PerkEffectNameDef, 13> GRPerk::dailyBonusRandomPerks = [] {
    std::array<PerkEffectNameDef, 13> perks{};
    for (std::size_t i = 0; i < perks.size(); ++i) perks[i] = static_cast<PerkEffectNameDef>(i + 1);
    return perks;
}();

const bool GRPerk::s_resetRegistered = engine::RegisterStaticReset(&GRPerk::ResetStatics);

void GRPerk::ResetStatics() {
    m_perkDatas = {};
    m_perkEffectDatas = {};
    m_perkEffectTimeDatas = {};
    m_uiTabMainPerk = nullptr;
}

void GRPerk::LoadData(const SDPerk* _saveData) {
    m_perkDatas = {};
    m_perkEffectDatas = {};
    // The countdowns belong to the slots just replaced; PostLoadData rebuilds them.
    m_perkEffectTimeDatas = {};
    if (_saveData != nullptr) {
        _saveData->GetPerkData(m_perkDatas);
        _saveData->GetPerkEffectTimeData(m_perkEffectDatas);
    }
    // A record without its arrays leaves slots empty; they start as a new game's.
    for (auto& data : m_perkDatas) {
        if (!data) data = std::make_shared<PerkDataAccessor>();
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
        time.strRemainTime.reserve(6);
        const PerkEffectAccessor* effect = m_perkEffectDatas[i].get();
        if (effect != nullptr && effect->nameType != PerkEffectNameDef::Unknown) {
            time.enable = true;
            time.remainTime = std::max(0.0, (effect->endTime - now).TotalSeconds());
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
            EndUsePerk(static_cast<int>(i));
            continue;
        }
        const int draw = WholeSeconds(time.remainTime);
        if (draw != time.remainTimeDraw) {
            time.remainTimeDraw = draw;
            BuildRemainTimeText(time);
        }
    }
    if (HasPerkTab()) HudServices::Get().UpdatePerkEffectTime();
}

void GRPerk::BuildRemainTimeText(PerkEffectTime& _time) {
    const int s = _time.remainTimeDraw;
    // Minutes within the hour: hours are not shown.
    const int minutes = s / 60 - s / 3600 * 60;
    _time.strRemainTime.assign("00:00");
    WriteTwoDigits(_time.strRemainTime, 0, minutes);
    WriteTwoDigits(_time.strRemainTime, 3, s % 60);
}

bool GRPerk::HasPerkTab() {
    return static_cast<bool>(m_uiTabMainPerk);
}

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
    auto& data = m_perkDatas[slot];
    if (!data) data = std::make_shared<PerkDataAccessor>();
    data->remain += _num;
}

PerkEffectNameDef GRPerk::AddPerkRandom_DailBbonus() {
    const int pick = engine::Random::RangeExclusive(0, static_cast<int>(dailyBonusRandomPerks.size()));
    const PerkEffectNameDef perk = dailyBonusRandomPerks[pick];
    AddPerk(perk, 1);
    if (HasPerkTab()) HudServices::Get().AddDailyBonusPerk(perk);
    return perk;
}

void GRPerk::EndUsePerk(int _index) {
    if (_index < 0 || _index >= kPerkEffectNum) return;
    // The countdown stops too, so an effect ended from outside the per-frame step no longer counts
    // as running.
    PerkEffectTime& time = m_perkEffectTimeDatas[_index];
    time.remainTime = -1;
    time.enable = false;
    PerkEffectAccessor* effect = m_perkEffectDatas[_index].get();
    if (effect == nullptr) return;
    const PerkEffectNameDef name = effect->nameType;
    const PerkEffectDef type = effect->effectType;
    if (const auto buff = BuffOf(type)) CharacterServices::Get().DisableBuff(*buff);
    effect->nameType = PerkEffectNameDef::Unknown;
    effect->effectType = PerkEffectDef::Unknown;
    if (HasPerkTab()) HudServices::Get().EndPerkUse(name, type);
}

void GRPerk::EndUsePerk(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    if (slot >= 0) EndUsePerk(slot);
}

const std::string* GRPerk::GetRemainEffectTimeText(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    if (slot < 0 || !m_perkEffectTimeDatas[slot].enable) return nullptr;
    return &m_perkEffectTimeDatas[slot].strRemainTime;
}

bool GRPerk::IsUsingPerk(PerkEffectNameDef _name, PerkEffectDef _type) {
    const PerkEffectAccessor* effect = GetPerkEffect(_type);
    return IsUsingPerkEffectType(_type) && effect != nullptr && effect->nameType == _name;
}

bool GRPerk::IsUsingPerkEffectType(PerkEffectDef _type) {
    const int slot = EffectSlot(_type);
    return slot >= 0 && m_perkEffectTimeDatas[slot].enable;
}

}  // namespace zuGame
