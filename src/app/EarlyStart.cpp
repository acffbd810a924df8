#include "app/EarlyStart.h"

#include "platform/Paths.h"
#include "timezone/CityDatabase.h"

namespace vorda {

EarlyStart::EarlyStart()
    : Cities(std::async(std::launch::async, [] { LoadCities(FindDataFile(kCitiesFileName)); })) {}

void EarlyStart::WaitForCities() {
    if (Cities.valid())
        Cities.get();
}

} // namespace vorda
