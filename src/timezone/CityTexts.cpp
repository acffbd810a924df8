/*
 * Turns the numbers of a daylight saving rule into an English phrase, and the text of an offset
 * field into a number. RuleText takes its words from the three name tables and fills them into a
 * pattern. ParseOffset trims, unifies the separator, filters the characters and only then
 * converts, returning nothing at the first step that fails.
 */
#include "timezone/CityTexts.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vorda {

// Rule values start at 1, so value 1 is entry 0 and the order carries the meaning.
// QT_TRANSLATE_NOOP only marks the strings for translation; the entries stay English.
const char* const kWeekNames[5] = {
    QT_TRANSLATE_NOOP("vorda::CityTexts", "1st"), QT_TRANSLATE_NOOP("vorda::CityTexts", "2nd"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "3rd"), QT_TRANSLATE_NOOP("vorda::CityTexts", "4th"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "Last")};
const char* const kWeekdayNames[7] = {
    QT_TRANSLATE_NOOP("vorda::CityTexts", "Monday"),    QT_TRANSLATE_NOOP("vorda::CityTexts", "Tuesday"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "Wednesday"), QT_TRANSLATE_NOOP("vorda::CityTexts", "Thursday"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "Friday"),    QT_TRANSLATE_NOOP("vorda::CityTexts", "Saturday"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "Sunday")};
const char* const kMonthNames[12] = {
    QT_TRANSLATE_NOOP("vorda::CityTexts", "January"),   QT_TRANSLATE_NOOP("vorda::CityTexts", "February"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "March"),     QT_TRANSLATE_NOOP("vorda::CityTexts", "April"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "May"),       QT_TRANSLATE_NOOP("vorda::CityTexts", "June"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "July"),      QT_TRANSLATE_NOOP("vorda::CityTexts", "August"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "September"), QT_TRANSLATE_NOOP("vorda::CityTexts", "October"),
    QT_TRANSLATE_NOOP("vorda::CityTexts", "November"),  QT_TRANSLATE_NOOP("vorda::CityTexts", "December")};

namespace {
const char* Name(const char* const* table, int size, int value) {
    return value >= 1 && value <= size ? table[value - 1] : "";
}
} // namespace

std::string RuleText(int week, int weekday, int month) {
    const std::string w = Name(kWeekNames, 5, week);
    const std::string m = Name(kMonthNames, 12, month);
    // Weekday 0 means the rule names no weekday: 2, 0, 5 gives "2nd day of May", while 5, 7, 3
    // gives "Last Sunday of March".
    if (weekday != 0)
        return FillIn(kRulePatterns[1], {w, Name(kWeekdayNames, 7, weekday), m});
    if (month != 0)
        return FillIn(kRulePatterns[0], {w, m});
    return {};
}

std::optional<double> ParseOffset(std::string_view text, char localeDecimalSeparator) {
    std::string s(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    for (char& c : s)
        if (c == localeDecimalSeparator)
            c = '.';
    // strtod also takes "inf", "nan" and hexadecimal such as "0x1F"; this filter turns them away.
    if (s.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return std::nullopt;
    // Created once and kept; with it the point is the decimal separator whatever locale the
    // program runs in.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    const double v = strtod_l(s.c_str(), &end, c);
    // "1-2" and "5.5.5" pass the filter but leave characters unread, and a lone "-" converts
    // nothing.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return std::nullopt;
    if (v > 99 || v < -100000)
        return std::nullopt;
    return v;
}

} // namespace vorda
