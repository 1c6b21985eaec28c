/*
 * Converts calendar dates to day counts and back, and keeps tick arithmetic from wrapping. Span
 * sums go through SaturatingAdd; date-times pass the result on to FromTicks, which clamps it to
 * the calendar's range, so adding a huge span ends at MaxValue. The throwing constructor and
 * TryMake share IsValid, whose checks the day arithmetic relies on. Year, Month and Day each
 * decode the tick count anew.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/WallClock.h"

namespace engine {
namespace {
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// Ticks of 1970-01-01 00:00:00.
constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // Overflow needs both operands on the same side of zero, so the sign of b alone tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kInt64Max : kInt64Min;
    return sum;
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}
}  // namespace

TimeSpan TimeSpan::FromUnits(double amount, std::int64_t ticksPerUnit) {
    const double ticks = amount * static_cast<double>(ticksPerUnit);
    // NaN fails both comparisons below and would reach llround, whose result for it is
    // unspecified.
    if (std::isnan(ticks)) return TimeSpan();
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (ticks >= kLimit) return TimeSpan(kInt64Max);
    if (ticks <= -kLimit) return TimeSpan(kInt64Min);
    // Rounds to the nearest tick, halves away from zero: 1.5 seconds is 15,000,000 ticks, and
    // 0.00004 milliseconds (0.4 tick) is 0.
    return TimeSpan(std::llround(ticks));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(m_ticks, other.m_ticks));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + (-other);
}
TimeSpan TimeSpan::operator-() const {
    // The smallest value has no positive counterpart in 64 bits, so its negation stops one short,
    // at the largest.
    return TimeSpan(m_ticks == kInt64Min ? kInt64Max : -m_ticks);
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before DaysInMonth is called; the short-circuit keeps a bad month from
    // indexing outside its table.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second, millisecond);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        using std::to_string;
        throw std::invalid_argument("DateTime: " + to_string(year) + "-" + to_string(month) + "-" +
                                    to_string(day) + " " + to_string(hour) + ":" + to_string(minute) + ":" +
                                    to_string(second) + "." + to_string(millisecond) +
                                    " names no real date-time");
    }
    m_ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
              millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime d;
    d.m_ticks = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    return d;
}

DateTime DateTime::UtcNow() {
    const std::int64_t micros = WallClock::NowUnixMicroseconds();
    // One microsecond is 10 ticks; the division tests for overflow before multiplying.
    return FromTicks(SaturatingAdd(kUnixEpochTicks, micros > kInt64Max / 10 ? kInt64Max : micros * 10));
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return FromTicks(SaturatingAdd(m_ticks, ticks));
}

// Civil-from-days and back after H. Hinnant's public-domain algorithms, shifted to day 0 =
// 0001-01-01 (a Monday of the proleptic Gregorian calendar).
std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Years are counted from 1 March, which puts the leap day last. For 1970-01-01: y 1969, era 4,
    // yoe 369, doy 306, doe 135080, and 584388 + 135080 - 306 = 719162, the day count in
    // kUnixEpochTicks.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;  // years are >= 0 here
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146097 + doe - 306;
}

void DateTime::ToCivil(int& year, int& month, int& day) const {
    const std::int64_t z = m_ticks / TimeSpan::TicksPerDay + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day, doe 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March, so 10 and 11 are January and February of the next calendar year. Day 0
    // gives z 306, doy 306, mp 10: 0001-01-01.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const {
    int y, m, d;
    ToCivil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    ToCivil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    ToCivil(y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    ToCivil(y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return text;
}

}  // namespace engine
