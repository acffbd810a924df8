#pragma once

// Time, date and duration texts shown by clocks, feeds, alarms and dialogs.
// Names are fixed English words whatever the system language.

#include "base/DateTime.h"
#include "base/Translatable.h"

#include <array>
#include <string>

namespace vorda {

// Monday = 0 ... Sunday = 6.
int WeekdayIndex(DateTime t);

// Format 1 "hh:nn", 2 "hh:nn:ss", 3 "h:nn am/pm"; any other value as 1.
std::string TimeText(DateTime t, int format);
std::string LongDateText(DateTime t);  // Saturday, December 23
std::string ShortDateText(DateTime t); // Sat, Dec 23
std::string WeekdayText(DateTime t);   // Sat
// The shapes of those dates ("%1, %2 %3": weekday, month, day), by which a window finds their
// parts to show them in the user's language, the names translated and in that language's order.
inline constexpr std::array<const char*, 2> kDatePatterns = {QT_TRANSLATE_NOOP("vorda::Dates", "%1, %2 %3"),
                                                             QT_TRANSLATE_NOOP("vorda::Dates", "%1 %2")};
// Duration in days: "1 Day, 12 Hours, 0 Minutes", "59 Seconds", "Now", "Finished" (its words
// are translated where shown: platform/TranslatedText.h).
std::string DurationText(double days);

} // namespace vorda
