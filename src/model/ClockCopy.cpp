/*
 * Builds the copied line from a city time worked out afresh from the shared time, while an
 * exercise clock keeps its stored LocalTime and gets no offset.
 */
#include "model/ClockCopy.h"

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"
#include "timezone/CityClock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorda {

std::string UtcOffsetText(double offsetHours) {
    // Rounding comes before the sign and the split, so 5.9999 hours is 360 minutes and gives
    // "UTC+06:00", not 60 in the minutes place. For -9.5 the -570 minutes give the sign, and labs
    // keeps it out of the digits: "UTC-09:30".
    const long minutes = std::lround(offsetHours * 60.0);
    if (minutes == 0)
        return "UTC";
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld", minutes < 0 ? '-' : '+', std::labs(minutes) / 60,
                  std::labs(minutes) % 60);
    return text;
}

std::string ClockCopyText(const Item& clock) {
    DateTime local = clock.LocalTime;
    std::string offset;
    if (!clock.ExerciseClock && clock.City != nullptr) {
        const SharedTimeValues& time = clock.List().Time();
        // The clock's time and its offset from one reading, so they cannot disagree across a change.
        const CityMoment moment =
            CityTimeAt(*clock.City, time.Converting ? time.ConvertTime : time.UtcNow, clock.DaylightSaving);
        local = moment.Local;
        offset = ", " + UtcOffsetText(moment.OffsetHours);
    }
    int year = 0, month = 0, day = 0;
    DecodeDate(local, year, month, day);
    return clock.CityName() + ", " + LongDateText(local) + ", " + std::to_string(year) + ", " +
           TimeText(local, clock.Format) + offset;
}

} // namespace vorda
