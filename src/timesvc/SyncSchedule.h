#pragma once

// When the computer's clock is next set from the daytime server: a schedule
// index into the captions below and the next moment (UTC), counted from each
// attempt whether or not it succeeded.

#include "base/DateTime.h"
#include "base/Translatable.h"

#include <array>
#include <string>

namespace vorda {

inline constexpr std::array<const char*, 5> kScheduleCaptions = {
    QT_TRANSLATE_NOOP("vorda::SyncSchedule", "Manually"), QT_TRANSLATE_NOOP("vorda::SyncSchedule", "Hourly"),
    QT_TRANSLATE_NOOP("vorda::SyncSchedule", "Daily"), QT_TRANSLATE_NOOP("vorda::SyncSchedule", "Weekly"),
    QT_TRANSLATE_NOOP("vorda::SyncSchedule", "Monthly")};
inline constexpr int kManually = 0;

// A stored schedule outside the list is taken as "Manually": it has no period,
// and a zero period would ask for a sync at every tick.
int EffectiveSchedule(int schedule);
// The schedule's period in days; 0 for "Manually".
double SchedulePeriod(int schedule);

// "Next in %3.1f hours".
std::string NextSyncText(double days);

struct ScheduleStep {
    std::string NextText; // empty for "Manually"
    bool SyncNow = false; // a sync is due: start it (next has already moved on)
};

// Once a tick: the text to show, and whether a sync starts now. A due sync
// moves next on by one period from now first.
ScheduleStep ShowNext(int schedule, DateTime& next, DateTime utcNow);
// After "Sync Now" or a new schedule: next = now + period; the text to show.
std::string ScheduleNext(int schedule, DateTime& next, DateTime utcNow);

} // namespace vorda
