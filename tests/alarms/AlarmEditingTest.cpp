/*
 * Checks the rules for editing one alarm slot without any dialog: making a blank slot, choosing
 * the tab to open on, turning a stored slot into field values and storing field values back. Small
 * helpers build the times, slots and field values, and the results are compared with times worked
 * out by hand. Times and durations are counted in days, so a minute is a small fraction. Slot
 * numbers passed to the functions start at 1, indexes into clock.Alarms at 0.
 */
#include "alarms/AlarmEditing.h"
#include "model/Alarms.h"
#include "model/FakeItemView.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

// June 2024: the 2nd is a Sunday, the 3rd a Monday.
DateTime At(int day, int h, int m, int s = 0) {
    return EncodeDate(2024, 6, day) + EncodeTime(h, m, s, 0);
}

// Leaves both flags to the caller: with both false the slot has a due time but is off.
AlarmDef Enabled(DateTime due, bool alarm, bool countdown) {
    AlarmDef slot;
    slot.DueTime = due;
    slot.AlarmOn = alarm;
    slot.CountdownOn = countdown;
    return slot;
}

AlarmSlotFields TimeAlarm(unsigned days, double timeOfDay, DateTime date) {
    AlarmSlotFields f;
    f.AlarmOn = true;
    f.Days = days;
    f.TimeOfDay = timeOfDay;
    f.Date = date;
    return f;
}

AlarmSlotFields Countdown(double duration, bool repeat) {
    AlarmSlotFields f;
    f.CountdownOn = true;
    f.Duration = duration;
    f.CountdownRepeat = repeat;
    return f;
}

class AlarmEditingTest : public ModelFixture {
protected:
    Item& Clock() {
        Item* clock = List.CreateItem();
        clock->SetKind(ItemKind::Large);
        clock->LocalTime = At(2, 9, 30) + 0.012 * kOneSecond; // a tick just after its second
        return *clock;
    }
};

TEST_F(AlarmEditingTest, BlankSlotIsOffAtNowWithDefaultMessageAndSound) {
    const AlarmDef slot = BlankAlarmSlot(4, At(2, 9, 30));
    EXPECT_FALSE(slot.AlarmOn || slot.CountdownOn || slot.InUse || slot.CountdownRepeat);
    EXPECT_EQ(slot.AlarmDays, 0u);
    EXPECT_EQ(slot.AlarmTime, At(2, 9, 30));
    EXPECT_EQ(slot.AlarmMsg, u"Alarm 4");
    EXPECT_EQ(slot.AlarmFile, "alarm1.wav");
    EXPECT_EQ(SlotCaption(4, false), "Alarm 4");
    EXPECT_EQ(SlotCaption(4, true), "Alarm 4 *");
}

TEST_F(AlarmEditingTest, FirstSlotShownIsTheEnabledOneDueFirst) {
    Item& clock = Clock();
    EXPECT_EQ(FirstSlotToShow(clock), 1);
    clock.Alarms[3] = Enabled(At(2, 12, 0), false, true);
    // Ties with index 3 at 12:00, and the lower index wins although it was filled in later. Index
    // 1 is slot number 2.
    clock.Alarms[1] = Enabled(At(2, 12, 0), true, false);
    clock.Alarms[0] = Enabled(At(2, 10, 0), false, false); // due first but off
    EXPECT_EQ(FirstSlotToShow(clock), 2);
}

TEST_F(AlarmEditingTest, FieldsShowTheCountdownTimeLeft) {
    AlarmDef slot;
    slot.CountdownTime = At(2, 9, 35);
    EXPECT_NEAR(FieldsOfSlot(slot, At(2, 9, 30)).Duration, 5 * kOneMinute, 1e-9);
    // Five minutes past its end, a countdown has nothing left and must not show a negative
    // duration.
    EXPECT_EQ(FieldsOfSlot(slot, At(2, 9, 40)).Duration, 0);
    slot.AlarmTime = At(5, 7, 15);
    EXPECT_EQ(FieldsOfSlot(slot, At(2, 9, 30)).Date, EncodeDate(2024, 6, 5));
    EXPECT_NEAR(FieldsOfSlot(slot, At(2, 9, 30)).TimeOfDay, EncodeTime(7, 15, 0, 0), 1e-9);
}

TEST_F(AlarmEditingTest, DurationMinimumIsTenWholeSeconds) {
    struct Case {
        double Seconds;
        int Whole;
        bool Below;
    } cases[] = {{0, 0, true}, {5, 5, true}, {9.9, 9, true}, {10, 10, false}, {7200.5, 7200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seconds);
        // Part seconds are cut off, not rounded, so 9.9 counts as 9 and stays below the minimum.
        // Exactly 10 must survive the conversion to days and back without dropping to 9.
        EXPECT_EQ(DurationSeconds(c.Seconds * kOneSecond), c.Whole);
        EXPECT_EQ(BelowCountdownMinimum(c.Seconds * kOneSecond), c.Below);
    }
}

TEST_F(AlarmEditingTest, StoringSetsTheSlotUpAsItWillFire) {
    struct Case {
        const char* Name;
        AlarmSlotFields Fields;
        DateTime AlarmTime;
        DateTime Due;
    };
    const double seven = EncodeTime(7, 0, 0, 0);
    const Case cases[] = {
        {"one-off takes the date field", TimeAlarm(0, seven, EncodeDate(2024, 6, 9)), At(9, 7, 0), At(9, 7, 0)},
        {"repeating takes today's date, fires next Monday", TimeAlarm(1, seven, EncodeDate(2024, 6, 20)), At(2, 7, 0),
         At(3, 7, 0)},
        {"countdown runs from now, due at a whole second", Countdown(90 * kOneMinute + 0.5 * kOneSecond, true),
         DateTime(), At(2, 11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Item& clock = Clock();
        const AlarmDef before = clock.Alarms[2];
        AlarmDef slot = BlankAlarmSlot(3, clock.LocalTime);
        StoreSlotFields(slot, c.Fields, clock, 3);
        EXPECT_TRUE(slot.InUse);
        EXPECT_EQ(clock.Alarms[2], before); // the clock's own slot is left alone
        // The tolerance of 1e-7 days is about 8.6 ms, less than the 12 ms by which the clock is
        // past its second. A countdown due at 11:00:00.012 would therefore fail.
        EXPECT_NEAR(slot.DueTime.Days(), c.Due.Days(), 1e-7);
        if (c.Fields.AlarmOn) {
            EXPECT_NEAR(slot.AlarmTime.Days(), c.AlarmTime.Days(), 1e-7);
        }
        if (c.Fields.CountdownOn) {
            // 90 x 60 = 5400; the extra half second is dropped.
            EXPECT_EQ(slot.CountdownSet, 5400);
            EXPECT_TRUE(slot.CountdownRepeat);
            EXPECT_NEAR(slot.CountdownTime.Days(), c.Due.Days(), 1e-7);
        }
        List.DestroyAllItems();
    }
}

} // namespace

} // namespace vorda
