// Feeds arbitrary bytes to the city database loader, then runs the rules of
// every city loaded: a broken file may give up, never corrupt the tables.
#include "base/Tokens.h"
#include "timezone/CityDatabase.h"
#include "timezone/CityMap.h"
#include "timezone/TimeZoneRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vorda {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TokenReader in(std::string(reinterpret_cast<const char*>(data), size));
    LoadCities(in);
    if (ContinentCount() > kMaxContinents || CountryCount() > kMaxCountries || CityCount() > kMaxCities)
        std::abort();
    if (!Continents[ContinentCount()].Name.empty() || Countries[CountryCount()].Continent != -1 ||
        Cities[CityCount()].Country != -1 || !Cities[CityCount()].Name.empty())
        std::abort();
    for (int i = 0; i < CityCount(); ++i) {
        const CityDef& c = Cities[i];
        OffsetText(c.UtcOffset, 0);
        MarkerPosition(c);
        try {
            const bool on = EvaluateDaylightSaving(c, LocalFromUtc(c, false, 40000.5), false);
            LocalFromUtc(c, on, 40000.5);
        } catch (const ConvertError&) {
        }
    }
    NearestCity(size % 300, size % 140);
    return 0;
}

} // namespace vorda
