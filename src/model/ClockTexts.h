#pragma once
// The texts of a clock that change seldom (the dates of its day, its offset), made again
// only when what they are made from changes: a clock shows them every second.

#include "base/DateTime.h"

#include <climits>
#include <string>

namespace vorda {

class ClockTexts {
public:
    // The date texts of local's day.
    void SetDay(DateTime local);
    const std::string& LongDate() const { return Long; }
    const std::string& ShortDate() const { return Short; }
    const std::string& Weekday() const { return Day; }
    // OffsetText of a place offsetHours east of UTC.
    const std::string& Offset(double offsetHours, double biasDays);

private:
    int DayShown = INT_MIN;
    std::string Long, Short, Day;
    bool OffsetMade = false;
    double OffsetHours = 0;
    double BiasDays = 0;
    std::string OffsetShown;
};

} // namespace vorda
