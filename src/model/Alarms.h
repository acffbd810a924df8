#pragma once

// Evaluation of a clock's five alarm and countdown slots, in the clock's own
// local time.

#include "base/DateTime.h"

class Vorda;
struct AlarmDef;

// The moment at its nearest whole second. Due moments are whole seconds and
// are compared with the clock's time at its second: a tick comes a few
// milliseconds after each second, and those must neither delay a firing by a
// tick nor show "Now" for a second.
TDateTime WholeSecond(TDateTime moment);

// Weekday bits of a repeating alarm (bit 0 Monday ... bit 6 Sunday); bits
// above them name no day and are ignored.
unsigned RepeatDays(const AlarmDef& slot);

// Enabled slot with the smallest DueTime, the lower number on a tie; -1 when none is enabled.
int EarliestDueSlot(const Vorda& clock);
// Next moment the slot fires, seen from the clock's LocalTime; 0 when it is off.
TDateTime NextDueTime(const Vorda& clock, int slot);
// Fires the earliest slot when it is due (at most one per call) and shows the
// status text: time left, "Alarm finished" or "No Alarm".
void CheckAlarms(Vorda& clock);
// The clock's notification window for the slot.
void ShowAlarm(Vorda& clock, int slot);
