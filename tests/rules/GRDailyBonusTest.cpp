// The once-a-day bonuses: the day changes at the game clock's UTC midnight, the 15-day login cycle,
// the countdown text, and the daily-bonus save record.
#include <vector>

#include "LogCapture.h"
#include "RulesFixture.h"
#include "rules/GRDailyBonus.h"
#include "rules/save/SDDailyBonus.h"

namespace {

using namespace zuGame;
using engine::DateTime;
using engine::TimeSpan;

class GRDailyBonusTest : public rulestest::RulesFixture {};

// Checks the date arithmetic alone, with no clock or saved state. An input that is itself midnight
// moves on a whole day, so 18 December 00:00 gives the 19th and not the 18th. The other rows cross
// a year end and reach 29 February in a leap year.
TEST_F(GRDailyBonusTest, MidnightAfterIsTheStartOfTheNextCalendarDay) {
    struct Case {
        DateTime time;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2026, 12, 18, 23, 59, 0), DateTime(2026, 12, 19)},
        {DateTime(2026, 12, 18, 0, 1, 0), DateTime(2026, 12, 19)},
        {DateTime(2026, 12, 18), DateTime(2026, 12, 19)},
        {DateTime(2026, 12, 31, 23, 59, 59, 999), DateTime(2027, 1, 1)},
        {DateTime(2028, 2, 28, 12, 0, 0), DateTime(2028, 2, 29)},
        // Finer than a millisecond stays as it was.
        {DateTime(2026, 12, 18, 5, 6, 7, 8).AddTicks(42), DateTime(2026, 12, 19).AddTicks(42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.ToString());
        EXPECT_EQ(GRDailyBonus::MidnightAfter(c.time), c.expected);
    }
}

// Both bonuses store the moment the next claim falls due, not the moment of the claim. Each case
// moves the clock to just before that moment and then exactly onto it, so the comparison has to
// count equality as due.
TEST_F(GRDailyBonusTest, AClaimMakesTheNextOneDueAtTheComingMidnight) {
    struct Case {
        const char* name;
        DateTime claim;
        TimeSpan notYet;  // after the claim, still not due
        TimeSpan due;     // after the claim, due
    };
    // The first wait stops one millisecond short of midnight. In the second, 23.98 hours is
    // 23:58:48, which after a claim at 00:01 gives 23:59:48, still 12 seconds early. The due waits
    // land on midnight exactly: 00:01 plus 23 h 59 min is 00:00 of the next day.
    const Case cases[] = {
        {"claim at 23:59 is due one minute later", DateTime(2026, 12, 18, 23, 59, 0),
         TimeSpan::FromSeconds(59.999), TimeSpan::FromMinutes(1)},
        {"claim at 00:01 waits almost a day", DateTime(2026, 12, 18, 0, 1, 0), TimeSpan::FromHours(23.98),
         TimeSpan::FromMinutes(23 * 60 + 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.claim);
        GRDailyBonus::RecieveDailyBonus(1);
        GRDailyBonus::RecieveBatteryBonus();
        EXPECT_FALSE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus());
        SetNow(c.claim + c.notYet);
        EXPECT_FALSE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus());
        EXPECT_FALSE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus());
        SetNow(c.claim + c.due);
        // Confirms that the clock now stands exactly on the stored due time, so the checks below
        // test the boundary itself and not some later moment.
        EXPECT_EQ(CurrentTime(), GRDailyBonus::recieveLoginBonusTime());
        EXPECT_TRUE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus());
        EXPECT_TRUE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus());
        EXPECT_EQ(GRDailyBonus::RemainOneDayPassedTime_LoginBonus(), TimeSpan());
    }
}

// The text is built from the separate hour, minute and second parts of the remaining time, so
// whole days drop out: 24 hours shows as 00:00:00. A negative time carries its sign in the parts,
// so minus 90 minutes is -1 hour and -30 minutes and prints as -01:-30:00.
TEST_F(GRDailyBonusTest, CountdownTextShowsHoursMinutesSeconds) {
    struct Case {
        TimeSpan remain;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5), "03:04:05"},
        {TimeSpan::FromHours(24), "00:00:00"},
        {TimeSpan::FromSeconds(59), "00:00:59"},
        {-TimeSpan::FromMinutes(90), "-01:-30:00"},
    };
    for (const Case& c : cases) {
        // Sets the due time relative to the current time, so the remainder is exactly the case's
        // value without moving the clock.
        GRDailyBonus::recieveLoginBonusTime(CurrentTime() + c.remain);
        EXPECT_EQ(GRDailyBonus::RemainOneDayPassedTimeText(), c.text);
        EXPECT_EQ(GRDailyBonus::RemainOneDayPassedTime_LoginBonus(), c.remain);
    }
}

// The present menu's claim, in its order: row, day + 1, mark, wrap after the 15th.
int ClaimAsThePresentMenuDoes() {
    // Read before the counter goes up, because the caller needs the zero-based row that was
    // claimed, while RecieveDailyBonus takes the one-based day. Row 0 is claimed as day 1 and
    // marks flag 0.
    const int row = GRDailyBonus::loginBonusDay();
    GRDailyBonus::loginBonusDay(row + 1);
    GRDailyBonus::RecieveDailyBonus(GRDailyBonus::loginBonusDay());
    // After row 14 the counter is 15, and 15 % 15 is 0, so the flags are cleared and the counter
    // returns to 0. This has to follow the claim, or the flag of the last day would survive into
    // the next cycle.
    if (GRDailyBonus::loginBonusDay() % GRDailyBonus::kLoginBonusDayNum == 0) {
        GRDailyBonus::ClearLoginBonusGetFlags();
        GRDailyBonus::loginBonusDay(0);
    }
    return row;
}

