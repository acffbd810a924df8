/*
 * Works out the texts of a rate tile from two stored records. Both rates are quoted against the
 * list's base currency, so their quotient is the cross rate, and the base currency itself needs a
 * record of its own to take part in a pair. Texts that cannot be formed stay at their defaults.
 */
#include "rates/RateDisplay.h"

#include "base/Translatable.h"

#include <algorithm>
#include <charconv>

namespace vorda {

namespace {

// Translated where shown, word by word (platform/TranslatedText.h).
constexpr const char* MonthNames[12] = {
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "Jan"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Feb"),
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "Mar"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Apr"),
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "May"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Jun"),
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "Jul"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Aug"),
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "Sep"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Oct"),
    QT_TRANSLATE_NOOP("vorda::RateDisplay", "Nov"), QT_TRANSLATE_NOOP("vorda::RateDisplay", "Dec")};

std::string DayMonth(DateTime date) {
    // Days of the years 1 to 9999 only: a date read from a damaged file shows nothing.
    if (!(date.Days() >= -693593.0 && date.Days() < 2958466.0))
        return {};
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return month >= 1 && month <= 12 ? std::to_string(day) + " " + MonthNames[month - 1] : std::string();
}

} // namespace

std::string FourDecimals(float value) {
    // The largest float has 39 digits before the point; with sign, point and four decimals that
    // makes 45 characters.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 4);
    return error == std::errc() ? std::string(text, end) : std::string();
}

RateTexts RateTextsFor(const RateList& rates, std::string_view first, std::string_view second, float strike) {
    RateTexts texts;
    const RateDef* base = rates.FindRate(RateList::BaseCurrency, first);
    const RateDef* counter = rates.FindRate(RateList::BaseCurrency, second);
    if (!base || !counter)
        return texts;
    // With 1.10 USD and 165 JPY per EUR, the pair USD, JPY gives 165 / 1.10 = 150 JPY per USD.
    const float rate = counter->Rate / base->Rate;
    texts.Rate = FourDecimals(rate);
    texts.Date = DayMonth(std::min(base->Date, counter->Date));
    if (strike > 0) {
        // A rate of 150 with a strike price of 148 gives "2.0000" and Rising; a strike price of 0
        // or less counts as none.
        const float change = rate - strike;
        texts.Change = FourDecimals(change);
        texts.Rising = change >= 0;
    }
    return texts;
}

} // namespace vorda
