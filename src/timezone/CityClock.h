#pragma once
// A city's local time: from its IANA zone where the system knows it, at every
// moment and changing at the real instant; else (user cities, files without
// zones, zones the system lacks) from its offset and yearly rule.

#include "base/DateTime.h"
#include "timezone/CityDef.h"

namespace vorda {

class ZoneInfo;

struct CityMoment {
    DateTime Local;
    bool DaylightSaving = false;
    double OffsetHours = 0; // east of UTC, daylight saving included
};

// The city's zone, read from the system the first time it is asked for; null
// when the city has none or the system does not know it.
const ZoneInfo* CityZone(const CityDef& city);

// The city's time at utc. currentFlag is the daylight-saving flag a clock of a
// rule city carries from its last update: its time is computed with it, and
// the flag returned is the one for the next update. A zone city's time and flag
// are exact whatever the flag. Raises ConvertError for a rule out of range.
CityMoment CityTimeAt(const CityDef& city, DateTime utc, bool currentFlag);

// The UTC moment of the city's local time. A zone city's repeated hour gives
// its first occurrence and a skipped hour the moment the clocks change; a rule
// city uses the flag as given.
DateTime CityUtcFromLocal(const CityDef& city, DateTime local, bool daylightSaving);

// The city's standard offset in hours at utc, daylight saving left out: its
// zone's where the system knows it, else the file's.
double StandardOffsetHours(const CityDef& city, DateTime utc);

// How often the city's clocks show this local time: 0 where it is skipped when
// they go forward, 2 where it repeats when they go back, else 1 (always 1 for a
// rule city, whose flag decides).
int LocalTimeOccurrences(const CityDef& city, DateTime local);

// Whole seconds since 1970 of a date-time, and back; the fraction of a second is kept by the callers.
std::int64_t UnixSecondsOf(DateTime t);
DateTime DateTimeOfUnixSeconds(std::int64_t seconds);

} // namespace vorda
