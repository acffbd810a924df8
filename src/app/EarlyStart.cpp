#include "app/EarlyStart.h"

#include "platform/Paths.h"
#include "timezone/CityTables.h"

namespace vorda {

// The tables are made on the thread too: their fixed rows take as long to set up as a part of
// the reading.
EarlyStart::EarlyStart()
    : Reading(std::async(std::launch::async, [] {
        auto cities = std::make_unique<CityTables>();
        cities->Load(FindDataFile(kCitiesFileName));
        return cities;
    })) {}

EarlyStart::~EarlyStart() = default;

std::unique_ptr<CityTables> EarlyStart::TakeCities() {
    return Reading.valid() ? Reading.get() : nullptr;
}

} // namespace vorda
