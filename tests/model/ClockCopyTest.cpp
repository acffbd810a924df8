/*
 * Checks the one-line text that ClockCopyText makes from a clock: city, weekday, date, time in the
 * clock's format and, where one applies, the UTC offset. The clock tests set the shared time,
 * build a clock with ClockAt and compare the text with a literal line. The offset suffix is also
 * tested by itself through UtcOffsetText.
 */
#include "FakeItemView.h"

#include "model/ClockCopy.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

class ClockCopyTest : public ModelFixture {
protected:
    // Rewrites the one city in slot 1, so a second call also changes the city of a clock made
    // earlier.
    Item& ClockAt(const char* name, float offset, int format) {
        CityDef& city = Cities.City(1);
        city.Name = name;
        city.UtcOffset = offset;
        Item* clock = List.CreateItem();
        clock->SetKind(ItemKind::Large);
        clock->SetCity(city);
        clock->SetFormat(format);
        return *clock;
    }
};

TEST_F(ClockCopyTest, LineHoldsCityDateTimeInTheClocksFormatAndOffset) {
    const struct {
        const char* City;
        float Offset;
        int Format;
        const char* Expected;
    } cases[] = {
        // 22:00 UTC on Monday 4 January: the half-hour city is already in Tuesday.
        {"Kolkata", 5.5f, 1, "Kolkata, Tuesday, January 5, 2027, 03:30, UTC+05:30"},
        {"St. John's", -3.5f, 3, "St. John's, Monday, January 4, 2027, 6:30 pm, UTC-03:30"},
        {"Kiritimati", 14.0f, 2, "Kiritimati, Tuesday, January 5, 2027, 12:00:00, UTC+14:00"},
        {"Reykjavik", 0.0f, 1, "Reykjavik, Monday, January 4, 2027, 22:00, UTC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.City);
        Time.UtcNow = EncodeDate(2027, 1, 4) + EncodeTime(22, 0, 0, 0);
        Item& clock = ClockAt(c.City, c.Offset, c.Format);
        EXPECT_EQ(ClockCopyText(clock), c.Expected);
        List.DestroyAllItems();
    }
}

TEST_F(ClockCopyTest, ConvertingCopiesTheConvertedMomentAndExerciseClocksHaveNoOffset) {
    Time.UtcNow = EncodeDate(2027, 1, 4) + EncodeTime(22, 0, 0, 0);
    Item& clock = ClockAt("Kolkata", 5.5f, 1);
    Time.Converting = true;
    Time.ConvertTime = EncodeDate(2027, 3, 1) + EncodeTime(3, 30, 0, 0);
    // 03:30 UTC plus 5:30 gives 09:00: the converted moment replaces UtcNow, and the city's offset
    // still applies.
    EXPECT_EQ(ClockCopyText(clock), "Kolkata, Monday, March 1, 2027, 09:00, UTC+05:30");

    // Converting is still on here, yet the exercise clock's LocalTime is printed as it stands.
    clock.ExerciseClock = true;
    clock.LocalTime = EncodeDate(2027, 2, 2) + EncodeTime(8, 15, 0, 0);
    EXPECT_EQ(ClockCopyText(clock), "Kolkata, Tuesday, February 2, 2027, 08:15");
}

TEST(UtcOffsetTextTest, MinutesAndSigns) {
    EXPECT_EQ(UtcOffsetText(0), "UTC");
    EXPECT_EQ(UtcOffsetText(5.75), "UTC+05:45");
    EXPECT_EQ(UtcOffsetText(-9.5), "UTC-09:30");
    // The hour part is zero, so the sign has to come from the whole offset.
    EXPECT_EQ(UtcOffsetText(-0.5), "UTC-00:30");
    EXPECT_EQ(UtcOffsetText(1.0 / 3600), "UTC") << "a second's noise rounds away";
}

} // namespace

} // namespace vorda
