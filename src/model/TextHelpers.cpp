/*
 * Turns date-times and durations into the short texts that are shown. The date functions split a
 * moment into year, month, day and weekday and use those numbers as indices into the name tables,
 * so the tables' order and the numbering must match. Names and duration words are marked for
 * translation but returned in English; translating is left to whoever shows them. Times and
 * durations are put together by hand for speed, dates through Format.
 */
#include "model/TextHelpers.h"

#include "base/Translatable.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace vorda {

namespace {

// Translated where the dates are shown (kDatePatterns).
const char* const kLongWeekdays[7] = {
    QT_TRANSLATE_NOOP("vorda::Dates", "Monday"),    QT_TRANSLATE_NOOP("vorda::Dates", "Tuesday"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Wednesday"), QT_TRANSLATE_NOOP("vorda::Dates", "Thursday"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Friday"),    QT_TRANSLATE_NOOP("vorda::Dates", "Saturday"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Sunday")};
// Monday comes first, matching WeekdayIndex; another order would put wrong names on all dates.
const char* const kShortWeekdays[7] = {
    QT_TRANSLATE_NOOP("vorda::Dates", "Mon"), QT_TRANSLATE_NOOP("vorda::Dates", "Tue"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Wed"), QT_TRANSLATE_NOOP("vorda::Dates", "Thu"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Fri"), QT_TRANSLATE_NOOP("vorda::Dates", "Sat"),
    QT_TRANSLATE_NOOP("vorda::Dates", "Sun")};
// Months count from 1, so the empty entry at 0 lets them be used as an index without subtracting.
const char* const kShortMonths[13] = {"",
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Jan"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Feb"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Mar"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Apr"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "May"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Jun"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Jul"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Aug"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Sep"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Oct"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Nov"),
                                      QT_TRANSLATE_NOOP("vorda::Dates", "Dec")};
const char* const kLongMonths[13] = {"",
                                     QT_TRANSLATE_NOOP("vorda::Dates", "January"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "February"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "March"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "April"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "May"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "June"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "July"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "August"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "September"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "October"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "November"),
                                     QT_TRANSLATE_NOOP("vorda::Dates", "December")};

// printf into a short text; the compiler checks each call's arguments against its pattern.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* pattern, ...) {
    // vsnprintf never writes past the buffer: a text longer than 127 characters is cut, not
    // overrun. The return copies it into a string before the buffer goes away.
    char buffer[128];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

struct DateParts {
    int Year, Month, Day, Weekday;
};

// Month comes back as 1 to 12 and Weekday as 0 to 6, ready for the tables above.
DateParts DecodeParts(DateTime t) {
    DateParts p{};
    DecodeDate(t, p.Year, p.Month, p.Day);
    p.Weekday = WeekdayIndex(t);
    return p;
}

} // namespace

int WeekdayIndex(DateTime t) {
    // DayOfWeek counts from Sunday as 1, and this shifts it to Monday as 0: Monday 2 + 5 = 7 gives
    // 0, Sunday 1 + 5 = 6 stays 6. The weekend bits of the meeting plan use the same numbering.
    return (DayOfWeek(t) + 5) % 7;
}

// Format 2 is 24-hour time with seconds, 3 is 12-hour time with am or pm, and any other number
// gives 24-hour time without seconds.
std::string TimeText(DateTime t, int format) {
    int hour, minute, second, msec;
    DecodeTime(t, hour, minute, second, msec);
    // Built by hand rather than with a printf: every clock makes its time once a second.
    char text[12];
    // end marks the next free place in text. The longest results, such as "14:05:09" or "12:05
    // am", take 8 of the 12 characters; a longer format needs a larger buffer.
    char* end = text;
    // Writes one or two digits, so n must lie between 0 and 99; beyond that the characters would
    // no longer be digits.
    const auto digits = [&end](int n, bool leadingZero) {
        if (n >= 10 || leadingZero)
            *end++ = static_cast<char>('0' + n / 10);
        *end++ = static_cast<char>('0' + n % 10);
    };
    switch (format) {
    case 2:
        digits(hour, true);
        *end++ = ':';
        digits(minute, true);
        *end++ = ':';
        digits(second, true);
        break;
    case 3: {
        // Hours 0 and 12 both leave 0 and are shown as 12: 00:05 becomes "12:05 am", 12:05 "12:05
        // pm" and 13:05 "1:05 pm".
        int h12 = hour % 12;
        if (h12 == 0)
            h12 = 12;
        digits(h12, false);
        *end++ = ':';
        digits(minute, true);
        *end++ = ' ';
        *end++ = hour < 12 ? 'a' : 'p';
        *end++ = 'm';
        break;
    }
    default:
        digits(hour, true);
        *end++ = ':';
        digits(minute, true);
        break;
    }
    // No terminating zero was written, so the string is made from the two ends.
    return std::string(text, end);
}

std::string LongDateText(DateTime t) {
    DateParts p = DecodeParts(t);
    // Gives, for example, "Tuesday, December 22"; the year is decoded but not shown.
    return Format("%s, %s %d", kLongWeekdays[p.Weekday], kLongMonths[p.Month], p.Day);
}

std::string ShortDateText(DateTime t) {
    DateParts p = DecodeParts(t);
    return Format("%s, %s %d", kShortWeekdays[p.Weekday], kShortMonths[p.Month], p.Day);
}

std::string WeekdayText(DateTime t) {
    return std::string(kShortWeekdays[WeekdayIndex(t)]).substr(0, 3);
}

std::string DurationText(double v) {
    // NaN is not below zero and passes this test; the negated comparison after it is what catches
    // NaN, since any comparison with it is false.
    if (v < 0)
        return QT_TRANSLATE_NOOP("vorda::Duration", "Finished");
    // Values an integer cannot hold (and NaN) would make the truncations below undefined.
    if (!(v < static_cast<double>(std::numeric_limits<int>::max())))
        return QT_TRANSLATE_NOOP("vorda::Duration", "Invalid floating point operation");
    // v counts days, and each step scales what the larger unit left over. For 1.25 the day part is
    // 1, the rest 0.25 * 24 = 6 hours, and minutes and seconds are 0, which reads "1 Day, 6 Hours,
    // 0 Minutes".
    const double d = std::floor(v);
    const double h = (v - d) * 24;
    const double m = (h - std::floor(h)) * 60;
    const double s = (m - std::floor(m)) * 60;
    const int days = static_cast<int>(d), hours = static_cast<int>(h), minutes = static_cast<int>(m),
              seconds = static_cast<int>(s);
    // Built by hand rather than with a printf: every clock formats this once a second.
    std::string out;
    out.reserve(32);
    auto unit = [&out](int n, const char* word) {
        // The longest int takes 11 characters with its sign, so 12 are enough. to_chars adds no
        // terminating zero; the end pointer it returns tells append where to stop.
        char digits[12];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        out += ' ';
        out += word;
    };
    const char* minuteWord =
        minutes == 1 ? QT_TRANSLATE_NOOP("vorda::Duration", "Minute") : QT_TRANSLATE_NOOP("vorda::Duration", "Minutes");
    if (days != 0) {
        unit(days,
             days == 1 ? QT_TRANSLATE_NOOP("vorda::Duration", "Day") : QT_TRANSLATE_NOOP("vorda::Duration", "Days"));
        out += ", ";
    }
    // Once a larger unit is shown the smaller ones follow even at zero, so exactly two days read
    // "2 Days, 0 Hours, 0 Minutes".
    if (days != 0 || hours != 0) {
        unit(hours,
             hours == 1 ? QT_TRANSLATE_NOOP("vorda::Duration", "Hour") : QT_TRANSLATE_NOOP("vorda::Duration", "Hours"));
        out += ", ";
    }
    // From one minute up the seconds are dropped, and the text changes only once a minute.
    if (days != 0 || hours != 0 || minutes != 0) {
        unit(minutes, minuteWord);
        return out;
    }
    // Only reached below one minute: 0.0005 days are 43.2 seconds and read "43 Seconds".
    if (seconds >= 1) {
        unit(seconds, seconds == 1 ? QT_TRANSLATE_NOOP("vorda::Duration", "Second")
                                   : QT_TRANSLATE_NOOP("vorda::Duration", "Seconds"));
        return out;
    }
    // Zero and anything under a full second end here, while negative values have already returned
    // as finished.
    return QT_TRANSLATE_NOOP("vorda::Duration", "Now");
}

} // namespace vorda
