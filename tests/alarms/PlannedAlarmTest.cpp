/*
 * Has SetAlarmAt plan one-off alarms on a single clock, then reads the clock's alarm slots and the
 * saved-settings flag. The fixture gives the clock a city 5.5 hours ahead of UTC, so a UTC moment
 * and the clock's own time differ. Each test sets Time.UtcNow by hand and calls Update() before
 * relying on LocalTime or expecting an alarm to fire; no real time passes.
 */
#include "alarms/PlannedAlarm.h"

#include "alarms/AlarmEditing.h"

#include "model/Alarms.h"
#include "model/FakeItemView.h"
#include "model/Prefs.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

DateTime At(int day, int h, int m) {
    return EncodeDate(2027, 1, day) + EncodeTime(h, m, 0, 0);
}

class PlannedAlarmTest : public ModelFixture {
protected:
    Item* Made = nullptr;

    void SetUp() override {
        ModelFixture::SetUp();
        Cities.City(1).Name = "Kolkata";
        Cities.City(1).UtcOffset = 5.5f;
        Made = List.CreateItem();
        Made->SetKind(ItemKind::Large);
        Made->SetCity(Cities.City(1));
    }
    Item& Clock() { return *Made; }
};

TEST_F(PlannedAlarmTest, SetsAOneOffAlarmAtTheClocksTimeOfTheMomentThatFiresThen) {
    Time.UtcNow = At(4, 12, 0);
    Clock().Update();
    // Slot numbers count from 1 but the array from 0: number 1 is Alarms[0], and the planned
    // number 2 below is Alarms[1].
    Clock().Alarms[0] = BlankAlarmSlot(1, Clock().LocalTime);
    Clock().Alarms[0].InUse = true;
    Clock().Alarms[0].CountdownOn = true; // slot 1 is busy; slot 2 was never set up
    // Cleared after the setup, so that a true flag below comes from SetAlarmAt alone.
    Settings.Changed = false;

    const PlannedAlarm planned = SetAlarmAt(Clock(), At(5, 4, 0), Time.UtcNow, u"Meeting");
    ASSERT_EQ(planned.Result, PlannedAlarmResult::Set);
    EXPECT_EQ(planned.Number, 2);
    const AlarmDef& slot = Clock().Alarms[1];
    EXPECT_TRUE(slot.InUse && slot.AlarmOn);
    EXPECT_FALSE(slot.CountdownOn);
    EXPECT_EQ(slot.AlarmDays, 0u);
    EXPECT_EQ(slot.AlarmMsg, u"Meeting");
    EXPECT_EQ(slot.AlarmFile, "alarm1.wav");
    EXPECT_DOUBLE_EQ(slot.AlarmTime.Days(), WholeSecond(At(5, 9, 30)).Days()) << "04:00 UTC is 09:30 in Kolkata";
    EXPECT_DOUBLE_EQ(slot.DueTime.Days(), slot.AlarmTime.Days());
    EXPECT_TRUE(Settings.Changed);

    Clock().Alarms[0] = AlarmDef{}; // the countdown out of the way
    // One minute early, 09:29 on the clock, must leave the alarm on; the next minute turns it off.
    Time.UtcNow = At(5, 3, 59);
    Clock().Update();
    EXPECT_TRUE(Clock().Alarms[1].AlarmOn) << "not yet";
    Time.UtcNow = At(5, 4, 0);
    Clock().Update();
    EXPECT_FALSE(Clock().Alarms[1].AlarmOn) << "a one-off alarm is done once it fired";
    EXPECT_EQ(ViewOf(Clock()).LastOf("SetAlarmText"), "Alarm finished");
}

TEST_F(PlannedAlarmTest, RefusesAPastMomentAndAClockWithEverySlotOn) {
    Time.UtcNow = At(4, 12, 0);
    Clock().Update();
    // A moment equal to now already counts as passed.
    EXPECT_EQ(SetAlarmAt(Clock(), Time.UtcNow, Time.UtcNow, u"m").Result, PlannedAlarmResult::Passed);

    // Slots set up but off are reused, their sound kept.
    for (int i = 0; i < kAlarmSlots; ++i) {
        Clock().Alarms[i] = BlankAlarmSlot(i + 1, Clock().LocalTime);
        Clock().Alarms[i].InUse = true;
        Clock().Alarms[i].AlarmFile = "bell.wav";
    }
    const PlannedAlarm reused = SetAlarmAt(Clock(), At(6, 0, 0), Time.UtcNow, u"m");
    EXPECT_EQ(reused.Number, 1);
    EXPECT_EQ(Clock().Alarms[0].AlarmFile, "bell.wav");

    // A countdown alone keeps a slot busy, even where no alarm is on.
    for (int i = 0; i < kAlarmSlots; ++i)
        Clock().Alarms[i].CountdownOn = true;
    Settings.Changed = false;
    // A copy, not a reference, so that the comparison after the refused call can show a change.
    const AlarmDef before = Clock().Alarms[4];
    EXPECT_EQ(SetAlarmAt(Clock(), At(7, 0, 0), Time.UtcNow, u"m").Result, PlannedAlarmResult::NoFreeSlot);
    EXPECT_EQ(Clock().Alarms[4], before);
    EXPECT_FALSE(Settings.Changed);
}

} // namespace

} // namespace vorda
