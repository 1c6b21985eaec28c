/*
 * Runs two independent daily timers, for the login bonus and the battery bonus, and a flag per day
 * of the login cycle. Each timer holds the moment its next claim opens, not the moment of the last
 * one: a claim moves it to the midnight after the current game time. The claim methods do not test
 * the timer themselves, so a caller asks the matching IsOneDayPassed method first. The state is
 * static and is replaced by LoadData or ResetStatics.
 */
#include "rules/GRDailyBonus.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "framework/zuGameTime.h"
#include "rules/SavedValue.h"
#include "rules/save/SDDailyBonus.h"

namespace zuGame {
namespace {

// The sign is tested here because callers then cast the index to size_t, where -1 would become a
// huge position.
bool ValidFlagIndex(int _index, const char* _operation) {
    if (_index >= 0 && _index < GRDailyBonus::kLoginBonusDayNum) return true;
    engine::Log::Error("GRDailyBonus::", _operation, ": day index ", _index, " is outside 0..",
                       GRDailyBonus::kLoginBonusDayNum - 1);
    return false;
}

}  // namespace

void GRDailyBonus::ResetStatics() {
    m_recieveLoginBonusTime = {};
    m_recieveBatteryBonusTime = {};
    m_loginBonusDay = 0;
    m_loginBonusGetFlags.fill(false);
}

void GRDailyBonus::LoadData(const SDDailyBonus* _saveData) {
    // Without a record the current state stays untouched, since the return comes before the first
    // assignment.
    if (!_saveData) {
        engine::Log::Error("the save holds no daily-bonus record");
        return;
    }
    m_recieveLoginBonusTime = _saveData->recieveLoginBonusTime();
    m_recieveBatteryBonusTime = _saveData->recieveBatteryBonusTime();
    // Presents taken in the current cycle: it starts again after the last day.
    m_loginBonusDay =
        ClampSaved(_saveData->loginBonusDay(), 0, kLoginBonusDayNum - 1, "SDDailyBonus", "m_loginBonusDay");
    // Clearing first matters when the saved list is absent or shorter than the cycle: the days it
    // does not cover then read as not taken.
    m_loginBonusGetFlags.fill(false);
    if (const auto& flags = _saveData->loginBonusGetFlags()) {
        for (std::size_t i = 0; i < flags->size() && i < m_loginBonusGetFlags.size(); ++i)
            m_loginBonusGetFlags[i] = (*flags)[i];
    }
}

// 15:42:10.250 becomes 00:42:10.250, 00:00:10.250, 00:00:00.250, then 00:00 and a day later. A
// time exactly at midnight gives the next midnight, a full day ahead.
engine::DateTime GRDailyBonus::MidnightAfter(engine::DateTime _time) {
    // Step by step on the running value, so finer-than-millisecond ticks stay as they were.
    engine::DateTime t = _time;
    t = t.AddHours(-t.Hour());
    t = t.AddMinutes(-t.Minute());
    t = t.AddSeconds(-t.Second());
    t = t.AddMilliseconds(-t.Millisecond());
    return t.AddDays(1);
}

engine::DateTime GRDailyBonus::UpdateRecieveLoginBonusTime(engine::DateTime _time) {
    m_recieveLoginBonusTime = MidnightAfter(_time);
    return m_recieveLoginBonusTime;
}

engine::DateTime GRDailyBonus::UpdateRecieveBatteryBonusTime(engine::DateTime _time) {
    m_recieveBatteryBonusTime = MidnightAfter(_time);
    return m_recieveBatteryBonusTime;
}

void GRDailyBonus::RecieveDailyBonus(int _days) {
    // Days count from 1 here and flags from 0, so day 1 sets flag 0.
    SetLoginBonusGetFlags(_days - 1, true);
    UpdateRecieveLoginBonusTime(zuSystem::zuGameTime::GameTime());
}

void GRDailyBonus::RecieveBatteryBonus() {
    UpdateRecieveBatteryBonusTime(zuSystem::zuGameTime::GameTime());
}

bool GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus() {
    return zuSystem::zuGameTime::GameTime() >= m_recieveLoginBonusTime;
}

bool GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus() {
    return zuSystem::zuGameTime::GameTime() >= m_recieveBatteryBonusTime;
}

// Not clamped: zero or negative once the bonus is open.
engine::TimeSpan GRDailyBonus::RemainOneDayPassedTime_LoginBonus() {
    return m_recieveLoginBonusTime - zuSystem::zuGameTime::GameTime();
}

engine::TimeSpan GRDailyBonus::RemainOneDayPassedTime_BatteryBonus() {
    return m_recieveBatteryBonusTime - zuSystem::zuGameTime::GameTime();
}

std::string GRDailyBonus::RemainOneDayPassedTimeText() {
    const engine::TimeSpan remain = RemainOneDayPassedTime_LoginBonus();
    return engine::FormatNumber(remain.Hours(), "D2") + ":" + engine::FormatNumber(remain.Minutes(), "D2") +
           ":" + engine::FormatNumber(remain.Seconds(), "D2");
}

// Indexes come from the menus; one outside the cycle is refused rather than written past the flags.
void GRDailyBonus::SetLoginBonusGetFlags(int _index, bool _flag) {
    if (!ValidFlagIndex(_index, "SetLoginBonusGetFlags")) return;
    m_loginBonusGetFlags[static_cast<std::size_t>(_index)] = _flag;
}

// A refused index also reads as false, so only the log tells it from a day not taken.
bool GRDailyBonus::GetLoginBonusGetFlags(int _index) {
    if (!ValidFlagIndex(_index, "GetLoginBonusGetFlags")) return false;
    return m_loginBonusGetFlags[static_cast<std::size_t>(_index)];
}

// Starts the flags afresh while both timers and the day count stay.
void GRDailyBonus::ClearLoginBonusGetFlags() {
    m_loginBonusGetFlags.fill(false);
}

}  // namespace zuGame
