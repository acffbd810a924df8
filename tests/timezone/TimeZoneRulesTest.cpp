/*
 * Checks the described daylight-saving model, where a city has a fixed offset and a start and end
 * given as week, weekday and month. Small helpers build cities and moments from plain numbers and
 * print moments to the second, so expected values can be written as text. The tables go from the
 * day of a change, to whether daylight saving holds at a local time, to conversions and the offset
 * text. The inputs are fixed dates, not the current time.
 */
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <string>

namespace vorda {

namespace {

// The rule reads week, weekday, month, first for the start and then for the end: 5, 7, 3 is the
// last Sunday of March. Left out, all six fields are 0.
CityDef City(float offset, int sw = 0, int sd = 0, int sm = 0, int ew = 0, int ed = 0, int em = 0) {
    CityDef c;
    c.Name = "Test";
    c.UtcOffset = offset;
    c.StartWeek = static_cast<std::int16_t>(sw);
    c.StartDay = static_cast<std::int16_t>(sd);
    c.StartMonth = static_cast<std::int16_t>(sm);
    c.EndWeek = static_cast<std::int16_t>(ew);
    c.EndDay = static_cast<std::int16_t>(ed);
    c.EndMonth = static_cast<std::int16_t>(em);
    return c;
}

DateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, 0, 0);
}

std::string Text(DateTime t) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

// Weekday 7 is Sunday and week 5 means the last one. In March 2011 the first Sunday is the 6th and
// a fifth would be the 34th, so the answer drops back to the 27th. Weekday 0 counts weeks from the
// 1st: week 2 gives the 8th, and week 5 gives the 29th, or the 22nd in a 28-day February.
TEST(TransitionDay, NthWeekdayOfMonth) {
    struct Case {
        int Year, Week, Weekday, Month, Day;
        const char* What;
    } cases[] = {
        {2011, 5, 7, 3, 27, "last Sunday of March"},
        {2011, 5, 7, 10, 30, "last Sunday of October"},
        {2011, 1, 7, 4, 3, "first Sunday of April"},
        {2011, 1, 7, 5, 1, "month starting on the weekday"},
        {2011, 1, 2, 6, 7, "month starting the day after the weekday"},
        {2011, 5, 5, 7, 29, "last Friday of a 31-day month starting on a Friday"},
        {2011, 4, 5, 7, 22, "fourth Friday"},
        {2011, 5, 2, 2, 22, "last Tuesday of a 28-day February starting on a Tuesday"},
        {2012, 5, 3, 2, 29, "last Wednesday of a leap February starting on a Wednesday"},
        {2011, 2, 0, 3, 8, "no weekday, week 2"},
        {2011, 5, 0, 3, 29, "no weekday, last week of March"},
        {2011, 5, 0, 2, 22, "no weekday, last week of a 28-day February"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TransitionDay(c.Year, c.Week, c.Weekday, c.Month), EncodeDate(c.Year, c.Month, c.Day).Days());
    }
}

TEST(TransitionDay, RuleOutOfRangeRaisesConvertError) {
    // Each row breaks one range: week 1 to 5, weekday 0 to 7 or month 1 to 12.
    const int rules[][3] = {{0, 7, 3}, {6, 7, 3}, {1, -1, 3}, {1, 8, 3}, {1, 7, 0}, {1, 7, 13}, {-1, 7, 3}};
    for (const auto& r : rules) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " " << r[2]);
        EXPECT_THROW(TransitionDay(2011, r[0], r[1], r[2]), ConvertError);
    }
    // Start month 14 must raise the error through the evaluation too, not pass as a city without
    // daylight saving.
    EXPECT_THROW(EvaluateDaylightSaving(City(1, 5, 7, 14, 5, 7, 10), At(2011, 6, 1), false), ConvertError);
}

// Flag tells which clock Local was read from. The end falls at midnight standard time, which a
// clock on daylight time shows as 01:00. So 00:30 on 30 October is still on with the flag set, but
// off with it clear, when that hour is passed for the second time.
TEST(EvaluateDaylightSaving, Rules) {
    const CityDef europe = City(1, 5, 7, 3, 5, 7, 10);
    // The start month lies after the end month, so the period runs across the new year, from 2
    // October to 3 April.
    const CityDef south = City(10, 1, 7, 10, 1, 7, 4);
    const CityDef sameMonth = City(2, 1, 7, 3, 5, 7, 3);
    // Start week 0 means no daylight saving; the weekday 9 and month 14 beside it must not raise
    // ConvertError.
    const CityDef none = City(3, 0, 9, 14, 9, 9, 20); // rule fields ignored
    struct Case {
        const CityDef* City;
        DateTime Local;
        bool Flag, Expected;
        const char* What;
    } cases[] = {
        {&europe, At(2011, 3, 26, 23, 59), false, false, "eve of the start"},
        {&europe, At(2011, 3, 27), false, true, "start day midnight"},
        {&europe, At(2011, 7, 1, 12), true, true, "summer"},
        {&europe, At(2011, 10, 29, 23, 30), true, true, "eve of the end"},
        {&europe, At(2011, 10, 30, 0, 30), true, true, "hour before the end on daylight time"},
        {&europe, At(2011, 10, 30, 1, 0), true, false, "end day on standard time"},
        {&europe, At(2011, 10, 30, 0, 30), false, false, "repeated hour after the end"},
        {&europe, At(2011, 10, 30, 12), false, false, "midday of the end day"},
        {&europe, At(2011, 1, 15), false, false, "winter"},
        {&south, At(2011, 10, 1, 12), false, false, "day before the southern start"},
        {&south, At(2011, 10, 2), false, true, "southern start"},
        {&south, At(2011, 12, 31, 23), true, true, "end of the year"},
        {&south, At(2011, 1, 1, 0), true, true, "start of the year"},
        {&south, At(2011, 4, 2, 23), true, true, "day before the southern end"},
        {&south, At(2011, 4, 3, 1), true, false, "southern end"},
        {&south, At(2011, 6, 1), false, false, "southern winter"},
        {&sameMonth, At(2011, 7, 1), false, true, "equal months: always on"},
        {&sameMonth, At(2011, 3, 1), true, true, "equal months: always on"},
        {&none, At(2011, 7, 1), true, false, "no daylight saving"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.What << " " << Text(c.Local));
        EXPECT_EQ(EvaluateDaylightSaving(*c.City, c.Local, c.Flag), c.Expected);
    }
}

