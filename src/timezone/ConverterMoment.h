#pragma once

// The arithmetic of the time converter: the moment the user enters is a local
// time at one city; every clock shows it through the UTC moment it stands for.

#include "base/DateTime.h"
#include "timezone/CityDef.h"

#include <string>

namespace vorda {

// The converter's two inputs: a time of day (date part zero) and a date (time part zero).
struct ConverterInputs {
    double Time = 0; // fraction of a day
    DateTime Date;
};

// The city's local time at utc, split into the two inputs.
ConverterInputs InputsAt(const CityDef& city, bool daylightSaving, DateTime utc);

// The UTC moment at which the city's clock shows the inputs' date and time,
// with the daylight flag as given. Where the city's zone skips that time (clocks
// going forward), the moment they change; where it repeats, its first time.
DateTime ConvertedMoment(const CityDef& city, bool daylightSaving, const ConverterInputs& inputs);

// What the converter tells about the inputs at the city: empty for an ordinary
// time, else why the clocks show another time or which of two.
std::string SkippedOrRepeatedNote(const CityDef& city, const ConverterInputs& inputs);

} // namespace vorda
