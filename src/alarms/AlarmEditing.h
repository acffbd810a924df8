#pragma once

// The rules of the alarm dialog that need no window: fresh slots, which slot
// shows first, tab captions, the fields a slot shows and how the fields are
// stored back. The dialog numbers slots 1..5; the clock's slot is number - 1.

#include "base/DateTime.h"
#include "base/Translatable.h"
#include "model/AlarmDef.h"

#include <array>
#include <string>

namespace vorda {

class Item;

inline constexpr int kCountdownMinimumSeconds = 10;

struct CountdownPreset {
    const char* Caption;
    int Minutes;
};
inline constexpr std::array<CountdownPreset, 12> kCountdownPresets{{
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&5 Min"), 5},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "1&0 Min"), 10},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "15 M&in"), 15},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&30 Min"), 30},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&45 Min"), 45},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&60 Min"), 60},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&2 Hour"), 120},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "3 Ho&ur"), 180},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "4 H&our"), 240},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "6 &Hour"), 360},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&8 Hour"), 480},
    {QT_TRANSLATE_NOOP("vorda::AlarmEditing", "&12 Hour"), 720},
}};

// What the dialog's controls hold for one slot.
struct AlarmSlotFields {
    bool AlarmOn = false;
    bool CountdownOn = false;
    unsigned Days = 0;    // bit 0 Monday ... bit 6 Sunday
    double TimeOfDay = 0; // time field, fraction of a day
    DateTime Date;        // date field, whole day
    double Duration = 0;  // duration field, 0 .. just under a day
    bool CountdownRepeat = false;
    std::u16string Message;
    std::string File;
};

// A slot the clock has not set up: both alarms off, the alarm time at now,
// message "Alarm <number>", the default sound.
AlarmDef BlankAlarmSlot(int number, DateTime now);

// The enabled slot due first (lower number on a tie), else 1.
int FirstSlotToShow(const Item& clock);

// "Alarm 3", with " *" when either alarm of the slot is on.
UserText SlotCaptionText(int number, bool enabled);
std::string SlotCaption(int number, bool enabled);

// The fields a slot shows; the duration is the countdown's time left (0 when
// none is left), the time of day of it only.
AlarmSlotFields FieldsOfSlot(const AlarmDef& slot, DateTime now);

// Whole seconds of a duration field, the fraction dropped.
int DurationSeconds(double duration);

// True when the duration is below the countdown minimum and must become it.
bool BelowCountdownMinimum(double duration);

// Stores the fields into a working slot as the clock's slot number - 1 would
// fire, seen from the clock's local time: the slot becomes in use, a
// repeating alarm takes today's date, the countdown restarts from now.
void StoreSlotFields(AlarmDef& slot, const AlarmSlotFields& fields, Item& clock, int number);

// The notification's heading: "%s at %s".
UserText AlarmHeadingText(const std::string& cityName, const std::string& timeText);
std::string AlarmHeading(const std::string& cityName, const std::string& timeText);

} // namespace vorda
