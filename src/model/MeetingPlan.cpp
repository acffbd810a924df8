/*
 * Lays out one day as 24 hourly instants and shows what each place's clock reads at them. MakePlan
 * finds the UTC moment of the reference place's midnight, then walks place by place through the
 * columns, asking each place for its offset at that instant and KindOfHour for the colour. While
 * doing so it counts the working rows per column, from which the best columns follow. SlotLines
 * and SlotCopyText only read a finished plan. Sums of hours are rounded to whole seconds before
 * they are stored or classified.
 */
#include "model/MeetingPlan.h"

#include "model/TextHelpers.h"
#include "timezone/CityClock.h"
#include "timezone/CityTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vorda {

namespace {

constexpr double kHour = 1.0 / 24.0;

// Countries whose weekend is Friday and Saturday. The United Arab Emirates moved to
// Saturday and Sunday in 2022.
constexpr std::array<std::string_view, 16> kFridaySaturdayCountries{
    "Algeria", "Bahrain",  "Bangladesh", "Egypt", "Iraq",         "Israel", "Jordan", "Kuwait",
    "Libya",   "Maldives", "Oman",       "Qatar", "Saudi Arabia", "Sudan",  "Syria",  "Yemen",
};

// The day of a date-time, read at its millisecond as the date texts read it.
double DayOf(DateTime t) {
    // Rounding comes before the floor, so a midnight that arithmetic left a hair short, such as
    // 44999.99999999999, counts as day 45000 and not as the day before.
    return std::floor(std::round(t.Days() * 86400000.0) / 86400000.0);
}

// Sums of hours and offsets carry rounding noise: the moment at its whole second.
DateTime AtWholeSecond(DateTime t) {
    return DateTime(std::round(t.Days() * 86400.0) / 86400.0);
}

} // namespace

unsigned WeekendOfCountry(std::string_view country) {
    return std::find(kFridaySaturdayCountries.begin(), kFridaySaturdayCountries.end(), country) !=
                   kFridaySaturdayCountries.end()
               ? kFridaySaturdayWeekend
               : kSaturdaySundayWeekend;
}

HourKind KindOfHour(DateTime local, unsigned weekendDays) {
    // The hour as the time text shows it.
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Night is decided before the weekday is looked at, so it is the same on weekends and
    // workdays.
    DecodeTime(local, hour, minute, second, msec);
    if (hour < 7 || hour >= 22)
        return HourKind::Night;
    // Saturday has index 5, so with the default weekend (bits 5 and 6) the test finds its bit set
    // and 10:00 becomes Between instead of Working.
    const bool workday = (weekendDays & (1u << WeekdayIndex(local))) == 0;
    return workday && hour >= 9 && hour < 17 ? HourKind::Working : HourKind::Between;
}

PlanPlace CityPlace(const CityDef& city, bool daylightSaving, const CityTables* tables) {
    PlanPlace place;
    place.Name = city.Name;
    // The city is captured by reference and the flag by value: the CityDef must outlive the
    // PlanPlace and every copy of its function.
    place.OffsetHoursAt = [&city, daylightSaving](DateTime utc) {
        return CityTimeAt(city, utc, daylightSaving).OffsetHours;
    };
    // Without tables, or with a country index outside them, the place keeps its default Saturday
    // and Sunday weekend.
    if (tables != nullptr && city.Country >= 0 && city.Country < tables->CountryCount())
        place.WeekendDays = WeekendOfCountry(tables->Country(city.Country).Name);
    return place;
}

DateTime MeetingPlan::ColumnUtc(int column) const {
    // Columns are elapsed hours, not clock hours. When the reference place changes its clocks that
    // day, its local hour skips or repeats; on a 23-hour day column 23 already shows the next
    // date.
    return AtWholeSecond(FirstHourUtc + column * kHour);
}

bool MeetingPlan::IsBest(int column) const {
    // The binary search relies on BestColumns being ascending, which MakePlan ensures by adding
    // the columns in order.
    return std::binary_search(BestColumns.begin(), BestColumns.end(), column);
}

