#pragma once

// The tray's stopwatch: start and stop, laps, reset. Times are milliseconds of
// a steady clock that the caller reads and passes in, so it keeps counting
// whatever window shows it, and a test drives it with a clock of its own. It
// lives for the session only: nothing of it is saved.

#include <cstdint>
#include <string>
#include <vector>

namespace vorda {

struct StopwatchLap {
    int Number = 0;           // 1, 2, ...
    std::int64_t SplitMs = 0; // this lap alone
    std::int64_t TotalMs = 0; // from the start to the end of this lap
};

class Stopwatch final {
public:
    bool Running() const { return IsRunning; }
    // Running time so far, the stopped spans left out.
    std::int64_t ElapsedMs(std::int64_t nowMs) const;

    // Start resumes after a stop; Stop keeps the time reached. Each does nothing in the wrong state.
    void Start(std::int64_t nowMs);
    void Stop(std::int64_t nowMs);
    // Ends a lap at now (only while running): its split is the time since the last lap.
    void Lap(std::int64_t nowMs);
    // Back to zero and stopped, the laps gone.
    void Reset();

    const std::vector<StopwatchLap>& Laps() const { return LapList; }

private:
    bool IsRunning = false;
    std::int64_t StoppedTotalMs = 0; // running time up to the last start
    std::int64_t StartedAtMs = 0;
    std::vector<StopwatchLap> LapList;
};

// "12:34.5" below an hour, "1:02:03.4" from one; without tenths "12:34", "1:02:03".
// Negative times read as zero.
std::string StopwatchTime(std::int64_t ms, bool tenths = true);

// The laps as text, one line each after a heading, fields separated by tabs
// (they paste into a spreadsheet as columns): "Lap\tSplit\tTotal", "1\t0:05.2\t0:05.2".
std::string LapsText(const std::vector<StopwatchLap>& laps);

} // namespace vorda
