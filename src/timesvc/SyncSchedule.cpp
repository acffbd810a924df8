/*
 * Works out when the next clock sync falls and the text that announces it. ShowNext asks Due; when
 * a sync is due it goes on to ScheduleNext, which moves the caller's next on and asks Due again
 * for the new text. No state is kept here.
 */
#include "timesvc/SyncSchedule.h"

#include <cstdio>

namespace vorda {

int EffectiveSchedule(int schedule) {
    return schedule >= 0 && schedule < static_cast<int>(kScheduleCaptions.size()) ? schedule : kManually;
}

double SchedulePeriod(int schedule) {
    // One entry per caption, in the same order: EffectiveSchedule bounds the index by the number
    // of captions, so both lists must grow together.
    static constexpr std::array<double, 5> minutes = {0, 60, 1440, 10080, 43200};
    return minutes[static_cast<size_t>(EffectiveSchedule(schedule))] * kOneMinute;
}

std::string NextSyncText(double days) {
    char text[64];
    std::snprintf(text, sizeof text, "Next in %3.1f hours", days * 24);
    return text;
}

namespace {

// True when a sync is due; otherwise text is what to show (empty for "Manually").
bool Due(int schedule, DateTime next, DateTime utcNow, std::string& text) {
    text.clear();
    if (EffectiveSchedule(schedule) == kManually)
        return false;
    const double days = next - utcNow;
    if (days > 0) {
        text = NextSyncText(days);
        return false;
    }
    return true;
}

} // namespace

ScheduleStep ShowNext(int schedule, DateTime& next, DateTime utcNow) {
    ScheduleStep step;
    step.SyncNow = Due(schedule, next, utcNow, step.NextText);
    if (step.SyncNow)
        step.NextText = ScheduleNext(schedule, next, utcNow);
    return step;
}

std::string ScheduleNext(int schedule, DateTime& next, DateTime utcNow) {
    next = utcNow + SchedulePeriod(schedule);
    std::string text;
    Due(schedule, next, utcNow, text);
    return text;
}

} // namespace vorda
