/*
 * Accumulates running time over any number of starts and stops, and formats it as text. The total
 * of finished runs is kept apart from the start of the current one; ElapsedMs joins the two, and
 * Stop and Lap both build on it. Every nowMs must come from the same clock.
 */
#include "model/Stopwatch.h"

#include <cstdio>

namespace vorda {

std::int64_t Stopwatch::ElapsedMs(std::int64_t nowMs) const {
    if (!IsRunning)
        return StoppedTotalMs;
    // A steady clock does not go back; a caller's clock that did must not make the time shrink below the stop.
    return StoppedTotalMs + (nowMs > StartedAtMs ? nowMs - StartedAtMs : 0);
}

void Stopwatch::Start(std::int64_t nowMs) {
    if (IsRunning)
        return;
    IsRunning = true;
    StartedAtMs = nowMs;
}

void Stopwatch::Stop(std::int64_t nowMs) {
    if (!IsRunning)
        return;
    // The total has to be taken while IsRunning is still true; afterwards ElapsedMs would return
    // the old total and this run would be lost.
    StoppedTotalMs = ElapsedMs(nowMs);
    IsRunning = false;
}

void Stopwatch::Lap(std::int64_t nowMs) {
    if (!IsRunning)
        return;
    const std::int64_t total = ElapsedMs(nowMs);
    // Laps at 5200 and 12000 ms get the splits 5200 and 6800.
    const std::int64_t previous = LapList.empty() ? 0 : LapList.back().TotalMs;
    LapList.push_back({static_cast<int>(LapList.size()) + 1, total - previous, total});
}

void Stopwatch::Reset() {
    IsRunning = false;
    StoppedTotalMs = 0;
    StartedAtMs = 0;
    LapList.clear();
}

std::string StopwatchTime(std::int64_t ms, bool tenths) {
    if (ms < 0)
        ms = 0;
    // Divisions cut off and never round up: 3723400 ms gives 1:02:03.4, and 59990 ms gives 0:59.9,
    // not 1:00.0.
    const std::int64_t tenth = (ms / 100) % 10;
    const std::int64_t seconds = (ms / 1000) % 60;
    const std::int64_t minutes = (ms / 60000) % 60;
    const std::int64_t hours = ms / 3600000;
    char text[64];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes),
                      static_cast<long long>(seconds));
    std::string result = text;
    if (tenths)
        result += "." + std::to_string(tenth);
    return result;
}

std::string LapsText(const std::vector<StopwatchLap>& laps) {
    std::string text = "Lap\tSplit\tTotal\n";
    for (const StopwatchLap& lap : laps)
        text +=
            std::to_string(lap.Number) + "\t" + StopwatchTime(lap.SplitMs) + "\t" + StopwatchTime(lap.TotalMs) + "\n";
    return text;
}

} // namespace vorda
