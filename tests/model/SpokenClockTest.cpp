#include "model/SpokenClock.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

TEST(SpokenClockTest, TimeToTheMinuteDropsOnlySeconds) {
    const std::pair<const char*, const char*> cases[] = {
        {"14:05:09", "14:05"}, {"14:05", "14:05"}, {"2:05 pm", "2:05 pm"}, {"", ""}};
    for (const auto& [shown, minute] : cases)
        EXPECT_EQ(TimeToTheMinute(shown), minute) << shown;
}

TEST(SpokenClockTest, DescriptionChangesOncePerMinuteWithTheAlarmAsItWasThen) {
    SpokenClock spoken;
    EXPECT_FALSE(spoken.TakeAlarm("No Alarm")) << "nothing to tell before the first time";
    EXPECT_TRUE(spoken.TakeTime("14:05:09", "Tuesday, December 22"));
    EXPECT_EQ(spoken.Description(), "14:05, Tuesday, December 22, No Alarm");

    // A countdown runs each second in its last minute: the description waits for the next minute.
    EXPECT_FALSE(spoken.TakeTime("14:05:10", "Tuesday, December 22"));
    EXPECT_FALSE(spoken.TakeAlarm("59 Seconds"));
    EXPECT_FALSE(spoken.TakeTime("14:05:59", "Tuesday, December 22"));
    EXPECT_FALSE(spoken.TakeAlarm("Alarm finished"));
    EXPECT_EQ(spoken.Description(), "14:05, Tuesday, December 22, No Alarm");
    EXPECT_TRUE(spoken.TakeTime("14:06:00", "Tuesday, December 22"));
    EXPECT_EQ(spoken.Description(), "14:06, Tuesday, December 22, Alarm finished");
}

TEST(SpokenClockTest, TheFirstAlarmTextJoinsAtOnce) {
    // The clock's texts come in their order: the date and time first, its alarm after them.
    SpokenClock spoken;
    EXPECT_TRUE(spoken.TakeTime("9:30 am", "Monday, June 3"));
    EXPECT_EQ(spoken.Description(), "9:30 am, Monday, June 3");
    EXPECT_TRUE(spoken.TakeAlarm("2 Hours, 5 Minutes"));
    EXPECT_EQ(spoken.Description(), "9:30 am, Monday, June 3, 2 Hours, 5 Minutes");
    EXPECT_FALSE(spoken.TakeAlarm("2 Hours, 4 Minutes"));
}

} // namespace

} // namespace vorda
