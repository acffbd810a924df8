#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorda {

class ZoneInfo;

// One continent of the city database.
struct ContinentDef {
    std::string Name; // empty in the end marker
};

// One country of the city database.
struct CountryDef {
    std::int16_t Continent = -1; // index into the continents; -1 in the end marker
    std::string Name;
};

// One city: its name, time-zone rule and map position.
// Rule encoding: StartWeek 0 = no daylight saving; weeks 1..4 = first..fourth,
// 5 = last; days 1 = Monday .. 7 = Sunday, 0 = no weekday; months 1..12.
struct CityDef {
    std::int16_t Country = -1; // index into the countries; -1 for user cities and the end marker
    std::string Name;
    float UtcOffset = 0.0f; // standard offset, hours east of UTC
    std::int16_t StartWeek = 0;
    std::int16_t StartDay = 0;
    std::int16_t StartMonth = 0;
    std::int16_t EndWeek = 0;
    std::int16_t EndDay = 0;
    std::int16_t EndMonth = 0;
    float Latitude = 0.0f;  // degrees, north positive
    float Longitude = 0.0f; // degrees, east positive
    // The city's IANA zone ("Europe/Berlin"); empty for user cities and files
    // without zone records. Where the system knows it, it gives the city's time;
    // the offset and rule above are the fallback.
    std::string Zone;
    // The zone's data, read from the system when the city is first shown.
    mutable std::shared_ptr<const ZoneInfo> ZoneData;
    mutable bool ZoneLooked = false;

    CityDef() = default;
    CityDef(const CityDef&) = default;
    CityDef& operator=(const CityDef&) = default;
    CityDef(CityDef&&) = default;
    CityDef& operator=(CityDef&&) = default;
    virtual ~CityDef() = default;
};

// A user city read from the settings file; keeps the name exactly as read.
struct UserCityDef : CityDef {
    std::string ReadName;
};

// The name of the Exercise Time clocks' pseudo-city (CityTables::ExerciseCity).
inline constexpr const char* kExerciseCityName = "Exercise Time";

} // namespace vorda
