#include "timezone/CityDef.h"

namespace vorda {

std::array<ContinentDef, kMaxContinents + 1> Continents;
std::array<CountryDef, kMaxCountries + 1> Countries;
std::array<CityDef, kMaxCities + 1> Cities;
int CityDatabaseVersion = 0;

namespace {
CityDef MakeExerciseCity() {
    CityDef c;
    c.Country = 0;
    c.Name = kExerciseCityName;
    return c;
}
} // namespace

CityDef ExerciseCity = MakeExerciseCity();

} // namespace vorda
