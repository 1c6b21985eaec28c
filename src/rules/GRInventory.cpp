/*
 * A change of a currency takes a fixed path: the amount first, then for an Add the play log's
 * counter, then the display text, and the event last, so that a listener reads the new amount and
 * its matching text. Set and Sub leave the collection counters alone. Batteries, minerals and
 * circuits are doubles, while skill points and memory are ints that stop at the ends of their
 * range. Loading writes the amounts directly and then rebuilds all the texts.
 */
#include "rules/GRInventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/gValue.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "framework/zuGameTime.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "rules/save/SDInventory.h"

namespace zuGame {
namespace {

// Counters beyond this show as the cap; the big-number currencies have their short form instead.
constexpr int kDisplayCap = 9999;

// Only the upper side is capped: 12000 is written as 9999, while a negative count passes
// unchanged.
void WriteCount(std::string& buffer, int count) {
    buffer.clear();
    buffer.append(engine::FormatNumber(std::min(kDisplayCap, count), ""));
}

// The counts stop at the int range instead of overflowing into the opposite sign.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow: 2147483000 plus 1000 is 2147484000 and is
    // cut to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// SaturatingAdd(a, -b) would not do, because negating the int minimum overflows.
int SaturatingSub(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// The texts become empty rather than a formatted zero, and stay so until a load or a change writes
// them.
void GRInventory::ResetStatics() {
    m_battery = 0;
    m_mineral = 0;
    m_circuit = 0;
    m_skillPoint = 0;
    m_memory = 0;
    m_sbBattery.clear();
    m_sbMineral.clear();
    m_sbCircuit.clear();
    m_sbSkillPoint.clear();
    m_sbMemory.clear();
}

void GRInventory::LoadData(const SDInventory* _saveData) {
    // Without a record the amounts and texts stay as they are.
    if (!_saveData) {
        engine::Log::Error("the save holds no inventory record");
        return;
    }
    // The wallet never holds NaN, an infinity or a debt.
    constexpr double kMax = std::numeric_limits<double>::max();
    m_battery = ClampSaved(_saveData->battery(), 0.0, kMax, "SDInventory", "m_battery");
    m_mineral = ClampSaved(_saveData->mineral(), 0.0, kMax, "SDInventory", "m_mineral");
    m_circuit = ClampSaved(_saveData->circuit(), 0.0, kMax, "SDInventory", "m_circuit");
    m_skillPoint = ClampSavedCount(_saveData->skillPoint(), "SDInventory", "m_skillPoint");
    m_memory = ClampSavedCount(_saveData->memory(), "SDInventory", "m_memory");
    UpdateBatteryText();
    UpdateMineralText();
    UpdateCircuitText();
    UpdateSkillPointText();
    UpdateMemoryText();
}

void GRInventory::UpdateBatteryText() {
    m_sbBattery.clear();
    // Batteries are a double but are shown like the counters. The cap is applied in double, so a
    // huge amount is never cast to int.
    m_sbBattery.append(engine::FormatNumber(std::min(static_cast<double>(kDisplayCap), m_battery), ""));
}

void GRInventory::UpdateMineralText() {
    gValue::Parse(m_sbMineral, m_mineral, "F2");
}

void GRInventory::UpdateCircuitText() {
    gValue::Parse(m_sbCircuit, m_circuit, "F2");
}

void GRInventory::UpdateSkillPointText() {
    WriteCount(m_sbSkillPoint, m_skillPoint);
}

void GRInventory::UpdateMemoryText() {
    WriteCount(m_sbMemory, m_memory);
}

// The battery setter raises its event even for an unchanged amount; the others stay silent then.
void GRInventory::SetBattery(double _battery) {
    // Compared before the assignment, which overwrites the old amount.
    const bool changed = _battery != m_battery;
    m_battery = _battery;
    if (changed) UpdateBatteryText();
    GameEvents::batteryChangedEvent.Invoke(m_battery);
}

// Replaces the balance without counting the difference as collected, which sets it apart from
// AddMineral.
void GRInventory::SetMineral(double _mineral) {
    if (_mineral == m_mineral) return;
    m_mineral = _mineral;
    UpdateMineralText();
    GameEvents::mineralChangedEvent.Invoke(m_mineral);
}

void GRInventory::SetCircuit(double _circuit) {
    if (_circuit == m_circuit) return;
    m_circuit = _circuit;
    UpdateCircuitText();
    GameEvents::circuitChangedEvent.Invoke(m_circuit);
}

void GRInventory::SetSkillPoint(int _skillPoint) {
    if (_skillPoint == m_skillPoint) return;
    m_skillPoint = _skillPoint;
    UpdateSkillPointText();
    GameEvents::skillPointChangedEvent.Invoke(static_cast<double>(m_skillPoint));
}

void GRInventory::SetMemory(int _memory) {
    if (_memory == m_memory) return;
    m_memory = _memory;
    UpdateMemoryText();
    GameEvents::memoryChangedEvent.Invoke(m_memory);
}

void GRInventory::AddBattery(double _battery) {
    m_battery += _battery;
    // The counter takes the amount with its sign, so a negative one lowers it too.
    GRPlaylog::collectBatteryNum(GRPlaylog::collectBatteryNum() + _battery);
    // The time of the last gain moves only for a positive amount; adding 0 or less keeps the
    // earlier time.
    if (_battery > 0) GRPlaylog::getBatteryTime(zuSystem::zuGameTime::GameTime());
    if (_battery != 0) UpdateBatteryText();
    GameEvents::batteryChangedEvent.Invoke(m_battery);
}

// Unlike SetMineral, this raises its event even for an amount of 0, though the text is then left
// alone.
void GRInventory::AddMineral(double _mineral) {
    m_mineral += _mineral;
    GRPlaylog::collectMineralNum(GRPlaylog::collectMineralNum() + _mineral);
    if (_mineral != 0) UpdateMineralText();
    GameEvents::mineralChangedEvent.Invoke(m_mineral);
}

void GRInventory::AddCircuit(double _circuit) {
    m_circuit += _circuit;
    GRPlaylog::collectCircuitNum(GRPlaylog::collectCircuitNum() + _circuit);
    if (_circuit != 0) UpdateCircuitText();
    GameEvents::circuitChangedEvent.Invoke(m_circuit);
}

void GRInventory::AddSkillPoint(int _skillPoint) {
    m_skillPoint = SaturatingAdd(m_skillPoint, _skillPoint);
    // Balance and counter are limited separately: the counter can stand at the int maximum while
    // the balance, lowered by spending, still has room.
    GRPlaylog::collectSkillPointNum(SaturatingAdd(GRPlaylog::collectSkillPointNum(), _skillPoint));
    if (_skillPoint != 0) UpdateSkillPointText();
    GameEvents::skillPointChangedEvent.Invoke(static_cast<double>(m_skillPoint));
}

void GRInventory::AddMemory(int _memory) {
    m_memory = SaturatingAdd(m_memory, _memory);
    GRPlaylog::collectMermoryNum(SaturatingAdd(GRPlaylog::collectMermoryNum(), _memory));
    if (_memory != 0) UpdateMemoryText();
    GameEvents::memoryChangedEvent.Invoke(m_memory);
}

// Spending does not touch the play log: after adding 10 to an empty wallet and taking 4, the
// balance is 6 and the collected count has still grown by 10.
void GRInventory::SubBattery(double _battery) {
    m_battery -= _battery;
    if (_battery != 0) UpdateBatteryText();
    GameEvents::batteryChangedEvent.Invoke(m_battery);
}

void GRInventory::SubMineral(double _mineral) {
    m_mineral -= _mineral;
    if (_mineral != 0) UpdateMineralText();
    GameEvents::mineralChangedEvent.Invoke(m_mineral);
}

void GRInventory::SubCircuit(double _circuit) {
    m_circuit -= _circuit;
    if (_circuit != 0) UpdateCircuitText();
    GameEvents::circuitChangedEvent.Invoke(m_circuit);
}

// The limit is the int minimum, not 0: taking 5 from 3 leaves -2, so the caller has to compare
// with the balance first.
void GRInventory::SubSkillPoint(int _skillPoint) {
    m_skillPoint = SaturatingSub(m_skillPoint, _skillPoint);
    if (_skillPoint != 0) UpdateSkillPointText();
    GameEvents::skillPointChangedEvent.Invoke(static_cast<double>(m_skillPoint));
}

// A negative amount raises the balance without being counted as collected, so gains belong in
// AddMemory.
void GRInventory::SubMemory(int _memory) {
    m_memory = SaturatingSub(m_memory, _memory);
    if (_memory != 0) UpdateMemoryText();
    GameEvents::memoryChangedEvent.Invoke(m_memory);
}

}  // namespace zuGame
