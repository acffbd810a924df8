/*
 * Caches a clock's date and offset texts, each remade only when its day number or offset inputs
 * differ from the last ones.
 */
#include "model/ClockTexts.h"

#include "model/TextHelpers.h"
#include "timezone/TimeZoneRules.h"

namespace vorda {

void ClockTexts::SetDay(DateTime local) {
    const int day = DayNumber(local);
    if (day == DayShown)
        return;
    DayShown = day;
    Long = LongDateText(local);
    Short = ShortDateText(local);
    Day = WeekdayText(local);
}

const std::string& ClockTexts::Offset(double offsetHours, double biasDays) {
    // Without OffsetMade, a first call with 0 and 0 would match the starting values and return an
    // empty text.
    if (!OffsetMade || offsetHours != OffsetHours || biasDays != BiasDays) {
        OffsetShown = OffsetText(offsetHours, biasDays);
        OffsetMade = true;
        OffsetHours = offsetHours;
        BiasDays = biasDays;
    }
    return OffsetShown;
}

} // namespace vorda
