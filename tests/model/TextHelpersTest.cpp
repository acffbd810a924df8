#include "model/TextHelpers.h"
#include "model/ClockTexts.h"
#include "model/ColourScheme.h"
#include "model/Item.h"
#include "timezone/CityDef.h"
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorda {

namespace {

constexpr double kSecond = 1.0 / 86400;

TEST(DurationText, CoversEveryUnitAndItsSingular) {
    const struct {
        double Days;
        const char* Text;
    } cases[] = {
        {1.5, "1 Day, 12 Hours, 0 Minutes"},
        {0.5, "12 Hours, 0 Minutes"},
        {1 + 5.0 / 1440, "1 Day, 0 Hours, 5 Minutes"},
        {2 + 1.0 / 24 + 1.5 / 1440, "2 Days, 1 Hour, 1 Minute"},
        {3.0 / 24 + 0.5 / 1440, "3 Hours, 0 Minutes"},
        {90 * kSecond, "1 Minute"},
        {150 * kSecond, "2 Minutes"},
        {59.5 * kSecond, "59 Seconds"},
        {2 * kSecond, "2 Seconds"},
        {1.5 * kSecond, "1 Second"},
        {0.4 * kSecond, "Now"},
        {0, "Now"},
        {-1e-9, "Finished"},
        {-3, "Finished"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Days);
        EXPECT_EQ(DurationText(c.Days), c.Text);
    }
}

TEST(DurationText, ValuesBeyondAnIntegerBecomeAnErrorText) {
    for (double v : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(DurationText(v), "Invalid floating point operation");
    }
}

TEST(TimeText, EachFormatAndTheTwelveHourEdges) {
    const struct {
        int H, M, S, Format;
        const char* Text;
    } cases[] = {
        {9, 5, 7, 1, "09:05"},     {9, 5, 7, 2, "09:05:07"},   {9, 5, 7, 3, "9:05 am"},     {0, 10, 0, 3, "12:10 am"},
        {12, 0, 0, 3, "12:00 pm"}, {12, 30, 0, 3, "12:30 pm"}, {23, 59, 59, 3, "11:59 pm"}, {0, 0, 0, 2, "00:00:00"},
        {13, 4, 0, 0, "13:04"},    {13, 4, 0, 7, "13:04"},
    };
    const DateTime day = EncodeDate(2006, 12, 23);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TimeText(day + EncodeTime(c.H, c.M, c.S, 0), c.Format), c.Text);
    }
}

TEST(DateTexts, EnglishNamesOverAWeek) {
    const char* longDates[] = {"Monday, January 1",   "Tuesday, January 2", "Wednesday, January 3",
                               "Thursday, January 4", "Friday, January 5",  "Saturday, January 6",
                               "Sunday, January 7"};
    const char* shortDates[] = {"Mon, Jan 1", "Tue, Jan 2", "Wed, Jan 3", "Thu, Jan 4",
                                "Fri, Jan 5", "Sat, Jan 6", "Sun, Jan 7"};
    const DateTime monday = EncodeDate(2007, 1, 1) + 0.75;
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WeekdayIndex(monday + i), i);
        EXPECT_EQ(LongDateText(monday + i), longDates[i]);
        EXPECT_EQ(ShortDateText(monday + i), shortDates[i]);
        EXPECT_EQ(WeekdayText(monday + i), std::string(shortDates[i]).substr(0, 3));
    }
    const DateTime saturday = EncodeDate(2006, 12, 23);
    EXPECT_EQ(LongDateText(saturday), "Saturday, December 23");
    EXPECT_EQ(ShortDateText(saturday), "Sat, Dec 23");
}

// The texts kept between ticks are the ones made afresh, through a day's change and
// changes of the city's offset, the computer's bias and daylight saving.
TEST(ClockTexts, KeptTextsFollowTheDayAndTheOffset) {
    ClockTexts texts;
    const DateTime monday = EncodeDate(2007, 1, 1);
    for (const DateTime t : {monday + 0.5, monday + 0.99, monday + 1.0, monday + 1.2, monday - 0.1}) {
        texts.SetDay(t);
        EXPECT_EQ(texts.LongDate(), LongDateText(t));
        EXPECT_EQ(texts.ShortDate(), ShortDateText(t));
        EXPECT_EQ(texts.Weekday(), WeekdayText(t));
    }
    const struct {
        float Offset;
        double BiasMinutes;
        bool DaylightSaving;
    } steps[] = {{9, 0, false}, {9, 0, false}, {9, 0, true}, {9, -60, true}, {5.5f, -60, true}, {5.5f, 0, false}};
    for (const auto& step : steps) {
        const double bias = step.BiasMinutes / 1440;
        const double hours = step.Offset + (step.DaylightSaving ? 1.0 : 0.0);
        EXPECT_EQ(texts.Offset(hours, bias), OffsetText(hours, bias));
    }
}

TEST(ColourSchemes, LookupIsExactAndTheTableEndsWithTheMarker) {
    EXPECT_EQ(ColourSchemes[0].Name, "LipStick");
    EXPECT_EQ(ColourSchemes[kColourSchemeCount].Index, -1);
    for (int i = 0; i < kColourSchemeCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(FindColourScheme(ColourSchemes[i].Name), &ColourSchemes[i]);
        EXPECT_EQ(ColourSchemes[i].Index, i);
    }
    EXPECT_EQ(FindColourScheme("Mint")->PaleAccent, 0xC6F0DBu);
    EXPECT_EQ(FindColourScheme("2001")->DarkAccent, 0u);
    for (const char* unknown : {"mint", "Mint ", ""})
        EXPECT_EQ(FindColourScheme(unknown), nullptr) << unknown;
}

TEST(Kinds, NamesAndCategoriesInTheFilesOrder) {
    const char* names[] = {"Unknown",   "Small",      "Medium",     "Large",  "XLarge", "XXLarge",
                           "FeedLarge", "FeedXLarge", "FeedMedium", "FXRATE", "Logo"};
    const uint8_t categories[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 3};
    for (int k = 0; k < 11; ++k) {
        const auto kind = static_cast<ItemKind>(k);
        EXPECT_STREQ(NameOf(kind), names[k]);
        EXPECT_EQ(static_cast<int>(CategoryOf(kind)), categories[k]) << k;
        EXPECT_EQ(KindNamed(names[k]), kind) << k;
    }
    // Any other name, and a value outside the enum, stand for Unknown.
    for (const char* other : {"", "large", "FXRATE ", "Rate"})
        EXPECT_EQ(KindNamed(other), ItemKind::Unknown) << other;
    EXPECT_STREQ(NameOf(static_cast<ItemKind>(11)), "Unknown");
    EXPECT_STREQ(NameOf(static_cast<ItemKind>(-1)), "Unknown");
}

} // namespace

} // namespace vorda
