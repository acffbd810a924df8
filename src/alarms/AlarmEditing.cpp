#include "alarms/AlarmEditing.h"

#include "model/Alarms.h"
#include "model/Item.h"

#include <cmath>
#include <utility>

namespace vorda {

namespace {

DateTime DatePart(DateTime t) {
    return DateTime(std::floor(t.Days()));
}

// The time of day of a moment, or the part of a span below a whole day.
double TimePart(double days) {
    return days - std::floor(days);
}

double TimePart(DateTime t) {
    return TimePart(t.Days());
}

} // namespace

AlarmDef BlankAlarmSlot(int number, DateTime now) {
    AlarmDef slot;
    slot.AlarmTime = now;
    const std::string message = "Alarm " + std::to_string(number);
    slot.AlarmMsg.assign(message.begin(), message.end());
    slot.AlarmFile = "alarm1.wav";
    return slot;
}

int FirstSlotToShow(const Item& clock) {
    const int slot = EarliestDueSlot(clock);
    return slot < 0 ? 1 : slot + 1;
}

UserText SlotCaptionText(int number, bool enabled) {
    return {"vorda::AlarmEditing",
            enabled ? QT_TRANSLATE_NOOP("vorda::AlarmEditing", "Alarm %1 *")
                    : QT_TRANSLATE_NOOP("vorda::AlarmEditing", "Alarm %1"),
            {std::to_string(number)}};
}

std::string SlotCaption(int number, bool enabled) {
    return SlotCaptionText(number, enabled).English();
}

AlarmSlotFields FieldsOfSlot(const AlarmDef& slot, DateTime now) {
    AlarmSlotFields f;
    f.AlarmOn = slot.AlarmOn;
    f.CountdownOn = slot.CountdownOn;
    f.Days = RepeatDays(slot);
    f.TimeOfDay = TimePart(slot.AlarmTime);
    f.Date = DatePart(slot.AlarmTime);
    const double left = slot.CountdownTime - now;
    f.Duration = left > 0 ? TimePart(left) : 0;
    f.CountdownRepeat = slot.CountdownRepeat;
    f.Message = slot.AlarmMsg;
    f.File = slot.AlarmFile;
    return f;
}

int DurationSeconds(double duration) {
    // A hair of tolerance: 10 seconds as a fraction of a day is not exact.
    return static_cast<int>(std::floor(duration * 86400.0 + 1e-6));
}

bool BelowCountdownMinimum(double duration) {
    return DurationSeconds(duration) < kCountdownMinimumSeconds;
}

void StoreSlotFields(AlarmDef& slot, const AlarmSlotFields& f, Item& clock, int number) {
    const DateTime now = WholeSecond(clock.LocalTime); // due moments are whole seconds
    slot.InUse = true;
    slot.AlarmOn = f.AlarmOn;
    slot.CountdownOn = f.CountdownOn;
    slot.AlarmDays = f.Days & 0x7Fu;
    slot.AlarmTime = WholeSecond((slot.AlarmDays != 0 ? DatePart(now) : DatePart(f.Date)) + TimePart(f.TimeOfDay));
    slot.CountdownSet = DurationSeconds(f.Duration);
    slot.CountdownTime = WholeSecond(now + slot.CountdownSet * kOneSecond);
    slot.CountdownRepeat = f.CountdownRepeat;
    slot.AlarmMsg = f.Message;
    slot.AlarmFile = f.File;
    // The due moment follows the clock's own rule; it reads the slot from the
    // clock, so the working slot stands in for the clock's for that moment.
    AlarmDef& clockSlot = clock.Alarms[number - 1];
    std::swap(clockSlot, slot);
    const DateTime due = NextDueTime(clock, number - 1);
    std::swap(clockSlot, slot);
    slot.DueTime = due;
}

UserText AlarmHeadingText(const std::string& cityName, const std::string& timeText) {
    return {"vorda::AlarmEditing", QT_TRANSLATE_NOOP("vorda::AlarmEditing", "%1 at %2"), {cityName, timeText}};
}

std::string AlarmHeading(const std::string& cityName, const std::string& timeText) {
    return AlarmHeadingText(cityName, timeText).English();
}

} // namespace vorda
