/*
 * Checks DateTime and TimeSpan as whole counts of ticks, 100 ns each, starting from 0001/01/01.
 * Calendar parts are turned into ticks and back, differences of dates become spans, and sums are
 * held within the range of dates. The last test replaces the wall clock's source, which is static
 * state, and has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/StaticState.h"
#include "engine/core/WallClock.h"

namespace {
using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, CalendarPartsRoundTripThroughTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // The cases include both ends of the range, the leap day of 2000, and 1 March 2100, which
    // follows a February of 28 days.
    for (const Case c :
         {Case{1, 1, 1, 0, 0, 0, 0}, Case{1900, 1, 1, 0, 0, 0, 0}, Case{1970, 1, 1, 0, 0, 0, 0},
          Case{2000, 2, 29, 23, 59, 59, 999}, Case{2024, 12, 31, 12, 30, 15, 250},
          Case{2100, 3, 1, 1, 2, 3, 4}, Case{9999, 12, 31, 23, 59, 59, 999}}) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        const DateTime back = DateTime::FromTicks(t.Ticks());
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719,162 days lie between the two dates, at 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // A millisecond is 10,000 ticks, so 9,999 more reach the last tick before the year 10000.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9'999), DateTime::MaxValue());
}

// Refused in every build, not only where assertions are on: saves carry dates.
TEST(DateTime, PartsThatNameNoRealDateTimeAreRefused) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each case has one part out of place, so no check can hide behind another. 1900 is divisible
    // by 100 but not by 400, so it has no 29 February.
    for (const Case c :
         {Case{0, 1, 1, 0, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0, 0}, Case{2024, 0, 1, 0, 0, 0, 0},
          Case{2024, 13, 1, 0, 0, 0, 0}, Case{2024, 1, 0, 0, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0, 0},
          Case{2023, 2, 29, 0, 0, 0, 0}, Case{1900, 2, 29, 0, 0, 0, 0}, Case{2024, 1, 1, 24, 0, 0, 0},
          Case{2024, 1, 1, -1, 0, 0, 0}, Case{2024, 1, 1, 0, 60, 0, 0}, Case{2024, 1, 1, 0, 0, 60, 0},
          Case{2024, 1, 1, 0, 0, 0, 1000}, Case{2024, 1, 1, 0, 0, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi
                                        << ":" << c.s << "." << c.ms);
        // Both ways of making a date must refuse the same parts, one with an empty optional and
        // the other by throwing.
        EXPECT_EQ(DateTime::TryMake(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::nullopt);
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::invalid_argument);
    }
    EXPECT_EQ(DateTime::TryMake(2024, 2, 29, 23, 59, 59, 999), DateTime(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTime, LeapDaysFollowTheGregorianRules) {
    EXPECT_EQ((DateTime(2000, 3, 1) - DateTime(2000, 2, 28)).Days(), 2);  // divisible by 400
    EXPECT_EQ((DateTime(1900, 3, 1) - DateTime(1900, 2, 28)).Days(), 1);  // by 100 only
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).Days(), 2);
    EXPECT_EQ(DateTime(2023, 12, 31).AddDays(1), DateTime(2024, 1, 1));
}

TEST(DateTime, MidnightAndTheNextMidnight) {
    const DateTime t(2024, 2, 29, 23, 59, 59, 999);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.Date().AddDays(1), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).Date(), DateTime(2024, 3, 1));
    // Taking off each component in turn must land on midnight exactly. This works because the time
    // was made from whole milliseconds and has no odd ticks left below them.
    const DateTime stepwise = t.AddHours(-t.Hour())
                                  .AddMinutes(-t.Minute())
                                  .AddSeconds(-t.Second())
                                  .AddMilliseconds(-t.Millisecond());
    EXPECT_EQ(stepwise, DateTime(2024, 2, 29));
}

TEST(DateTime, DifferencesGiveSpansWithComponentsAndTotals) {
    // The span is 1 day 2:05:07.3. Components are what is left within the next larger unit, while
    // totals count the whole span: 86,400 + 7,200 + 300 + 7.3 = 93,907.3 s.
    const TimeSpan span = DateTime(2024, 1, 2, 2, 5, 7, 300) - DateTime(2024, 1, 1);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 5);
    EXPECT_EQ(span.Seconds(), 7);
    EXPECT_EQ(span.Milliseconds(), 300);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 5 / 60.0 + 7.3 / 3600);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'907.3);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(80).TotalMinutes(), 80);
    EXPECT_EQ(TimeSpan::FromMinutes(80).Minutes(), 20) << "the component within the hour";

    // Minus an hour and a half splits into -1 h and -30 min: each component carries the sign,
    // rather than -2 h and +30 min.
    const TimeSpan negative = DateTime(2024, 1, 1) - DateTime(2024, 1, 1, 1, 30);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -5'400);
    EXPECT_LT(negative, TimeSpan());
}

// A result out of range stops at the nearer end instead of wrapping or throwing, for huge and
// infinite amounts too. Adding NaN leaves the date as it was.
TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-std::numeric_limits<double>::infinity()),
              DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::nan("")), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan(std::numeric_limits<std::int64_t>::max()),
              DateTime::MaxValue());
    // The smallest 64-bit value has no positive counterpart, so its negation stops at the largest
    // value, one short of the true result.
    EXPECT_EQ(-TimeSpan(std::numeric_limits<std::int64_t>::min()),
              TimeSpan(std::numeric_limits<std::int64_t>::max()));
}

TEST(DateTime, SecondsAddToTheNearestTick) {
    EXPECT_EQ(DateTime(2020, 1, 1).AddSeconds(0.5), DateTime(2020, 1, 1, 0, 0, 0, 500));
    // 1e-7 s is a single tick, the smallest step a date can take.
    EXPECT_EQ(DateTime(2020, 1, 1).AddSeconds(1e-7).Ticks() - DateTime(2020, 1, 1).Ticks(), 1);
    EXPECT_EQ(DateTime(2020, 1, 1).AddMinutes(90), DateTime(2020, 1, 1, 1, 30));
}

// The year is padded to four digits and the milliseconds are dropped, not rounded.
TEST(DateTime, TextIsYearMonthDayAndTwentyFourHourTime) {
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, 500).ToString(), "2020/01/01 00:00:00");
    EXPECT_EQ(DateTime(987, 11, 5, 23, 7, 9).ToString(), "0987/11/05 23:07:09");
    EXPECT_EQ(DateTime().ToString(), "0001/01/01 00:00:00");
}

// The source counts microseconds since the start of 1970.
std::int64_t FixedClock() {
    return 1'700'000'000'123'456;
}  // 2023-11-14 22:13:20.123456 UTC

TEST(DateTime, UtcNowReadsTheWallClockUntilItIsPutBack) {
    engine::WallClock::SetSource(&FixedClock);
    const DateTime now = DateTime::UtcNow();
    // The fraction .123456 s is 123 ms and 456 microseconds, and at 10 ticks each the latter make
    // 4,560.
    EXPECT_EQ(now, DateTime(2023, 11, 14, 22, 13, 20, 123).AddTicks(4'560));
    // Puts the real clock back; without it later tests in this process would go on reading the
    // fixed time, whose year is 2023.
    engine::ResetStaticState();
    EXPECT_GT(DateTime::UtcNow().Year(), 2023);
}

}  // namespace
