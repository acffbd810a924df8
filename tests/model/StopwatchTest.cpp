#include "model/Stopwatch.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

// The caller's steady clock, moved by hand.
struct FakeSteadyClock {
    std::int64_t Ms = 1'000'000; // an arbitrary start: the stopwatch counts from its own start
    std::int64_t Advance(std::int64_t ms) { return Ms += ms; }
};

TEST(StopwatchTest, StartLapStopAndResumeCountOnlyRunningTime) {
    FakeSteadyClock clock;
    Stopwatch watch;
    EXPECT_EQ(watch.ElapsedMs(clock.Ms), 0);
    watch.Lap(clock.Ms); // stopped: no lap
    EXPECT_TRUE(watch.Laps().empty());

    watch.Start(clock.Ms);
    watch.Lap(clock.Advance(5'200));
    watch.Lap(clock.Advance(3'100));
    watch.Stop(clock.Advance(700));
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.ElapsedMs(clock.Advance(60'000)), 9'000) << "time stands while stopped";

    watch.Start(clock.Ms);           // resumes from 9.0 s
    watch.Start(clock.Advance(400)); // a second start changes nothing
    watch.Lap(clock.Advance(600));
    EXPECT_EQ(watch.ElapsedMs(clock.Ms), 10'000);

    ASSERT_EQ(watch.Laps().size(), 3u);
    const StopwatchLap expected[] = {{1, 5'200, 5'200}, {2, 3'100, 8'300}, {3, 1'700, 10'000}};
    for (const StopwatchLap& lap : expected) {
        SCOPED_TRACE(lap.Number);
        const StopwatchLap& got = watch.Laps()[static_cast<size_t>(lap.Number - 1)];
        EXPECT_EQ(got.Number, lap.Number);
        EXPECT_EQ(got.SplitMs, lap.SplitMs) << "the third lap's split spans the stop without its stopped time";
        EXPECT_EQ(got.TotalMs, lap.TotalMs);
    }
    EXPECT_EQ(LapsText(watch.Laps()), "Lap\tSplit\tTotal\n1\t0:05.2\t0:05.2\n2\t0:03.1\t0:08.3\n3\t0:01.7\t0:10.0\n");

    watch.Reset();
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.ElapsedMs(clock.Advance(1'000)), 0);
    EXPECT_TRUE(watch.Laps().empty());
    watch.Start(clock.Ms);
    EXPECT_EQ(watch.ElapsedMs(clock.Advance(250)), 250) << "a reset watch starts from zero";
}

TEST(StopwatchTest, TimeTexts) {
    const struct {
        std::int64_t Ms;
        const char* WithTenths;
        const char* Whole;
    } cases[] = {
        {0, "0:00.0", "0:00"},
        {-5, "0:00.0", "0:00"},
        {59'999, "0:59.9", "0:59"}, // truncated, never rounded up to the next second
        {60'000, "1:00.0", "1:00"},
        {3'599'950, "59:59.9", "59:59"},
        {3'600'000, "1:00:00.0", "1:00:00"},
        {36'000'000 + 62'300, "10:01:02.3", "10:01:02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ms);
        EXPECT_EQ(StopwatchTime(c.Ms), c.WithTenths);
        EXPECT_EQ(StopwatchTime(c.Ms, false), c.Whole);
    }
}

} // namespace

} // namespace vorda
