/*
 * Converts between a UTC moment and the date and time a user enters for a city. InputsAt goes from
 * UTC to the inputs, and ConvertedMoment goes back through their sum.
 */
#include "timezone/ConverterMoment.h"

#include "timezone/CityClock.h"

namespace vorda {

ConverterInputs InputsAt(const CityDef& city, bool daylightSaving, DateTime utc) {
    const DateTime local = CityTimeAt(city, utc, daylightSaving).Local;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // Decoding and encoding again separates the two parts, each with the other at zero, so that
    // ConvertedMoment can add them. The braces below take the time first, as ConverterInputs
    // declares it.
    DecodeDate(local, year, month, day);
    DecodeTime(local, hour, minute, second, msec);
    return {EncodeTime(hour, minute, second, msec), EncodeDate(year, month, day)};
}

DateTime ConvertedMoment(const CityDef& city, bool daylightSaving, const ConverterInputs& inputs) {
    return CityUtcFromLocal(city, inputs.Date + inputs.Time, daylightSaving);
}

std::string SkippedOrRepeatedNote(const CityDef& city, const ConverterInputs& inputs) {
    switch (LocalTimeOccurrences(city, inputs.Date + inputs.Time)) {
    case 0:
        return "The clocks here skip this time: shown is the moment they go forward.";
    case 2:
        return "This time happens twice here: shown is the first, before the clocks go back.";
    default:
        return {};
    }
}

} // namespace vorda
