/*
 * Tests the table of hours that helps to find a meeting time across cities. Place makes a city
 * with a real time zone, and MakePlan lines the places up in 24 columns of one real hour each,
 * starting at midnight of the chosen day in the reference city. The tests compare each row's kinds
 * of hour, the best columns and the local times in a column. The expected values depend on the
 * system's zone data for January and March 2027.
 */
#include "model/MeetingPlan.h"

#include "timezone/CityClock.h"
#include "timezone/CityDef.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace vorda {

namespace {

DateTime Day(int y, int mo, int d) {
    return EncodeDate(y, mo, d);
}

// Cities of the system's zones, as the clocks show them.
class MeetingPlanTest : public ::testing::Test {
protected:
    std::deque<CityDef> Cities; // stable addresses: the places keep references

    PlanPlace Place(const char* name, const char* zone, unsigned weekend = kSaturdaySundayWeekend) {
        CityDef& city = Cities.emplace_back();
        city.Name = name;
        city.Zone = zone;
        // Names the zone when the machine has no data for it, which explains the wrong hours that
        // would follow.
        EXPECT_NE(CityZone(city), nullptr) << zone << " is in the system's zoneinfo";
        PlanPlace place = CityPlace(city, false, nullptr);
        // Set after CityPlace, so that the test decides on the weekend; the city made here names
        // no country.
        place.WeekendDays = weekend;
        return place;
    }

    // A row's cells as letters: N night, b between, W working.
    static std::string Kinds(const PlanRow& row) {
        std::string letters;
        for (const PlanCell& cell : row.Cells)
            letters += cell.Kind == HourKind::Night ? 'N' : cell.Kind == HourKind::Working ? 'W' : 'b';
        return letters;
    }
};

TEST_F(MeetingPlanTest, RowsAlignOnTheReferenceDayWithEachCitysColours) {
    // Tuesday 5 January 2027 in Tokyo: column 0 is 15:00 UTC on Monday.
    const std::vector<PlanPlace> places{
        Place("Tokyo", "Asia/Tokyo"),
        Place("London", "Europe/London"),
        Place("New York", "America/New_York"),
        Place("Kolkata", "Asia/Kolkata"),          // half an hour off
        Place("Kiritimati", "Pacific/Kiritimati"), // UTC+14: a day ahead of Hawaii across the date line
    };
    const MeetingPlan plan = MakePlan(places, 0, Day(2027, 1, 5) + 0.7); // the time part is ignored
    // Days are floating point, so a difference is allowed; 1e-9 of a day is less than a tenth of a
    // millisecond.
    EXPECT_NEAR(plan.FirstHourUtc.Days(), (Day(2027, 1, 4) + 15.0 / 24).Days(), 1e-9);
    ASSERT_EQ(plan.Rows.size(), places.size());
    // By each city's own time, night runs from 22:00 to 07:00 and work from 09:00 to 17:00.
    // London's column 0 is 15:00, hence two working hours, five between from 17:00, then nine of
    // night. Kolkata's cells stand at half past: 20:30 and 21:30 are between, 22:30 is night.
    const std::map<std::string, std::string> expected{
        {"Tokyo", "NNNNNNNbbWWWWWWWWbbbbbNN"},      {"London", "WWbbbbbNNNNNNNNNbbWWWWWW"},
        {"New York", "WWWWWWWbbbbbNNNNNNNNNbbW"},   {"Kolkata", "bbNNNNNNNNNbbWWWWWWWWbbb"},
        {"Kiritimati", "NNbbWWWWWWWWbbbbbNNNNNNN"},
    };
    for (const PlanRow& row : plan.Rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Kinds(row), expected.at(row.Name));
    }
    // Two of five work at the best hours; no hour has three.
    EXPECT_EQ(plan.MostWorking, 2);
    // Column 0 counts because London is at 15:00 and New York at 10:00. Column 2 drops out, as
    // only New York works then.
    EXPECT_EQ(plan.BestColumns, (std::vector<int>{0, 1, 4, 5, 6, 9, 10, 11, 13, 14, 15, 16, 18, 19, 20, 23}));

