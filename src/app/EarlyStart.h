#pragma once
// What start-up reads before the toolkit is up: the city database needs no display, so it is
// read on a thread of its own while the application object connects to one.

#include <future>

namespace vorda {

class EarlyStart {
public:
    // Starts reading the city database.
    EarlyStart();
    // Waits for the city database: everything that names a city comes after it.
    void WaitForCities();

private:
    std::future<void> Cities;
};

} // namespace vorda
