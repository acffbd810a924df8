#pragma once
// What start-up reads before the toolkit is up: the city database needs no display, so it is
// read on a thread of its own while the application object connects to one.

#include <future>
#include <memory>

namespace vorda {

class CityTables;

class EarlyStart {
public:
    // Starts reading the city database into tables of its own.
    EarlyStart();
    ~EarlyStart();
    // Waits for the city database and hands its tables over: everything that names a city
    // comes after it.
    std::unique_ptr<CityTables> TakeCities();

private:
    std::future<std::unique_ptr<CityTables>> Reading;
};

} // namespace vorda