// Drives a clock the way the tick does: local time from the previous flag,
// then the flag re-evaluated.
TEST(EvaluateDaylightSaving, ClockSwitchesOnceAtEachTransition) {
    const CityDef europe = City(1, 5, 7, 3, 5, 7, 10);
    struct Case {
        DateTime FromUtc;
        const char* FirstOn;  // first displayed time with the flag on
        const char* FirstOff; // first displayed time with the flag off
        bool StartFlag;
    } cases[] = {
        {At(2011, 3, 26, 22), "2011-03-27 01:01:00", "", false},
        {At(2011, 10, 29, 21), "", "2011-10-30 00:01:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.FromUtc));
        bool flag = c.StartFlag;
        int changes = 0;
        std::string shownOn, shownOff;
        // Four hours reach past the repeated hour of October. If the evaluation ignored the flag,
        // 00:01 would switch daylight saving on again and changes would exceed 1.
        for (int minute = 0; minute < 4 * 60; ++minute) {
            const DateTime local = LocalFromUtc(europe, flag, AddMinutes(c.FromUtc, minute));
            const bool next = EvaluateDaylightSaving(europe, local, flag);
            if (next != flag) {
                ++changes;
                // The new flag first shows one minute after it is decided. In March the clock
                // reaches 00:00 at 23:00 UTC and next shows 01:01; in October it reaches 01:00 and
                // next shows 00:01.
                const std::string after = Text(LocalFromUtc(europe, next, AddMinutes(c.FromUtc, minute + 1)));
                (next ? shownOn : shownOff) = after;
            }
            flag = next;
        }
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(shownOn, c.FirstOn);
        EXPECT_EQ(shownOff, c.FirstOff);
    }
}

TEST(LocalFromUtc, OffsetsAndDaylightShift) {
    struct Case {
        float Offset;
        bool Flag;
        const char* Local;
    } cases[] = {
        {9.5f, false, "2011-06-01 21:30:00"},  {-3.5f, false, "2011-06-01 08:30:00"},
        {5.75f, false, "2011-06-01 17:45:00"}, {-9.75f, true, "2011-06-01 03:15:00"},
        {0.0f, false, "2011-06-01 12:00:00"},  {14.0f, false, "2011-06-02 02:00:00"},
        {1.0f, true, "2011-06-01 14:00:00"},   {-12.0f, false, "2011-06-01 00:00:00"},
    };
    const DateTime utc = At(2011, 6, 1, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << (c.Flag ? " daylight" : ""));
        const CityDef city = City(c.Offset);
        const DateTime local = LocalFromUtc(city, c.Flag, utc);
        EXPECT_EQ(Text(local), c.Local);
        // The way back needs the same flag: 03:15 at -9.75 with daylight saving is 12:00 UTC,
        // without it 13:00.
        EXPECT_EQ(Text(UtcFromLocal(city, c.Flag, local)), "2011-06-01 12:00:00");
    }
}

// The offset in hours and the bias, passed as a fraction of a day, are added: 9 hours and 300
// minutes give +14. One decimal is kept, so 5.75 shows as +5.8.
TEST(OffsetText, Texts) {
    struct Case {
        float Offset;
        int BiasMinutes;
        bool Flag;
        const char* Text;
    } cases[] = {
        {9.5f, 0, false, "+9.5"},  {-3.5f, 0, false, "-3.5"}, {0.0f, 0, false, ""},       {5.75f, 0, false, "+5.8"},
        {9.0f, 300, false, "+14"}, {-5.0f, 300, false, ""},   {1.0f, 0, true, "+2"},      {-1.0f, 0, true, ""},
        {-0.5f, 0, false, "-0.5"}, {0.0f, -540, false, "-9"}, {-3.5f, -60, true, "-3.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << " bias " << c.BiasMinutes << (c.Flag ? " daylight" : ""));
        EXPECT_EQ(OffsetText(c.Offset + (c.Flag ? 1.0 : 0.0), c.BiasMinutes * (1.0 / 1440)), c.Text);
    }
}

TEST(OffsetText, WholeHourDifferencesNeverShowAFraction) {
    for (int bias = -14 * 60; bias <= 14 * 60; bias += 15) {
        for (float offset : {-12.0f, -3.5f, 0.0f, 5.75f, 9.0f, 14.0f}) {
            const std::string t = OffsetText(offset, bias * (1.0 / 1440));
            // Quarter hours are exact in binary, so this comparison with a whole number is
            // reliable. The factor 1/1440 is not exact, so 5.75 hours plus 15 minutes must still
            // print as 6 without a point.
            const double h = offset + bias / 60.0;
            if (h == static_cast<int>(h)) {
                EXPECT_EQ(t.find('.'), std::string::npos) << offset << " " << bias << " " << t;
            }
        }
    }
}

} // namespace

} // namespace vorda