TEST_F(GRDailyBonusTest, FifteenDayCycleWrapsAfterItsLastDayAndSkipsNoRowForAMissedDay) {
    SDDailyBonus record;
    record.Reset();
    // The reset made the first bonus due at midnight of 19 December, so at 08:00 on that day the
    // first claim is already open.
    SetNow(DateTime(2026, 12, 19, 8, 0, 0));
    std::vector<int> rows;
    // Sixteen claims cover one whole cycle and the first row of the next.
    for (int claim = 0; claim < 16; ++claim) {
        ASSERT_TRUE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_LoginBonus()) << claim;
        const int row = ClaimAsThePresentMenuDoes();
        rows.push_back(row);
        // Row 14 is left out because its claim has already wrapped and cleared the flags, and row
        // + 1 would be 15, outside the cycle.
        if (row < 14) {
            EXPECT_TRUE(GRDailyBonus::GetLoginBonusGetFlags(row));
            EXPECT_FALSE(GRDailyBonus::GetLoginBonusGetFlags(row + 1));
        }
        // A missed day in the middle changes nothing but the wait.
        Advance(TimeSpan::FromDays(claim == 5 ? 3 : 1));
    }
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
    EXPECT_EQ(rows, expected);
    // The sixteenth claim took row 0 again, so the counter stands at 1 and flag 0 is the only one
    // set.
    EXPECT_EQ(GRDailyBonus::loginBonusDay(), 1);
    for (int i = 1; i < GRDailyBonus::kLoginBonusDayNum; ++i)
        EXPECT_FALSE(GRDailyBonus::GetLoginBonusGetFlags(i));
    EXPECT_TRUE(GRDailyBonus::GetLoginBonusGetFlags(0));
}

TEST_F(GRDailyBonusTest, VipBatteryRewardMakesTheBonusDueAtOnce) {
    GRDailyBonus::RecieveBatteryBonus();
    EXPECT_FALSE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus());
    // The earliest possible time lies before any game time, so the bonus is due without waiting
    // for midnight.
    GRDailyBonus::recieveBatteryBonusTime(DateTime::MinValue());
    EXPECT_TRUE(GRDailyBonus::IsOneDayPassedFromPrevBootTime_BatteryBonus());
}

TEST_F(GRDailyBonusTest, FlagIndexOutsideTheCycleIsRefused) {
    LogCapture log;
    GRDailyBonus::SetLoginBonusGetFlags(15, true);
    GRDailyBonus::SetLoginBonusGetFlags(-1, true);
    EXPECT_FALSE(GRDailyBonus::GetLoginBonusGetFlags(15));
    // Two refused writes and one refused read make three errors. The count is taken before the
    // claim for day 0 further down, so that call has no part in it.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    for (bool flag : GRDailyBonus::loginBonusGetFlags()) EXPECT_FALSE(flag);
    // A claim for a day outside the cycle still moves the time on.
    GRDailyBonus::RecieveDailyBonus(0);
    EXPECT_EQ(GRDailyBonus::recieveLoginBonusTime(), DateTime(2026, 12, 19));
}

TEST_F(GRDailyBonusTest, SaveRecordNewGameRoundTripAndOlderFile) {
    SDDailyBonus record;
    record.Reset();
    // The expected dates depend on the fixture's clock starting on 18 December 2026; a new game's
    // bonuses first fall due at the following midnight.
    EXPECT_EQ(record.recieveLoginBonusTime(), DateTime(2026, 12, 19));
    EXPECT_EQ(record.recieveBatteryBonusTime(), DateTime(2026, 12, 19));
    EXPECT_EQ(record.loginBonusDay(), 0);
    ASSERT_TRUE(record.loginBonusGetFlags());
    EXPECT_EQ(record.loginBonusGetFlags()->size(), 15u);
    // Reset fills the running rules as well as the record.
    EXPECT_EQ(GRDailyBonus::recieveLoginBonusTime(), DateTime(2026, 12, 19));

    // The changes go to the rules and not to the record, so the checks after Save show that it
    // copies them across.
    GRDailyBonus::loginBonusDay(4);
    GRDailyBonus::SetLoginBonusGetFlags(3, true);
    GRDailyBonus::recieveBatteryBonusTime(DateTime(2027, 3, 1));
    record.Save();
    EXPECT_EQ(record.loginBonusDay(), 4);
    EXPECT_TRUE((*record.loginBonusGetFlags())[3]);

    // Loading twice must give the same state as loading once.
    for (int pass = 0; pass < 2; ++pass) {
        record.Load();
        record.PostLoad();
        EXPECT_EQ(GRDailyBonus::loginBonusDay(), 4);
        EXPECT_TRUE(GRDailyBonus::GetLoginBonusGetFlags(3));
        EXPECT_FALSE(GRDailyBonus::GetLoginBonusGetFlags(2));
        EXPECT_EQ(GRDailyBonus::recieveBatteryBonusTime(), DateTime(2027, 3, 1));
    }

    SDDailyBonus older;
    // Stands for a file that has no flags; CheckLoadData has to supply 15 cleared ones before the
    // load.
    older.m_loginBonusGetFlags.reset();
    older.CheckLoadData();
    ASSERT_TRUE(older.loginBonusGetFlags());
    EXPECT_EQ(*older.loginBonusGetFlags(), std::vector<bool>(15, false));
    older.Load();
    // Flag 3 was set by the earlier loads, so this shows that loading replaces the old flags and
    // does not merge with them.
    EXPECT_FALSE(GRDailyBonus::GetLoginBonusGetFlags(3));
}

}  // namespace
