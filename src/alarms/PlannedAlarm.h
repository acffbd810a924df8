#pragma once

// An alarm set from the converter's planner: one moment on one clock, in a
// slot of its own, as the alarm dialog would store it.

#include "base/DateTime.h"

#include <string>

namespace vorda {

class Item;

enum class PlannedAlarmResult { Set, Passed, NoFreeSlot, NoCity };

struct PlannedAlarm {
    PlannedAlarmResult Result = PlannedAlarmResult::NoCity;
    int Number = 0; // the slot, 1..5, when set
    DateTime Local; // the clock's time of the moment
};

// Sets a one-off alarm at the UTC moment on the clock, with the message: in the first
// slot the clock has not set up, else the first one with neither alarm on (its sound is
// kept). A moment not after now sets nothing, nor does a clock whose slots are all on.
PlannedAlarm SetAlarmAt(Item& clock, DateTime utcMoment, DateTime utcNow, const std::u16string& message);

} // namespace vorda
