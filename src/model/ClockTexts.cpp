/*
 * Caches the date and offset texts of a clock, making the dates again when the day number changes
 * and the offset text when one of its compared inputs does.
 */
#include "model/ClockTexts.h"

#include "model/TextHelpers.h"
#include "timezone/CityDef.h"
#include "timezone/TimeZoneRules.h"

void ClockTexts::SetDay(TDateTime local) {
    const int day = DayNumber(local);
    if (day == DayShown)
        return;
    DayShown = day;
    Long = LongDateText(local);
    Short = ShortDateText(local);
    Day = WeekdayText(local);
}

const std::string& ClockTexts::Offset(const CityDef& city, double biasDays, bool daylightSaving) {
    // OffsetMade covers the first call, when the zero defaults could match a real city's values.
    if (!OffsetMade || city.UtcOffset != UtcOffset || biasDays != BiasDays || daylightSaving != DaylightSaving) {
        OffsetShown = OffsetText(city, biasDays, daylightSaving);
        OffsetMade = true;
        UtcOffset = city.UtcOffset;
        BiasDays = biasDays;
        DaylightSaving = daylightSaving;
    }
    return OffsetShown;
}
