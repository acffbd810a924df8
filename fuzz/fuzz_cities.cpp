// Feeds arbitrary bytes to the city database loader, then runs the rules of
// every city loaded: a broken file may give up, never corrupt the tables.
#include "base/Tokens.h"
#include "timezone/CityMap.h"
#include "timezone/CityTables.h"
#include "timezone/TimeZoneRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vorda {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CityTables cities; // each input reloads it
    TokenReader in(std::string(reinterpret_cast<const char*>(data), size));
    cities.Load(in);
    if (cities.ContinentCount() > kMaxContinents || cities.CountryCount() > kMaxCountries ||
        cities.CityCount() > kMaxCities)
        std::abort();
    if (!cities.Continent(cities.ContinentCount()).Name.empty() ||
        cities.Country(cities.CountryCount()).Continent != -1 || cities.City(cities.CityCount()).Country != -1 ||
        !cities.City(cities.CityCount()).Name.empty())
        std::abort();
    for (int i = 0; i < cities.CityCount(); ++i) {
        const CityDef& c = cities.City(i);
        OffsetText(c.UtcOffset, 0);
        MarkerPosition(c);
        try {
            const bool on = EvaluateDaylightSaving(c, LocalFromUtc(c, false, DateTime(40000.5)), false);
            LocalFromUtc(c, on, DateTime(40000.5));
        } catch (const ConvertError&) {
        }
    }
    NearestCity(cities, size % 300, size % 140);
    return 0;
}

} // namespace vorda
