#include "timezone/CityTexts.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace vorda {

const char* const kWeekNames[5] = {"1st", "2nd", "3rd", "4th", "Last"};
const char* const kWeekdayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

namespace {
const char* Name(const char* const* table, int size, int value) {
    return value >= 1 && value <= size ? table[value - 1] : "";
}
} // namespace

std::string RuleText(int week, int weekday, int month) {
    const std::string w = Name(kWeekNames, 5, week);
    const std::string m = Name(kMonthNames, 12, month);
    if (weekday != 0)
        return w + " " + Name(kWeekdayNames, 7, weekday) + " of " + m;
    if (month != 0)
        return w + " day of " + m;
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
    if (s.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return std::nullopt;
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* end = nullptr;
    errno = 0;
    const double v = strtod_l(s.c_str(), &end, c);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return std::nullopt;
    if (v > 99 || v < -100000)
        return std::nullopt;
    return v;
}

} // namespace vorda
