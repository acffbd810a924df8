#pragma once

#include "base/Translatable.h"

#include <cstdint>
#include <stdexcept>

namespace vorda {

// A moment, counted in days since 1899-12-30 00:00. The integer part
// (truncated toward zero) is the day number, the fraction the time of day;
// for negative values the fraction still counts forward from midnight.
// Spans between moments are plain numbers of days.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days)
        : Value(days) {}

    constexpr double Days() const { return Value; }

    constexpr DateTime& operator+=(double days) {
        Value += days;
        return *this;
    }
    constexpr DateTime& operator-=(double days) {
        Value -= days;
        return *this;
    }
    friend constexpr DateTime operator+(DateTime t, double days) { return DateTime(t.Value + days); }
    friend constexpr DateTime operator+(double days, DateTime t) { return DateTime(days + t.Value); }
    friend constexpr DateTime operator-(DateTime t, double days) { return DateTime(t.Value - days); }
    // Days from b to a.
    friend constexpr double operator-(DateTime a, DateTime b) { return a.Value - b.Value; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.Value == b.Value; }
    friend constexpr bool operator!=(DateTime a, DateTime b) { return a.Value != b.Value; }
    friend constexpr bool operator<(DateTime a, DateTime b) { return a.Value < b.Value; }
    friend constexpr bool operator<=(DateTime a, DateTime b) { return a.Value <= b.Value; }
    friend constexpr bool operator>(DateTime a, DateTime b) { return a.Value > b.Value; }
    friend constexpr bool operator>=(DateTime a, DateTime b) { return a.Value >= b.Value; }

private:
    double Value = 0;
};

// Raised by the encoders (and by everything built on them) for impossible
// dates and times.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidTimeEncode =
    QT_TRANSLATE_NOOP("vorda::SettingsProblems", "Invalid argument to time encode");
inline constexpr const char* kInvalidDateEncode =
    QT_TRANSLATE_NOOP("vorda::SettingsProblems", "Invalid argument to date encode");

// Spans in days.
inline constexpr double kOneMinute = 1.0 / 1440.0;
inline constexpr double kOneSecond = 1.0 / 86400.0;

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Proleptic Gregorian, years 1..9999; anything else raises ConvertError.
DateTime EncodeDate(int year, int month, int day);
// The time of day as a fraction of a day. hour 0..23, minute and second 0..59,
// msec 0..999; anything else raises ConvertError.
double EncodeTime(int hour, int minute, int second, int msec);

// The moment of a date (EncodeDate) at a time of day (EncodeTime).
// Their sum, except before 1899-12-30: there the time counts forward from
// midnight away from zero (-1.25 is 1899-12-29 06:00), so it is subtracted.
DateTime ComposeDateTime(DateTime date, double timeOfDay);

// Both round the value to whole milliseconds first, so a value a hair below
// midnight decodes as the next day at 00:00:00.000 rather than 23:59:59.999.
void DecodeDate(DateTime t, int& year, int& month, int& day);
void DecodeTime(DateTime t, int& hour, int& minute, int& second, int& msec);

// t is a finite value whose date (after the millisecond rounding above) lies in
// years 1..9999: only such values encode, decode and convert without harm.
bool IsValidDateTime(DateTime t);

// Day number of t (after the millisecond rounding above).
int DayNumber(DateTime t);
// Sunday = 1 ... Saturday = 7.
int DayOfWeek(DateTime t);

// Seconds since 1970-01-01 00:00 (UTC when t is UTC).
DateTime UnixToDateTime(std::int64_t seconds);

} // namespace vorda
