#pragma once

#include "base/IndexedArray.h"

#include <array>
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
    std::int16_t Continent = -1; // index into Continents; -1 in the end marker
    std::string Name;
};

// One city: its name, time-zone rule and map position.
// Rule encoding: StartWeek 0 = no daylight saving; weeks 1..4 = first..fourth,
// 5 = last; days 1 = Monday .. 7 = Sunday, 0 = no weekday; months 1..12.
struct CityDef {
    std::int16_t Country = -1; // index into Countries; -1 for user cities and the end marker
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

inline constexpr int kMaxContinents = 100;
inline constexpr int kMaxCountries = 500;
inline constexpr int kMaxCities = 1000;

// The database tables, filled in file order and each closed by an end marker
// (empty name; -1 index). Walk them until the marker.
extern IndexedArray<ContinentDef, kMaxContinents + 1> Continents;
extern IndexedArray<CountryDef, kMaxCountries + 1> Countries;
extern IndexedArray<CityDef, kMaxCities + 1> Cities;

// Version of the loaded database ("dt" record), 0 until read.
extern int CityDatabaseVersion;

// The pseudo-city of Exercise Time clocks: in no table, UTC, no daylight saving.
extern CityDef ExerciseCity;
inline constexpr const char* kExerciseCityName = "Exercise Time";

} // namespace vorda