MeetingPlan MakePlan(const std::vector<PlanPlace>& places, int reference, DateTime day) {
    MeetingPlan plan;
    if (places.empty())
        return plan;
    // An out-of-range reference is moved to the nearest row: with 3 places, -1 becomes 0 and 5
    // becomes 2. The empty case has to return first, as the upper bound would be -1, below the
    // lower one.
    plan.Reference = std::clamp(reference, 0, static_cast<int>(places.size()) - 1);
    const PlanPlace& home = places[static_cast<size_t>(plan.Reference)];
    const DateTime midnight(DayOf(day));
    // The offset at midnight itself: found from the offset near it, then once more at the moment found.
    const DateTime near = midnight - home.OffsetHoursAt(midnight) * kHour;
    // The second lookup matters when the offset changes close to midnight. Say a place goes from
    // +10 to +11 at 16:00 UTC the evening before: local midnight read as UTC gives +11, so near is
    // 13:00 UTC; the offset there is still +10, and column 0 correctly becomes 14:00 UTC.
    plan.FirstHourUtc = AtWholeSecond(midnight - home.OffsetHoursAt(near) * kHour);

    std::array<int, kPlanHours> working{};
    for (const PlanPlace& place : places) {
        PlanRow row;
        row.Name = place.Name;
        for (int column = 0; column < kPlanHours; ++column) {
            const DateTime utc = plan.ColumnUtc(column);
            // The offset is asked for anew in each cell, so a clock change during the day shows
            // from its own column on.
            const DateTime local = AtWholeSecond(utc + place.OffsetHoursAt(utc) * kHour);
            const HourKind kind = KindOfHour(local, place.WeekendDays);
            row.Cells.push_back({local, kind});
            if (kind == HourKind::Working)
                ++working[static_cast<size_t>(column)];
        }
        plan.Rows.push_back(std::move(row));
    }
    // With no working row the maximum is 0 and all 24 columns would tie for it, hence the test
    // before BestColumns is filled.
    plan.MostWorking = *std::max_element(working.begin(), working.end());
    if (plan.MostWorking > 0)
        for (int column = 0; column < kPlanHours; ++column)
            if (working[static_cast<size_t>(column)] == plan.MostWorking)
                plan.BestColumns.push_back(column);
    return plan;
}

std::vector<SlotLine> SlotLines(const MeetingPlan& plan, int column) {
    std::vector<SlotLine> lines;
    // A plan made from no places has no rows, so its Reference of 0 must not be used as an index
    // below.
    if (plan.Rows.empty() || column < 0 || column >= kPlanHours)
        return lines;
    const auto at = static_cast<size_t>(column);
    const double referenceDay = DayOf(plan.Rows[static_cast<size_t>(plan.Reference)].Cells[at].Local);
    for (const PlanRow& row : plan.Rows) {
        const DateTime local = row.Cells[at].Local;
        // Both days are whole numbers, so the cast loses nothing: Tuesday 09:00 in a row against
        // Monday 19:00 in the reference row gives +1.
        lines.push_back({row.Name, local, static_cast<int>(DayOf(local) - referenceDay)});
    }
    return lines;
}

std::string SlotCopyText(const MeetingPlan& plan, int column) {
    std::string text;
    for (const SlotLine& line : SlotLines(plan, column)) {
        if (!text.empty())
            text += ", ";
        text += line.Name + " " + WeekdayText(line.Local) + " " + TimeText(line.Local, 1);
    }
    return text;
}

std::string SlotTimeText(DateTime local) {
    int year = 0, month = 0, day = 0;
    DecodeDate(local, year, month, day);
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1 and the table from 0: 1 becomes 0 and 12 becomes 11, and the remainder
    // keeps a month of 0 inside the table too.
    return WeekdayText(local) + " " + std::to_string(day) + " " + kMonths[(month + 11) % 12] + " " + TimeText(local, 1);
}

} // namespace vorda
