/*
 * Works out a city's offset from UTC and whether daylight saving holds on a given day. Both
 * conversions between local time and UTC take their minutes from OffsetMinutes, so they use the
 * same shift. EvaluateDaylightSaving gets the year's two change days from TransitionDay and
 * compares whole days.
 */
#include "timezone/TimeZoneRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorda {

DateTime AddMinutes(DateTime t, int minutes) {
    const double delta = static_cast<double>(static_cast<long double>(minutes) * (1.0L / 1440.0L));
    return t + delta;
}

int OffsetMinutes(const CityDef& city, bool daylightSaving) {
    // A corrupt settings file may carry any float; keep the minutes in range.
    const double hours = std::isfinite(city.UtcOffset) ? std::clamp(static_cast<double>(city.UtcOffset), -1e5, 1e5) : 0;
    // Truncates towards zero: 5.75 gives 345 and -3.5 gives -210. The clamp above limits the
    // result to 6,000,000 either way, which fits an int.
    int m = static_cast<int>(hours * 60.0);
    if (daylightSaving)
        m += 60;
    return m;
}

DateTime LocalFromUtc(const CityDef& city, bool daylightSaving, DateTime utc) {
    return AddMinutes(utc, OffsetMinutes(city, daylightSaving));
}

DateTime UtcFromLocal(const CityDef& city, bool daylightSaving, DateTime local) {
    return AddMinutes(local, -OffsetMinutes(city, daylightSaving));
}

int TransitionDay(int year, int week, int weekday, int month) {
    if (week < 1 || week > 5 || weekday < 0 || weekday > 7 || month < 1 || month > 12)
        throw ConvertError(kInvalidDateEncode);
    int e = 1;
    if (weekday != 0) {
        const int first = DayOfWeek(EncodeDate(year, month, 1)); // Sunday = 1
        // March 2024 begins on a Friday: first is 6 and w is 4, so for Sunday (7) e is 3, the
        // first Sunday.
        const int w = (first + 5) % 7;                           // Monday = 0
        e = weekday - w;
        if (e <= 0)
            e += 7;
    }
    int n = week;
    // Week 5 means the last one. In March 2024, 3 + 28 = 31 fits, giving the 31st; in April 2024,
    // 7 + 28 = 35 does not, so n is 4 and the day is the 28th.
    if (week == 5)
        n = e + 28 <= DaysInMonth(year, month) ? 5 : 4;
    return static_cast<int>(EncodeDate(year, month, 7 * n + e - 7).Days());
}

bool EvaluateDaylightSaving(const CityDef& city, DateTime localTime, bool currentFlag) {
    if (city.StartWeek == 0)
        return false;
    // Days are compared in standard time: with the flag on, 00:30 on the end day counts as 23:30
    // the day before, so the flag holds until the clock shows 01:00.
    const DateTime standard = currentFlag ? AddMinutes(localTime, -60) : localTime;
    int year = 0, month = 0, day = 0;
    DecodeDate(standard, year, month, day);
    const int d = DayNumber(standard);
    const int s = TransitionDay(year, city.StartWeek, city.StartDay, city.StartMonth);
    const int e = TransitionDay(year, city.EndWeek, city.EndDay, city.EndMonth);
    // The period runs over the new year: with October to April, January passes by d < e and
    // November by d >= s.
    if (city.StartMonth > city.EndMonth)
        return d >= s || d < e;
    if (city.StartMonth < city.EndMonth)
        return s <= d && d < e;
    return true;
}

std::string OffsetText(double offsetHours, double biasDays) {
    double h = offsetHours + biasDays * 24.0;
    // Biases arrive as minute fractions of a day; snap to whole seconds so that
    // rounding noise does not show as "+14.0".
    h = std::round(h * 3600.0) / 3600.0;
    if (h == 0.0)
        return {};
    char buf[64]; // room for the largest float
    // floor also finds the fraction of negatives: -3.5 leaves 0.5. Only the plus needs writing
    // out, as printf supplies the minus.
    if (h - std::floor(h) > 0)
        std::snprintf(buf, sizeof buf, h > 0 ? "+%2.1f" : "%2.1f", h);
    else
        std::snprintf(buf, sizeof buf, h > 0 ? "+%.0f" : "%.0f", h); // h is whole here, of any size
    return buf;
}

} // namespace vorda
