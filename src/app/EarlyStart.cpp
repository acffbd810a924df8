#include "app/EarlyStart.h"

#include "platform/Paths.h"
#include "timezone/CityTables.h"

namespace vorda {

EarlyStart::EarlyStart()
    : Cities(std::make_unique<CityTables>())
    , Reading(
          std::async(std::launch::async, [cities = Cities.get()] { cities->Load(FindDataFile(kCitiesFileName)); })) {}

EarlyStart::~EarlyStart() = default;

std::unique_ptr<CityTables> EarlyStart::TakeCities() {
    if (Reading.valid())
        Reading.get();
    return std::move(Cities);
}

} // namespace vorda
