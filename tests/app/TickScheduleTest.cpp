#include "app/TickSchedule.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

struct Case {
    std::int64_t EpochMs;
    bool RunNow;
    int DelayMs;
};

TEST(TickSchedule, FiresJustAfterEachWholeSecond) {
    const std::int64_t second = 1'766'000'000'000; // a whole second
    const Case cases[] = {
        {second + 5, true, 1000},  // on time: the next whole second plus the margin
        {second, true, 1005},      // exactly on the second
        {second + 300, true, 705}, // late: still the tick of this second, next one realigned
        {second + 949, true, 56},  // very late but before the early window
        {second + 950, false, 55}, // early for the next second: wait for it, do not repeat this one
        {second + 999, false, 6},  // one millisecond early
        {-1, false, 6},            // before 1970 the millisecond still counts forward
        {-1000 + 10, true, 995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.EpochMs);
        const TickPlan plan = PlanTick(c.EpochMs);
        EXPECT_EQ(plan.RunNow, c.RunNow);
        EXPECT_EQ(plan.DelayMs, c.DelayMs);
        EXPECT_EQ(DelayToNextTick(c.EpochMs), c.DelayMs);
    }
}

TEST(TickSchedule, EveryWholeSecondGetsExactlyOneTick) {
    // Timer events that land anywhere from 40 ms early to 900 ms late, re-armed
    // from each reading, must run once per whole second: none skipped, none twice.
    const std::int64_t start = 1'766'000'000'000;
    const int jitter[] = {0, -40, 3, 900, -2, 120, -49, 17, 650, 1, -10};
    std::int64_t now = start + DelayToNextTick(start);
    std::int64_t lastSecond = start / 1000;
    for (std::size_t step = 0; step < 200; ++step) {
        const TickPlan plan = PlanTick(now);
        if (plan.RunNow) {
            EXPECT_EQ(now / 1000, lastSecond + 1) << "at " << now;
            lastSecond = now / 1000;
        }
        now += plan.DelayMs + jitter[step % std::size(jitter)];
    }
    EXPECT_GT(lastSecond, start / 1000 + 100);
}

} // namespace

} // namespace vorda
