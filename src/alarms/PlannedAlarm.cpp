/*
 * Places a single alarm for a UTC moment into one of a clock's slots. The refusals come first and
 * leave the clock untouched. After them the moment becomes city time, passes through the slot's
 * editable fields, and the slot is written back and the settings marked changed.
 */
#include "alarms/PlannedAlarm.h"

#include "alarms/AlarmEditing.h"
#include "model/Alarms.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "timezone/CityClock.h"

#include <cmath>

namespace vorda {

namespace {

// Slot numbers are 1-based, so 0 can mean none.
int FreeSlot(const Item& clock) {
    for (int i = 0; i < kAlarmSlots; ++i)
        if (!clock.Alarms[i].InUse)
            return i + 1;
    for (int i = 0; i < kAlarmSlots; ++i)
        if (!clock.Alarms[i].AlarmOn && !clock.Alarms[i].CountdownOn)
            return i + 1;
    return 0;
}

} // namespace

PlannedAlarm SetAlarmAt(Item& clock, DateTime utcMoment, DateTime utcNow, const std::u16string& message) {
    PlannedAlarm planned;
    if (clock.City == nullptr || clock.ExerciseClock)
        return planned;
    // Compared in whole seconds, so a moment that falls on the same whole second as now counts as
    // passed.
    if (WholeSecond(utcMoment) <= WholeSecond(utcNow)) {
        planned.Result = PlannedAlarmResult::Passed;
        return planned;
    }
    const int number = FreeSlot(clock);
    if (number == 0) {
        planned.Result = PlannedAlarmResult::NoFreeSlot;
        return planned;
    }
    planned.Local = WholeSecond(CityTimeAt(*clock.City, utcMoment, clock.DaylightSaving).Local);
    AlarmDef slot = clock.Alarms[number - 1];
    if (!slot.InUse)
        slot = BlankAlarmSlot(number, planned.Local);
    AlarmSlotFields fields = FieldsOfSlot(slot, planned.Local);
    fields.AlarmOn = true;
    fields.CountdownOn = false;
    fields.Days = 0;
    // The floor splits day from time: 45000.75 gives date 45000 and time 0.75, which is 18:00.
    fields.Date = DateTime(std::floor(planned.Local.Days()));
    fields.TimeOfDay = planned.Local - fields.Date;
    fields.Message = message;
    StoreSlotFields(slot, fields, clock, number);
    clock.Alarms[number - 1] = slot;
    clock.List().Preferences().MarkChanged();
    planned.Result = PlannedAlarmResult::Set;
    planned.Number = number;
    return planned;
}

} // namespace vorda