    // The slot at Tokyo's 09:00, and the one at its 19:00 where Kiritimati is a day ahead.
    EXPECT_EQ(SlotCopyText(plan, 9),
              "Tokyo Tue 09:00, London Tue 00:00, New York Mon 19:00, Kolkata Tue 05:30, Kiritimati Tue 14:00");
    // The day difference is counted from the reference city's date: at column 9 New York still has
    // Monday, so -1, and at column 19 Kiritimati has reached Wednesday, so 1.
    const struct {
        int Column;
        std::vector<std::string> Times;
        std::vector<int> Days;
    } slots[] = {
        {9,
         {"Tue 5 Jan 09:00", "Tue 5 Jan 00:00", "Mon 4 Jan 19:00", "Tue 5 Jan 05:30", "Tue 5 Jan 14:00"},
         {0, 0, -1, 0, 0}},
        {19,
         {"Tue 5 Jan 19:00", "Tue 5 Jan 10:00", "Tue 5 Jan 05:00", "Tue 5 Jan 15:30", "Wed 6 Jan 00:00"},
         {0, 0, 0, 0, 1}},
    };
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.Column);
        std::vector<std::string> times;
        std::vector<int> days;
        for (const SlotLine& line : SlotLines(plan, slot.Column)) {
            times.push_back(SlotTimeText(line.Local));
            days.push_back(line.DayDifference);
        }
        EXPECT_EQ(times, slot.Times);
        EXPECT_EQ(days, slot.Days);
    }
    // Columns run from 0 to 23, so 24 is the first one past the end and gives no lines.
    EXPECT_TRUE(SlotLines(plan, 24).empty());
}

TEST_F(MeetingPlanTest, WeekendsFollowTheCountry) {
    EXPECT_EQ(WeekendOfCountry("Saudi Arabia"), kFridaySaturdayWeekend);
    EXPECT_EQ(WeekendOfCountry("Israel"), kFridaySaturdayWeekend);
    EXPECT_EQ(WeekendOfCountry("United Arab Emirates"), kSaturdaySundayWeekend);
    EXPECT_EQ(WeekendOfCountry(""), kSaturdaySundayWeekend);

    // Riyadh is three hours ahead of London in January, so its column 0 is 03:00 and its working
    // hours are columns 6 to 13. On a weekend the working hours turn into hours between, while
    // night stays night. Where the highest count is zero, no column is best, rather than the whole
    // row.
    const struct {
        const char* What;
        DateTime Day; // at London
        const char* London;
        const char* Riyadh;
        std::vector<int> Best;
    } cases[] = {
        {"Friday: Riyadh's weekend",
         Day(2027, 1, 8),
         "NNNNNNNbbWWWWWWWWbbbbbNN",
         "NNNNbbbbbbbbbbbbbbbNNNNN",
         {9, 10, 11, 12, 13, 14, 15, 16}},
        {"Sunday: London's weekend, Riyadh works",
         Day(2027, 1, 10),
         "NNNNNNNbbbbbbbbbbbbbbbNN",
         "NNNNbbWWWWWWWWbbbbbNNNNN",
         {6, 7, 8, 9, 10, 11, 12, 13}},
        {"Saturday: nobody works, no best hour",
         Day(2027, 1, 9),
         "NNNNNNNbbbbbbbbbbbbbbbNN",
         "NNNNbbbbbbbbbbbbbbbNNNNN",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const MeetingPlan plan = MakePlan(
            {Place("London", "Europe/London"), Place("Riyadh", "Asia/Riyadh", WeekendOfCountry("Saudi Arabia"))}, 0,
            c.Day);
        EXPECT_EQ(Kinds(plan.Rows[0]), c.London);
        EXPECT_EQ(Kinds(plan.Rows[1]), c.Riyadh);
        EXPECT_EQ(plan.BestColumns, c.Best);
    }
}

TEST_F(MeetingPlanTest, ADayWhenTheClocksGoForwardStartsAtMidnightAndSkipsTheHour) {
    // London, 28 March 2027: 01:00 becomes 02:00; the columns are 24 real hours from midnight.
    const MeetingPlan plan =
        MakePlan({Place("London", "Europe/London"), Place("Tokyo", "Asia/Tokyo")}, 0, Day(2027, 3, 28));
    const auto time = [&](int row, int column) {
        return SlotTimeText(plan.Rows[static_cast<size_t>(row)].Cells[static_cast<size_t>(column)].Local);
    };
    EXPECT_EQ(time(0, 0), "Sun 28 Mar 00:00");
    // Column 1 is 01:00 UTC, which London already reads as 02:00, and column 23 is 23:00 UTC,
    // there midnight of the 29th. Tokyo changes nothing that day and goes on hour by hour.
    EXPECT_EQ(time(0, 1), "Sun 28 Mar 02:00");
    EXPECT_EQ(time(0, 23), "Mon 29 Mar 00:00");
    EXPECT_EQ(time(1, 0), "Sun 28 Mar 09:00");
    EXPECT_EQ(time(1, 1), "Sun 28 Mar 10:00");
    // The reference may be any row: the columns then cover Tokyo's day.
    const MeetingPlan fromTokyo =
        MakePlan({Place("London", "Europe/London"), Place("Tokyo", "Asia/Tokyo")}, 1, Day(2027, 3, 28));
    EXPECT_EQ(SlotTimeText(fromTokyo.Rows[1].Cells[0].Local), "Sun 28 Mar 00:00");
    // Tokyo's midnight is 15:00 UTC on the 27th, so London still has the day before.
    EXPECT_EQ(SlotLines(fromTokyo, 0)[0].DayDifference, -1);
}

} // namespace

} // namespace vorda
