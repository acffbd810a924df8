#pragma once

// Time, date and duration texts shown by clocks, feeds, alarms and dialogs.
// Names are fixed English words whatever the system language.

#include "base/DateTime.h"

#include <string>

namespace vorda {

// Monday = 0 ... Sunday = 6.
int WeekdayIndex(DateTime t);

// Format 1 "hh:nn", 2 "hh:nn:ss", 3 "h:nn am/pm"; any other value as 1.
std::string TimeText(DateTime t, int format);
std::string LongDateText(DateTime t);  // Saturday, December 23
std::string ShortDateText(DateTime t); // Sat, Dec 23
std::string WeekdayText(DateTime t);   // Sat
// Duration in days: "1 Day, 12 Hours, 0 Minutes", "59 Seconds", "Now", "Finished" (its words
// are translated where shown: platform/TranslatedText.h).
std::string DurationText(double days);

} // namespace vorda
