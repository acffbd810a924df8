#pragma once

// Evaluation of a clock's five alarm and countdown slots, in the clock's own
// local time.

#include "base/DateTime.h"

namespace vorda {

class Item;
struct AlarmDef;

// The moment at its nearest whole second. Due moments are whole seconds and
// are compared with the clock's time at its second: a tick comes a few
// milliseconds after each second, and those must neither delay a firing by a
// tick nor show "Now" for a second.
DateTime WholeSecond(DateTime moment);

// Weekday bits of a repeating alarm (bit 0 Monday ... bit 6 Sunday); bits
// above them name no day and are ignored.
unsigned RepeatDays(const AlarmDef& slot);

// The slot's three moments (alarm, countdown, due) are dates of years 1..9999
// (IsValidDateTime). Only a damaged file gives a slot others.
bool AlarmTimesValid(const AlarmDef& slot);
// No alarm in the slot: both kinds off and their moments 0. Message, sound,
// weekdays and countdown length stay, so the dialog still shows them.
void SwitchOffAlarm(AlarmDef& slot);

// Enabled slot with the smallest DueTime, the lower number on a tie; -1 when none is enabled.
int EarliestDueSlot(const Item& clock);
// Next moment the slot fires, seen from the clock's LocalTime; 0 when it is off.
DateTime NextDueTime(const Item& clock, int slot);
// Fires the earliest slot when it is due (at most one per call) and shows the
// status text: time left, "Alarm finished" or "No Alarm".
void CheckAlarms(Item& clock);
// The clock's notification window for the slot.
void ShowAlarm(Item& clock, int slot);

// The snooze lengths the notice offers, in minutes; the first is the default.
inline constexpr int kSnoozeMinutes[] = {5, 10, 15};
// One of kSnoozeMinutes: the given length when it is one, else the default.
int OfferedSnoozeMinutes(int minutes);
// The slot's notice comes back once, minutes from now (real time, whatever the
// clock shows); a later snooze of the slot replaces it. CheckAlarms fires it.
void SnoozeAlarm(Item& clock, int slot, int minutes);

} // namespace vorda
