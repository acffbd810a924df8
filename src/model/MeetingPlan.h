#pragma once

// The planner of the time converter: one row per place, 24 hour cells of one
// day aligned on the same instants, each cell's local time coloured as night,
// working hours or the hours between; the hours at which most places work.
// Offsets come from the caller (the same zone arithmetic the clocks use).

#include "base/DateTime.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

struct CityDef;
class CityTables;

enum class HourKind { Night, Between, Working };

// Weekdays as bits, bit 0 Monday ... bit 6 Sunday (as the alarm days).
inline constexpr unsigned kSaturdaySundayWeekend = (1u << 5) | (1u << 6);
inline constexpr unsigned kFridaySaturdayWeekend = (1u << 4) | (1u << 5);

// The weekend a country keeps: Friday and Saturday where that is the rule (most
// of the Middle East and North Africa), else Saturday and Sunday. An empty name
// (a user city) keeps Saturday and Sunday.
unsigned WeekendOfCountry(std::string_view country);

// Night 00-07 and 22-24, working 09-17 on a day outside the weekend, else between.
// A place half an hour off the hour counts by the hour its clock shows (09:30 is working).
HourKind KindOfHour(DateTime local, unsigned weekendDays);

struct PlanPlace {
    std::string Name;
    // Hours east of UTC at the moment, daylight saving included.
    std::function<double(DateTime utc)> OffsetHoursAt;
    unsigned WeekendDays = kSaturdaySundayWeekend;
};

// A city as the clocks show it: its zone where the system has it, else its own rule with the
// clock's daylight flag; its country's weekend.
PlanPlace CityPlace(const CityDef& city, bool daylightSaving, const CityTables* tables);

struct PlanCell {
    DateTime Local;
    HourKind Kind = HourKind::Night;
};

struct PlanRow {
    std::string Name;
    std::vector<PlanCell> Cells; // kPlanHours
};

inline constexpr int kPlanHours = 24;

struct MeetingPlan {
    DateTime FirstHourUtc; // column 0
    int Reference = 0;     // the row whose day the columns cover
    std::vector<PlanRow> Rows;
    // The columns with the most rows in working hours, ascending; empty when no row works that day.
    std::vector<int> BestColumns;
    int MostWorking = 0; // how many rows work at a best column

    DateTime ColumnUtc(int column) const;
    bool IsBest(int column) const;
};

// The plan for the day at the reference place (a date, its time part ignored): column 0
// is that place's midnight, each further column an hour later.
MeetingPlan MakePlan(const std::vector<PlanPlace>& places, int reference, DateTime day);

// What one row shows at the chosen column: its local time, and how many days its date
// lies after (+) or before (-) the reference row's.
struct SlotLine {
    std::string Name;
    DateTime Local;
    int DayDifference = 0;
};
std::vector<SlotLine> SlotLines(const MeetingPlan& plan, int column);

// "Tokyo Tue 09:00, London Tue 00:00, New York Mon 19:00"
std::string SlotCopyText(const MeetingPlan& plan, int column);

// "Tue 5 Jan 09:00" (English day and month names, as the clocks show them).
std::string SlotTimeText(DateTime local);

} // namespace vorda
