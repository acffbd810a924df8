#include "model/Alarms.h"

#include "base/Translatable.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "model/TextHelpers.h"

#include <cmath>
#include <cstdint>

namespace vorda {

namespace {

int64_t SecondsOf(DateTime moment) {
    return std::llround(moment.Days() * 86400.0);
}

// The snoozed slot that comes back first, the lower number on a tie; -1 when none is snoozed.
int EarliestSnooze(const Item& clock) {
    int best = -1;
    for (int i = 0; i < kAlarmSlots; ++i) {
        const DateTime at = clock.Snoozes[i];
        if (at != DateTime() && (best < 0 || at < clock.Snoozes[best]))
            best = i;
    }
    return best;
}

// Seconds from now (UTC) to a snooze's moment.
int64_t SnoozeLeft(const Item& clock, int slot) {
    return SecondsOf(clock.Snoozes[slot]) - SecondsOf(clock.List().Time().UtcNow);
}

std::string TimeLeftText(int64_t seconds) {
    // Half a second more keeps the text's truncations off the edges of the whole seconds.
    return DurationText((static_cast<double>(seconds) + 0.5) * kOneSecond);
}

} // namespace

DateTime WholeSecond(DateTime moment) {
    return DateTime(static_cast<double>(SecondsOf(moment)) / 86400.0);
}

unsigned RepeatDays(const AlarmDef& slot) {
    return slot.AlarmDays & 0x7Fu;
}

bool AlarmTimesValid(const AlarmDef& slot) {
    return IsValidDateTime(slot.AlarmTime) && IsValidDateTime(slot.CountdownTime) && IsValidDateTime(slot.DueTime);
}

void SwitchOffAlarm(AlarmDef& slot) {
    slot.AlarmOn = false;
    slot.CountdownOn = false;
    slot.AlarmTime = DateTime();
    slot.CountdownTime = DateTime();
    slot.DueTime = DateTime();
}

int EarliestDueSlot(const Item& clock) {
    int best = -1;
    for (int i = 0; i < kAlarmSlots; ++i) {
        const AlarmDef& a = clock.Alarms[i];
        if (!a.AlarmOn && !a.CountdownOn)
            continue;
        if (best < 0 || a.DueTime < clock.Alarms[best].DueTime)
            best = i;
    }
    return best;
}

DateTime NextDueTime(const Item& clock, int slot) {
    const AlarmDef& a = clock.Alarms[slot];
    const DateTime now = WholeSecond(clock.LocalTime);
    if (a.AlarmOn) {
        DateTime candidate = a.AlarmTime;
        const unsigned days = RepeatDays(a);
        if (candidate <= now && days != 0) {
            // Whole days first, so an alarm set long ago costs no long walk.
            const double behind = std::floor(now - candidate);
            if (behind > 1)
                candidate += behind - 1;
            do
                candidate += 1;
            while (candidate <= now || !(days & (1u << WeekdayIndex(candidate))));
        }
        return candidate;
    }
    if (a.CountdownOn)
        return a.CountdownTime;
    return DateTime();
}

void ShowAlarm(Item& clock, int slot) {
    // The notification window comes with the clock's first alarm, not with the clock.
    ItemUi* ui = clock.List().Ui();
    if (!clock.AlarmWindow && ui != nullptr)
        clock.AlarmWindow = ui->CreateAlarmWindow(clock);
    if (clock.AlarmWindow)
        clock.AlarmWindow->ShowAlarm(clock, slot);
}

int OfferedSnoozeMinutes(int minutes) {
    for (const int offered : kSnoozeMinutes)
        if (offered == minutes)
            return minutes;
    return kSnoozeMinutes[0];
}

void SnoozeAlarm(Item& clock, int slot, int minutes) {
    clock.Snoozes[slot] = WholeSecond(clock.List().Time().UtcNow) + minutes * kOneMinute;
}

void CheckAlarms(Item& clock) {
    std::string status;
    int s = EarliestDueSlot(clock);
    // A moment that is no date would overflow the conversion to seconds: no alarm in that slot.
    for (; s >= 0 && !AlarmTimesValid(clock.Alarms[s]); s = EarliestDueSlot(clock)) {
        SwitchOffAlarm(clock.Alarms[s]);
        clock.List().Preferences().MarkChanged();
    }
    const int64_t now = SecondsOf(clock.LocalTime);
    const int snoozed = EarliestSnooze(clock);
    // A snooze that comes back before the slots' next moment goes first; the slots
    // come first on a tie. Coming back changes nothing to save.
    if (snoozed >= 0 && (s < 0 || SnoozeLeft(clock, snoozed) < SecondsOf(clock.Alarms[s].DueTime) - now)) {
        const int64_t left = SnoozeLeft(clock, snoozed);
        if (left > 0) {
            status = TimeLeftText(left);
        } else {
            status = QT_TRANSLATE_NOOP("vorda::Alarms", "Alarm finished");
            clock.Snoozes[snoozed] = DateTime();
            ShowAlarm(clock, snoozed);
        }
    } else if (s < 0) {
        status = QT_TRANSLATE_NOOP("vorda::Alarms", "No Alarm");
    } else {
        AlarmDef& a = clock.Alarms[s];
        const int64_t left = SecondsOf(a.DueTime) - now;
        if (left > 0) {
            status = TimeLeftText(left);
        } else {
            status = QT_TRANSLATE_NOOP("vorda::Alarms", "Alarm finished");
            if (a.CountdownOn) {
                if (a.CountdownRepeat)
                    a.CountdownTime = DateTime(static_cast<double>(now + a.CountdownSet) / 86400.0);
                else
                    a.CountdownOn = false;
            }
            if (RepeatDays(a) != 0)
                a.AlarmTime = a.DueTime;
            else
                a.AlarmOn = false;
            ShowAlarm(clock, s);
            a.DueTime = NextDueTime(clock, s);
            clock.List().Preferences().MarkChanged();
        }
    }
    if (clock.Window)
        clock.Window->SetAlarmText(status);
}

} // namespace vorda
