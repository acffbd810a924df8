/*
 * Chooses at run time between a setter that only logs the requested moments and one that works on
 * the system clock.
 */
#include "platform/ClockSetter.h"
#include "platform/SystemClockSetter.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vorda {

RecordingClockSetter::RecordingClockSetter(std::string path)
    : Path(std::move(path)) {}

void RecordingClockSetter::SetUtc(DateTime utc, Done done) {
    constexpr double kUnixEpochDays = 25569.0; // 1970-01-01 as days since 1899-12-30
    // Day 25570.5 is 1.5 days after the epoch and is written as 129600000.
    std::ofstream(Path, std::ios::app) << std::llround((utc.Days() - kUnixEpochDays) * 86400.0 * 1000.0) << '\n';
    if (done)
        done(true);
}

std::unique_ptr<ClockSetter> MakeClockSetter() {
    // An empty variable counts as unset.
    if (const char* path = std::getenv("VORDA_CLOCK_SETTER_LOG"); path && *path)
        return std::make_unique<RecordingClockSetter>(path);
    return std::make_unique<SystemClockSetter>();
}

} // namespace vorda
