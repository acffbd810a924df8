#pragma once

#include "base/DateTime.h"
#include "timezone/CityDef.h"

#include <string>

namespace vorda {

// A city's time is UTC plus its fixed offset, plus one hour while daylight
// saving is on. Daylight saving runs from local midnight of the start day to
// local midnight of the end day, each the n-th weekday of a month.

// t + minutes, the minute fraction formed in extended precision.
DateTime AddMinutes(DateTime t, int minutes);

// The city's offset in whole minutes (fractions of a minute truncated), plus 60 with daylight saving.
int OffsetMinutes(const CityDef& city, bool daylightSaving);

DateTime LocalFromUtc(const CityDef& city, bool daylightSaving, DateTime utc);
// Uses the flag as given, whatever date local has.
DateTime UtcFromLocal(const CityDef& city, bool daylightSaving, DateTime local);

// Day number of the week-th (1..4, 5 = last) weekday (1 = Monday .. 7 = Sunday;
// 0 = day 1, 8, 15, 22 or 29) of month in year. Raises ConvertError for a rule
// out of range.
int TransitionDay(int year, int week, int weekday, int month);

// Whether daylight saving is on for a clock of city showing localTime, which was
// computed with the clock's current flag. The days are compared on standard
// time, so the hour that repeats at the end of daylight saving does not toggle
// the flag at every update. Raises ConvertError for a rule out of range.
bool EvaluateDaylightSaving(const CityDef& city, DateTime localTime, bool currentFlag);

// Hours between a place offsetHours east of UTC and a place whose bias (UTC
// minus local) is biasDays: "+9", "-3.5", "+5.8" (for 5.75); empty when they agree.
std::string OffsetText(double offsetHours, double biasDays);

} // namespace vorda
