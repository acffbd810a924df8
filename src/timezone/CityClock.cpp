/*
 * Converts between UTC and a city's local time. Each query first asks CityZone for the city's zone
 * data and uses it while the moment passes InZoneRange; otherwise it falls back on the city's own
 * offset and rule. Zone data works in whole Unix seconds, so moments are converted on the way in
 * and out.
 */
#include "timezone/CityClock.h"

#include "timezone/TimeZoneRules.h"
#include "timezone/ZoneInfo.h"

#include <cmath>

namespace vorda {

namespace {

constexpr DateTime UnixEpoch(25569.0); // 1970-01-01
constexpr double SecondsPerDay = 86400.0;

// Moments the zone data answers for; others take the city's own rule.
bool InZoneRange(DateTime t) {
    // Keeps NaN, infinities and extreme dates away from the integer conversion in UnixSecondsOf,
    // which is undefined for a value that does not fit.
    return std::isfinite(t.Days()) && std::fabs(t.Days()) < 3.0e6;
}

} // namespace

// Rounds down, not towards zero: half a second before 1970 gives -1.
std::int64_t UnixSecondsOf(DateTime t) {
    // A tick's moment carries milliseconds: a hair below a whole second is that second.
    return static_cast<std::int64_t>(std::floor((t - UnixEpoch) * SecondsPerDay + 1e-4));
}

DateTime DateTimeOfUnixSeconds(std::int64_t seconds) {
    return UnixEpoch + static_cast<double>(seconds) / SecondsPerDay;
}

const ZoneInfo* CityZone(const CityDef& city) {
    if (!city.ZoneLooked) {
        // Set before the load, so a zone the system lacks is not looked for again at every call.
        city.ZoneLooked = true;
        if (!city.Zone.empty())
            city.ZoneData = LoadSystemZone(city.Zone);
    }
    return city.ZoneData.get();
}

CityMoment CityTimeAt(const CityDef& city, DateTime utc, bool currentFlag) {
    if (const ZoneInfo* zone = CityZone(city); zone && InZoneRange(utc)) {
        const ZoneOffset offset = zone->At(UnixSecondsOf(utc));
        return {utc + offset.UtcOffset / SecondsPerDay, offset.DaylightSaving, offset.UtcOffset / 3600.0};
    }
    CityMoment moment;
    moment.Local = LocalFromUtc(city, currentFlag, utc);
    moment.OffsetHours = static_cast<double>(city.UtcOffset) + (currentFlag ? 1.0 : 0.0);
    moment.DaylightSaving = EvaluateDaylightSaving(city, moment.Local, currentFlag);
    return moment;
}

DateTime CityUtcFromLocal(const CityDef& city, DateTime local, bool daylightSaving) {
    if (const ZoneInfo* zone = CityZone(city); zone && InZoneRange(local)) {
        const std::int64_t whole = UnixSecondsOf(local);
        // The zone takes whole seconds: of 12:00:00.25 the .25 is set aside here and added back
        // after the shift.
        const double fraction = local - DateTimeOfUnixSeconds(whole);
        return DateTimeOfUnixSeconds(zone->UtcFromLocal(whole)) + fraction;
    }
    return UtcFromLocal(city, daylightSaving, local);
}

int LocalTimeOccurrences(const CityDef& city, DateTime local) {
    const ZoneInfo* zone = CityZone(city);
    return zone && InZoneRange(local) ? zone->Occurrences(UnixSecondsOf(local)) : 1;
}

double StandardOffsetHours(const CityDef& city, DateTime utc) {
    const ZoneInfo* zone = CityZone(city);
    return zone && InZoneRange(utc) ? zone->StandardOffsetAt(UnixSecondsOf(utc)) / 3600.0
                                    : static_cast<double>(city.UtcOffset);
}

} // namespace vorda
