#pragma once

#include <cstdint>
#include <stdexcept>

namespace vorda {

// Date-time values count days since 1899-12-30 00:00. The integer part
// (truncated toward zero) is the day number, the fraction the time of day;
// for negative values the fraction still counts forward from midnight.
using TDateTime = double;

// Raised by the encoders (and by everything built on them) for impossible
// dates and times.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidTimeEncode = "Invalid argument to time encode";
inline constexpr const char* kInvalidDateEncode = "Invalid argument to date encode";

inline constexpr double kOneMinute = 1.0 / 1440.0;
inline constexpr double kOneSecond = 1.0 / 86400.0;

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Proleptic Gregorian, years 1..9999; anything else raises ConvertError.
TDateTime EncodeDate(int year, int month, int day);
// hour 0..23, minute and second 0..59, msec 0..999; anything else raises ConvertError.
TDateTime EncodeTime(int hour, int minute, int second, int msec);

// The date-time of a day number (EncodeDate) and a time of day (EncodeTime).
// Their sum, except before 1899-12-30: there the time counts forward from
// midnight away from zero (-1.25 is 1899-12-29 06:00), so it is subtracted.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Both round the value to whole milliseconds first, so a value a hair below
// midnight decodes as the next day at 00:00:00.000 rather than 23:59:59.999.
void DecodeDate(TDateTime t, int& year, int& month, int& day);
void DecodeTime(TDateTime t, int& hour, int& minute, int& second, int& msec);

// t is a finite value whose date (after the millisecond rounding above) lies in
// years 1..9999: only such values encode, decode and convert without harm.
bool IsValidDateTime(TDateTime t);

// Day number of t (after the millisecond rounding above).
int DayNumber(TDateTime t);
// Sunday = 1 ... Saturday = 7.
int DayOfWeek(TDateTime t);

// Seconds since 1970-01-01 00:00 (UTC when t is UTC).
TDateTime UnixToDateTime(std::int64_t seconds);

} // namespace vorda
