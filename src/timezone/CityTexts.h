#pragma once

#include "base/Translatable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vorda {

// Names of the rule lists, in list order (week 1..5, weekday 1..7, month 1..12).
extern const char* const kWeekNames[5];
extern const char* const kWeekdayNames[7];
extern const char* const kMonthNames[12];

// The shapes of RuleText's texts, for their translation where they are shown.
inline constexpr std::array<const char*, 2> kRulePatterns = {QT_TRANSLATE_NOOP("vorda::CityTexts", "%1 day of %2"),
                                                             QT_TRANSLATE_NOOP("vorda::CityTexts", "%1 %2 of %3")};

// "Last Sunday of March", "2nd day of May", or empty.
std::string RuleText(int week, int weekday, int month);

// The user city editor's offset field: a number with a point or with the
// locale's decimal separator. Empty when it is no number, above 99 or so far
// below zero that minute arithmetic on it would overflow.
std::optional<double> ParseOffset(std::string_view text, char localeDecimalSeparator);

} // namespace vorda
