/*
 * Computes timer delays from the clock's position within its second.
 */
#include "app/TickSchedule.h"

namespace vorda {

namespace {

// The remainder keeps the sign, so -1 becomes 999.
int MillisecondOfSecond(std::int64_t epochMs) {
    const int ms = static_cast<int>(epochMs % 1000);
    return ms < 0 ? ms + 1000 : ms;
}

} // namespace

int DelayToNextTick(std::int64_t epochMs) {
    const int ms = MillisecondOfSecond(epochMs);
    return 1000 - ms + kTickLateMs;
}

// At 970 ms RunNow is false and DelayMs is 35; at 5 ms the work runs and the delay is 1000.
TickPlan PlanTick(std::int64_t epochMs) {
    const int ms = MillisecondOfSecond(epochMs);
    TickPlan plan;
    plan.RunNow = ms < 1000 - kTickEarlyWindowMs;
    plan.DelayMs = DelayToNextTick(epochMs);
    return plan;
}

} // namespace vorda
