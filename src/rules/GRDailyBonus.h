#pragma once
// The two once-a-day rewards: the login bonus (a 15-day cycle of table rows, claimed in the present
// menu) and the battery bonus (the battery generator). Each keeps the game-clock time from which it
// may be taken again, always the midnight (UTC, the game clock's) after the last claim, so a player
// claims once per calendar day rather than once per 24 hours.
#include <array>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/StaticState.h"

namespace zuGame {

class SDDailyBonus;

class GRDailyBonus {
public:
    static constexpr int kLoginBonusDayNum = 15;

    GRDailyBonus() = delete;

    static engine::DateTime recieveLoginBonusTime() { return m_recieveLoginBonusTime; }
    static void recieveLoginBonusTime(engine::DateTime _value) { m_recieveLoginBonusTime = _value; }
    static engine::DateTime recieveBatteryBonusTime() { return m_recieveBatteryBonusTime; }
    static void recieveBatteryBonusTime(engine::DateTime _value) { m_recieveBatteryBonusTime = _value; }
    static int loginBonusDay() { return m_loginBonusDay; }
    static void loginBonusDay(int _value) { m_loginBonusDay = _value; }
    // Day d of the cycle is element d - 1.
    static const std::array<bool, kLoginBonusDayNum>& loginBonusGetFlags() { return m_loginBonusGetFlags; }

    static void LoadData(const SDDailyBonus* _saveData);
    static void PostLoadData() {}

    // `_time` minus its hours, minutes, seconds and milliseconds, plus one day.
    static engine::DateTime MidnightAfter(engine::DateTime _time);

    // Set the bonus time to the midnight after `_time` and return it.
    static engine::DateTime UpdateRecieveLoginBonusTime(engine::DateTime _time);
    static engine::DateTime UpdateRecieveBatteryBonusTime(engine::DateTime _time);
    // Marks cycle day `_days` (1 to 15) claimed; the next login bonus waits for the coming midnight.
    static void RecieveDailyBonus(int _days);
    static void RecieveBatteryBonus();

    // The game time has reached the bonus time.
    static bool IsOneDayPassedFromPrevBootTime_LoginBonus();
    static bool IsOneDayPassedFromPrevBootTime_BatteryBonus();
    // Bonus time minus game time; negative once it is due.
    static engine::TimeSpan RemainOneDayPassedTime_LoginBonus();
    static engine::TimeSpan RemainOneDayPassedTime_BatteryBonus();
    // "HH:MM:SS" until the login bonus; whole days are not shown, a passed time gives "-01" parts.
    static std::string RemainOneDayPassedTimeText();

    // `_index` 0 to 14.
    static void SetLoginBonusGetFlags(int _index, bool _flag);
    static bool GetLoginBonusGetFlags(int _index);
    static void ClearLoginBonusGetFlags();

private:
    static void ResetStatics();

    static inline engine::DateTime m_recieveLoginBonusTime;
    static inline engine::DateTime m_recieveBatteryBonusTime;
    static inline int m_loginBonusDay = 0;
    static inline std::array<bool, kLoginBonusDayNum> m_loginBonusGetFlags{};
    // In the header, so every user of the class registers the reset, linked or not.
    static inline const bool s_resetRegistered = engine::RegisterStaticReset(&GRDailyBonus::ResetStatics);
};

}  // namespace zuGame
