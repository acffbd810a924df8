#include "timezone/CityDef.h"

namespace vorda {

IndexedArray<ContinentDef, kMaxContinents + 1> Continents;
IndexedArray<CountryDef, kMaxCountries + 1> Countries;
IndexedArray<CityDef, kMaxCities + 1> Cities;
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
