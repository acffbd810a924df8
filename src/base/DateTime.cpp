/*
 * Converts between day counts and calendar fields by way of integers: a value is rounded to whole
 * milliseconds, split into day number and remainder, and the day number is shifted to the 1970
 * epoch for the calendar arithmetic. The encoders check their arguments and throw; the decoders
 * check nothing, so IsValidDateTime has to come first for a value that may be out of range.
 */
#include "base/DateTime.h"

#include <cmath>
#include <cstdlib>

namespace vorda {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Day number of 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25569;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from 1 March, which puts the leap day last; January and February belong
    // to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: for May, 308
    // / 5 = 61, that is 31 + 30.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing. Day 1460, a 29 February, gives 1459 / 365 = 3 and
    // stays in year 3; 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

std::int64_t TotalMs(DateTime t) {
    return std::llround(t.Days() * static_cast<double>(kMsPerDay));
}

} // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ConvertError(kInvalidDateEncode);
    return DateTime(static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                                        kUnixEpochDay));
}

double EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw ConvertError(kInvalidTimeEncode);
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / static_cast<double>(kMsPerDay);
}

DateTime ComposeDateTime(DateTime date, double timeOfDay) {
    return date.Days() < 0 ? date - timeOfDay : date + timeOfDay;
}

// The negated comparison turns NaN away too. It must precede DecodeDate, which narrows the day
// number to int.
bool IsValidDateTime(DateTime t) {
    // Beyond this the millisecond count could overflow; and it is far past year 9999 anyway.
    if (!(std::fabs(t.Days()) < 1e7))
        return false;
    int year, month, day;
    DecodeDate(t, year, month, day);
    return year >= 1 && year <= 9999;
}

int DayNumber(DateTime t) {
    return static_cast<int>(TotalMs(t) / kMsPerDay);
}

void DecodeDate(DateTime t, int& year, int& month, int& day) {
    CivilFromDays(DayNumber(t) - kUnixEpochDay, year, month, day);
}

void DecodeTime(DateTime t, int& hour, int& minute, int& second, int& msec) {
    // The remainder has the sign of the value: -1.25 leaves -21600000 ms, whose absolute value is
    // 06:00.
    std::int64_t ms = std::llabs(TotalMs(t) % kMsPerDay);
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

int DayOfWeek(DateTime t) {
    // Day 0 (1899-12-30) was a Saturday.
    const int r = (DayNumber(t) % 7 + 7) % 7;
    // Turns Saturday = 0 into Sunday = 1: day 0 gives 6 % 7 + 1 = 7, day 1 gives 7 % 7 + 1 = 1.
    return (r + 6) % 7 + 1;
}

DateTime UnixToDateTime(std::int64_t seconds) {
    return DateTime(static_cast<double>(kUnixEpochDay) + static_cast<double>(seconds) / 86400.0);
}

} // namespace vorda
