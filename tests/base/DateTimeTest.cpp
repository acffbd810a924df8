/*
 * Checks DateTime, a count of days from 1899-12-30 whose fraction is the time of day, and the
 * functions that encode, decode and validate it. Below day 0 the whole part still names the day
 * and the size of the fraction the time, so differences across day 0 are not plain elapsed time.
 * Encoding reports impossible parts by ConvertError, while IsValidDateTime judges a finished
 * value.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace vorda {

namespace {

struct DateCase {
    int Year, Month, Day;
    double DayNumber;
    int Weekday; // Sunday = 1
};

TEST(DateTime, EncodeDecodeDateAndWeekday) {
    const DateCase cases[] = {
        {1899, 12, 30, 0, 7},       {1899, 12, 31, 1, 1},    {1900, 1, 1, 2, 2},       {1900, 3, 1, 61, 5},
        {2000, 2, 29, 36585, 3},    {2011, 3, 27, 40629, 1}, {2011, 10, 30, 40846, 1}, {1, 1, 1, -693593, 2},
        {9999, 12, 31, 2958465, 6}, {1800, 1, 1, -36522, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        // For 1800-01-01, day -36522, the evening below is -36522.75: still the same day, at
        // 18:00. Rounding down would give the day before.
        const DateTime t = EncodeDate(c.Year, c.Month, c.Day);
        EXPECT_EQ(t.Days(), c.DayNumber);
        // The time of day counts away from day 0 on both sides.
        const DateTime evening = t < DateTime() ? t - 0.75 : t + 0.75;
        int y = 0, m = 0, d = 0;
        DecodeDate(evening, y, m, d);
        EXPECT_EQ(y, c.Year);
        EXPECT_EQ(m, c.Month);
        EXPECT_EQ(d, c.Day);
        EXPECT_EQ(DayOfWeek(evening), c.Weekday);
    }
}

TEST(DateTime, EncodeRejectsImpossibleValues) {
    // 1900 is no leap year although 4 divides it, so its 29 February is refused. Years outside 1
    // to 9999 are refused as well.
    const int badDates[][3] = {{2011, 2, 29}, {2011, 13, 1}, {2011, 0, 1},  {2011, 4, 31},
                               {0, 1, 1},     {10000, 1, 1}, {1900, 2, 29}, {2011, 1, 0}};
    for (const auto& d : badDates) {
        SCOPED_TRACE(testing::Message() << d[0] << "-" << d[1] << "-" << d[2]);
        try {
            EncodeDate(d[0], d[1], d[2]);
            // Reached only if the call above did not throw.
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
    // 24:00 is refused rather than taken as the next midnight, and so is second 60.
    const int badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : badTimes) {
        SCOPED_TRACE(testing::Message() << t[0] << ":" << t[1] << ":" << t[2] << "." << t[3]);
        try {
            EncodeTime(t[0], t[1], t[2], t[3]);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to time encode");
        }
    }
}

TEST(DateTime, TimeRoundTripsToTheMillisecond) {
    const int times[][4] = {{0, 0, 0, 0}, {23, 59, 59, 999}, {12, 0, 0, 0}, {1, 2, 3, 4}, {13, 30, 0, 500}};
    for (const auto& t : times) {
        SCOPED_TRACE(testing::Message() << t[0] << ":" << t[1] << ":" << t[2] << "." << t[3]);
        const DateTime v = EncodeDate(2011, 3, 27) + EncodeTime(t[0], t[1], t[2], t[3]);
        // Starting at -1 shows that a result of 0 was really written.
        int h = -1, m = -1, s = -1, ms = -1;
        DecodeTime(v, h, m, s, ms);
        EXPECT_EQ(h, t[0]);
        EXPECT_EQ(m, t[1]);
        EXPECT_EQ(s, t[2]);
        EXPECT_EQ(ms, t[3]);
    }
}

TEST(DateTime, NegativeValuesCountTheTimeForwardFromMidnight) {
    // -1.25 is 1899-12-29 06:00.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDate(DateTime(-1.25), y, mo, d);
    DecodeTime(DateTime(-1.25), h, mi, s, ms);
    // Year, month and day are packed into one number, so that a single check covers all three.
    EXPECT_EQ(y * 10000 + mo * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(DayNumber(DateTime(-1.25)), -1);
}

TEST(DateTime, ValueJustBelowMidnightIsTheNextDay) {
    // Sums of minutes leave such values; they must not decode as 23:59:59.999.
    const DateTime t = EncodeDate(2011, 3, 26) + 1439 * kOneMinute + kOneMinute * (1 - 1e-9);
    int h = -1, m = -1, s = -1, ms = -1;
    DecodeTime(t, h, m, s, ms);
    EXPECT_EQ(h * 10000000 + m * 100000 + s * 1000 + ms, 0);
    EXPECT_EQ(DayNumber(t), 40629);
}

TEST(DateTime, ValidValuesAreThoseOfYears1To9999) {
    const DateTime last = EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999);
    // NaN, infinity and counts of days far outside an int must be refused by the answer false,
    // without an exception.
    const struct {
        DateTime Value;
        bool Valid;
    } cases[] = {
        {DateTime(), true},
        {EncodeDate(1, 1, 1), true},
        {EncodeDate(1, 1, 1) - 0.75, true}, // day 1-01-01 at 18:00: negative values count forward
        {EncodeDate(1, 1, 1) - 1, false},
        {last, true},
        {last + 0.0006 * kOneSecond, false}, // rounds to the millisecond of year 10000
        {DateTime(345e12), false},
        {DateTime(-345e12), false},
        {DateTime(std::numeric_limits<double>::quiet_NaN()), false},
        {DateTime(std::numeric_limits<double>::infinity()), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value.Days());
        EXPECT_EQ(IsValidDateTime(c.Value), c.Valid);
    }
}

// A moment is never taken for a number of days, nor a number for a moment.
static_assert(!std::is_convertible_v<DateTime, double> && !std::is_convertible_v<double, DateTime>);

TEST(DateTime, MomentsAndSpansOfDays) {
    const DateTime noon = EncodeDate(2011, 3, 27) + 0.5;
    const DateTime later = noon + 90 * kOneMinute;
    EXPECT_DOUBLE_EQ(later - noon, 90 * kOneMinute);
    EXPECT_EQ(later - 90 * kOneMinute, noon);
    EXPECT_EQ(0.5 + EncodeDate(2011, 3, 27), noon);
    EXPECT_TRUE(noon < later && later > noon && noon <= noon && noon != later);
    // Whole and half days are exact in a double, so plain equality holds: noon of the 27th + 1 -
    // 0.5 is midnight of the 28th.
    DateTime t = noon;
    t += 1;
    t -= 0.5;
    EXPECT_EQ(t, EncodeDate(2011, 3, 28));
    EXPECT_EQ(DateTime().Days(), 0.0);
}

// 1970-01-01 is day 25569. 1301187600 seconds are 15060 days and 3600 seconds, and 25569 + 15060 =
// 40629, which is 2011-03-27, at 01:00.
TEST(DateTime, UnixSecondsCountFrom1970) {
    EXPECT_EQ(UnixToDateTime(0).Days(), 25569.0);
    EXPECT_DOUBLE_EQ(UnixToDateTime(1301187600).Days(), (EncodeDate(2011, 3, 27) + EncodeTime(1, 0, 0, 0)).Days());
}

} // namespace

} // namespace vorda
