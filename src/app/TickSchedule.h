#pragma once

#include <cstdint>

namespace vorda {

// The tick fires just after each whole second of the system clock, so the
// seconds a clock shows change with the real ones. The timer is re-armed at
// every tick from a fresh reading, never run as a free interval.

// How long after a whole second the tick runs.
inline constexpr int kTickLateMs = 5;
// A timer event this close before a whole second came early: wait for the
// second instead of showing the old one twice.
inline constexpr int kTickEarlyWindowMs = 50;

struct TickPlan {
    bool RunNow = true; // the tick's work runs at this timer event
    int DelayMs = 1000; // single-shot delay to the next timer event
};

// What to do at a timer event that fires at epochMs (milliseconds since 1970 UTC).
TickPlan PlanTick(std::int64_t epochMs);

// Delay from epochMs to kTickLateMs after the next whole second (5..1005 ms).
int DelayToNextTick(std::int64_t epochMs);

} // namespace vorda
