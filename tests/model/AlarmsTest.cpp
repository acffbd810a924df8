/*
 * Drives the alarm code through a fixture with a fake view, moving time by hand and checking the
 * status text, the slot that fired and whether the settings were marked as changed. Two routes
 * lead in: some tests write the clock's LocalTime and call CheckAlarms directly, others set
 * Time.UtcNow and let Update work out the local time from the city first. Each notice goes to a
 * recording window that appends to vectors in the fixture. Those vectors and Settings.Changed
 * outlive a single update, so loops reset what they check. A slot's DueTime must be computed after
 * its other fields and the clock's time are set.
 */
#include "FakeItemView.h"

#include "model/Alarms.h"
#include "model/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace vorda {

namespace {

// June 2024: the 2nd is a Sunday, the 7th a Friday, the 10th a Monday.
DateTime At(int day, int h, int m, int s = 0, int ms = 0) {
    return EncodeDate(2024, 6, day) + EncodeTime(h, m, s, ms);
}

// One bit per weekday, Monday lowest: 0x1F sets the five bits Monday to Friday and 0x7F all seven.
// Bit 0x80 lies outside them and names no day.
constexpr unsigned kMonday = 1, kWeekdays = 0x1F, kEveryDay = 0x7F;

// Holds references, not copies, so what it records stays readable in the fixture however long the
// window itself lives.
class RecordingAlarmWindow final : public AlarmWindowView {
public:
    RecordingAlarmWindow(std::vector<int>& fired, std::vector<DateTime>& firedAt)
        : Fired(fired)
        , FiredAt(firedAt) {}
    void ShowAlarm(Item& clock, int slot) override {
        Fired.push_back(slot);
        FiredAt.push_back(clock.LocalTime);
    }
    std::vector<int>& Fired;
    std::vector<DateTime>& FiredAt; // the clock's time the notification shows
};

class AlarmsTest : public ModelFixture {
protected:
    std::vector<int> Fired;
    std::vector<DateTime> FiredAt;

    // The base SetUp runs first and the window factory is put in place afterwards, before a test
    // creates its first clock. The lambda captures the fixture, so every window it makes writes to
    // the same two vectors.
    void SetUp() override {
        ModelFixture::SetUp();
        Ui.AlarmWindow = [this](Item&) { return std::make_unique<RecordingAlarmWindow>(Fired, FiredAt); };
    }
    // The list keeps the item and the caller gets a reference, which is dead once DestroyItem or
    // DestroyAllItems has run.
    Item& NewClock() {
        Item* clock = List.CreateItem();
        clock->SetKind(ItemKind::Large);
        return *clock;
    }
};

struct Step {
    DateTime Now;
    const char* Status;
    int Fires; // slot, or -1
};

// One scenario on a fresh clock. Steps run in order on that clock, so each builds on the slot
// state the earlier ones left behind.
struct Timeline {
    const char* Name;
    std::function<void(Item&)> Setup; // runs with LocalTime at the moment of setting
    DateTime SetAt;
    std::vector<Step> Steps;
};

// Starts a countdown from the clock's present LocalTime, which must therefore be set before the
// call: 600 seconds from 12:00:00 end at 12:10:00.
void Countdown(Item& clock, int slot, int seconds, bool repeat) {
    AlarmDef& a = clock.Alarms[slot];
    a.InUse = a.CountdownOn = true;
    a.CountdownSet = seconds;
    a.CountdownRepeat = repeat;
    a.CountdownTime = clock.LocalTime + seconds * kOneSecond;
    // Must come last, since NextDueTime reads the switch and the end moment stored just above.
    a.DueTime = NextDueTime(clock, slot);
}

// The date in `when` counts as well as its hour: a moment still ahead is the first due time even
// if `days` leaves out its weekday. With no day bits the alarm fires once.
void Alarm(Item& clock, int slot, DateTime when, unsigned days) {
    AlarmDef& a = clock.Alarms[slot];
    a.InUse = a.AlarmOn = true;
    a.AlarmTime = when;
    a.AlarmDays = days;
    a.DueTime = NextDueTime(clock, slot);
}

// Remaining time is cut down, not rounded: 8 minutes 30 seconds read "8 Minutes" and 29.5 seconds
// "29 Seconds", yet the last 0.7 second still reads "1 Second". A missed alarm fires once, however
// many of its days went by: due on Friday the 7th and first seen on Monday the 10th at 08:00, it
// next waits for Tuesday at 07:00.
TEST_F(AlarmsTest, TimelinesFireAtTheFirstUpdateAtOrAfterTheirMoment) {
    // In the 71-second case the update at 12:02:22.010 fires and the next end is 12:03:33.000.
    // Counting from the exact tick would give 12:03:33.010, and the update at 12:03:33.008 would
    // come too early to fire.
    const Timeline timelines[] = {
        {"10-minute countdown",
         [](Item& c) { Countdown(c, 0, 600, false); },
         At(3, 12, 0),
         {{At(3, 12, 1, 30), "8 Minutes", -1},
          {At(3, 12, 8, 30), "1 Minute", -1},
          {At(3, 12, 9, 30, 500), "29 Seconds", -1},
          {At(3, 12, 10, 0, 300), "Alarm finished", 0},
          {At(3, 12, 10, 1, 300), "No Alarm", -1}}},
        {"repeating countdown counts from the second of the firing update",
         [](Item& c) { Countdown(c, 0, 600, true); },
         At(3, 12, 0),
         {{At(3, 12, 10, 0, 400), "Alarm finished", 0},
          {At(3, 12, 10, 1, 400), "9 Minutes", -1},
          {At(3, 12, 19, 59, 300), "1 Second", -1},
          {At(3, 12, 20, 0, 300), "Alarm finished", 0}}},
        {"71-second repeating countdown fires every 71 seconds, whatever the ticks' milliseconds",
         [](Item& c) { Countdown(c, 0, 71, true); },
         At(3, 12, 0),
         {{At(3, 12, 1, 10, 9), "1 Second", -1},
          {At(3, 12, 1, 11, 15), "Alarm finished", 0},
          {At(3, 12, 2, 21, 10), "1 Second", -1},
          {At(3, 12, 2, 22, 10), "Alarm finished", 0},
          {At(3, 12, 3, 33, 8), "Alarm finished", 0}}},
        {"daily alarm at 07:00",
         [](Item& c) { Alarm(c, 0, At(3, 7, 0), kEveryDay); },
         At(3, 6, 0),
         {{At(3, 6, 58, 59, 500), "1 Minute", -1},
          {At(3, 7, 0), "Alarm finished", 0},
          {At(3, 7, 0, 1), "23 Hours, 59 Minutes", -1},
          {At(4, 7, 0), "Alarm finished", 0},
          {At(4, 7, 0, 30), "23 Hours, 59 Minutes", -1}}},
        {"Monday-only alarm set on a Sunday fires that Sunday first",
         [](Item& c) { Alarm(c, 2, At(2, 23, 0), kMonday); },
         At(2, 10, 0),
         {{At(2, 22, 0), "1 Hour, 0 Minutes", -1},
          {At(2, 23, 0), "Alarm finished", 2},
          {At(2, 23, 0, 1), "23 Hours, 59 Minutes", -1},
          {At(3, 23, 0), "Alarm finished", 2},
          {At(3, 23, 0, 1), "6 Days, 23 Hours, 59 Minutes", -1}}},
        {"weekday alarm missed over the weekend",
         [](Item& c) { Alarm(c, 0, At(7, 7, 0), kWeekdays); },
         At(7, 6, 0),
         {{At(10, 8, 0), "Alarm finished", 0}, {At(10, 8, 0, 1), "22 Hours, 59 Minutes", -1}}},
        {"two slots due in the same second",
         [](Item& c) {
             // The higher slot is set first on purpose: both end at 12:00:00, and slot 1 still
             // fires first. One update shows one notice, so slot 3 has to wait for the next.
             Countdown(c, 3, 60, false);
             Countdown(c, 1, 60, false);
         },
         At(3, 11, 59),
         {{At(3, 12, 0, 0, 200), "Alarm finished", 1},
          {At(3, 12, 0, 1, 200), "Alarm finished", 3},
          {At(3, 12, 0, 2, 200), "No Alarm", -1}}},
        {"one-off alarm set in the past",
         [](Item& c) { Alarm(c, 4, At(1, 9, 0), 0); },
         At(3, 12, 0),
         {{At(3, 12, 0, 1), "Alarm finished", 4}, {At(3, 12, 0, 2), "No Alarm", -1}}},
        {"day bits that name no weekday act as a one-off",
         [](Item& c) { Alarm(c, 0, At(3, 13, 0), 0x80); },
         At(3, 12, 0),
         {{At(3, 13, 0), "Alarm finished", 0}, {At(3, 13, 0, 1), "No Alarm", -1}}},
        {"nothing enabled", [](Item&) {}, At(3, 12, 0), {{At(3, 12, 0), "No Alarm", -1}}},
    };
    for (const Timeline& t : timelines) {
        SCOPED_TRACE(t.Name);
        Item& clock = NewClock();
        // Has to precede Setup, because the helpers measure from LocalTime.
        clock.LocalTime = t.SetAt;
        t.Setup(clock);
        for (const Step& step : t.Steps) {
            SCOPED_TRACE(TimeText(step.Now, 2));
            // Cleared for every step, so the expectations below speak of this one update and not
            // of an earlier firing.
            Fired.clear();
            Settings.Changed = false;
            clock.LocalTime = step.Now;
            // Called directly because Update would replace the LocalTime just written with one
            // derived from Time.UtcNow.
            CheckAlarms(clock);
            EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), step.Status);
            EXPECT_EQ(Fired, step.Fires < 0 ? std::vector<int>{} : std::vector<int>{step.Fires});
            // A firing alters the slot, which has to be saved, for one-off and repeating alarms
            // alike. An update that merely counts down must leave the flag alone.
            EXPECT_EQ(Settings.Changed, step.Fires >= 0);
        }
        List.DestroyItem(&clock);
    }
}

// A one-off alarm that came due while the program was off fires at the first
// update after the clock was read: at the city's hour with its daylight saving.
TEST_F(AlarmsTest, OverdueAlarmAtTheFirstUpdateShowsTheCitysDaylightSavingTime) {
    CityDef auckland;
    auckland.Name = "Auckland";
    auckland.UtcOffset = 12;
    auckland.StartWeek = 5, auckland.StartDay = 7, auckland.StartMonth = 9; // last Sunday of September
    auckland.EndWeek = 1, auckland.EndDay = 7, auckland.EndMonth = 4;       // first Sunday of April
    // December lies inside a daylight saving period that runs across the new year, from September
    // to April. So 05:49:36 UTC plus 12 hours plus 1 is 18:49:36, well past the alarm at 09:00.
    Time.UtcNow = EncodeDate(2026, 12, 22) + EncodeTime(5, 49, 36, 0);
    Item& clock = NewClock();
    clock.SetCity(auckland);
    Alarm(clock, 0, EncodeDate(2026, 12, 22) + EncodeTime(9, 0, 0, 0), 0);
    clock.Update();
    EXPECT_EQ(Fired, std::vector<int>{0});
    // Stops the test here if nothing fired, as the next line reads the first element.
    ASSERT_EQ(FiredAt.size(), 1u);
    // Compared as text to the second, so tiny rounding differences in the day fractions do not
    // matter.
    EXPECT_EQ(TimeText(FiredAt[0], 2), TimeText(EncodeDate(2026, 12, 22) + EncodeTime(18, 49, 36, 0), 2));
}

// A clock of a city with a zone follows the zone's real changes: an alarm in the
// hour skipped in spring fires at the first moment after it, one in the hour
// repeated in autumn fires once.
TEST_F(AlarmsTest, AlarmsInTheSkippedAndTheRepeatedHourOfAZone) {
    // Both changes happen at 01:00 UTC. In spring the local time jumps from 02:00 to 03:00, so the
    // update at 01:00 UTC is the first one past 02:30. In autumn 02:30 comes at 00:30 UTC and
    // again at 01:30 UTC; the first firing moves the alarm to the next day, so the second passes
    // silently.
    CityDef berlin;
    berlin.Name = "Berlin";
    berlin.Zone = "Europe/Berlin";
    berlin.UtcOffset = 1; // the fallback rule would switch at midnight
    berlin.StartWeek = 5, berlin.StartDay = 7, berlin.StartMonth = 3;
    berlin.EndWeek = 5, berlin.EndDay = 7, berlin.EndMonth = 10;
    const struct {
        const char* Name;
        DateTime Day;
        DateTime FirstUtc; // updates every five minutes for three hours from here
        std::vector<std::string> FiredAt;
    } nights[] = {
        {"spring: 02:30 does not exist",
         EncodeDate(2027, 3, 28),
         EncodeDate(2027, 3, 27) + EncodeTime(23, 0, 0, 0),
         {"03:00:00"}},
        {"autumn: 02:30 happens twice",
         EncodeDate(2027, 10, 31),
         EncodeDate(2027, 10, 30) + EncodeTime(23, 0, 0, 0),
         {"02:30:00"}},
    };
    for (const auto& night : nights) {
        SCOPED_TRACE(night.Name);
        FiredAt.clear();
        Time.UtcNow = night.FirstUtc;
        Item& clock = NewClock();
        clock.SetCity(berlin);
        // Gives the clock its local time for this night before the alarm is set, since the next
        // due time of a repeating alarm depends on it.
        clock.Update();
        Alarm(clock, 0, night.Day + EncodeTime(2, 30, 0, 0), kEveryDay);
        // 36 steps of five minutes reach 02:00 UTC, an hour beyond the change, so a second firing
        // in the repeated hour would be caught.
        for (int step = 1; step <= 36; ++step) {
            // Worked out from the start of the night each time, so rounding errors do not add up
            // over the steps.
            Time.UtcNow = night.FirstUtc + step * 5 * kOneSecond * 60;
            clock.Update();
        }
        std::vector<std::string> fired;
        for (const DateTime at : FiredAt)
            fired.push_back(TimeText(at, 2));
        EXPECT_EQ(fired, night.FiredAt);
        List.DestroyItem(&clock);
    }
}

// An alarm that came due while the program was off, at the first update after a start in the hour
// before the spring change: the city's zone says 00:45, where the midnight rule would say 01:45.
TEST_F(AlarmsTest, OverdueAlarmAcrossAChangeShowsTheZonesHour) {
    CityDef berlin;
    berlin.Name = "Berlin";
    berlin.Zone = "Europe/Berlin";
    berlin.UtcOffset = 1;
    berlin.StartWeek = 5, berlin.StartDay = 7, berlin.StartMonth = 3;
    berlin.EndWeek = 5, berlin.EndDay = 7, berlin.EndMonth = 10;
    // An hour and a quarter before the change at 01:00 UTC, so winter time still holds: 23:45 plus
    // one hour is 00:45 on the 28th, 15 minutes after the alarm's moment.
    Time.UtcNow = EncodeDate(2027, 3, 27) + EncodeTime(23, 45, 0, 0);
    Item& clock = NewClock();
    clock.SetCity(berlin);
    Alarm(clock, 0, EncodeDate(2027, 3, 28) + EncodeTime(0, 30, 0, 0), 0);
    clock.Update();
    ASSERT_EQ(FiredAt.size(), 1u);
    EXPECT_EQ(TimeText(FiredAt[0], 2), "00:45:00");
    List.DestroyItem(&clock);
}

// Either switch, alarm or countdown, makes a slot count, and -1 means that none is on. Due times
// are written directly here, so NextDueTime plays no part.
TEST_F(AlarmsTest, EarliestSlotIsTheSmallestEnabledDueTimeLowerSlotOnTies) {
    Item& clock = NewClock();
    EXPECT_EQ(EarliestDueSlot(clock), -1);
    clock.Alarms[0].DueTime = DateTime(1); // not enabled: ignored
    clock.Alarms[2].CountdownOn = true;
    clock.Alarms[2].DueTime = DateTime(5);
    EXPECT_EQ(EarliestDueSlot(clock), 2);
    clock.Alarms[4].AlarmOn = true;
    clock.Alarms[4].DueTime = DateTime(3);
    EXPECT_EQ(EarliestDueSlot(clock), 4);
    // Slot 3 ties with slot 4 at 3 and is switched on later, so it wins by its lower number and
    // not by the order of setting.
    clock.Alarms[3].CountdownOn = true;
    clock.Alarms[3].DueTime = DateTime(3);
    EXPECT_EQ(EarliestDueSlot(clock), 3);
}

TEST_F(AlarmsTest, NextDueTimeOfARepeatingAlarmSkipsToItsNextWeekdayAfterNow) {
    Item& clock = NewClock();
    AlarmDef& a = clock.Alarms[0];
    a.AlarmOn = true;
    a.AlarmDays = kMonday;
    // A moment equal to now counts as reached, so the second case moves on a full week, from the
    // 3rd to the 10th. In the last case 0.25 of a day is 06:00, and that hour is kept while the
    // date moves on to a Monday.
    const struct {
        DateTime AlarmTime, Now, Due;
    } cases[] = {
        {At(7, 7, 0), At(3, 12, 0), At(7, 7, 0)},     // ahead: due then, whatever its weekday
        {At(3, 7, 0), At(3, 7, 0), At(10, 7, 0)},     // just reached on a Monday
        {At(5, 7, 0), At(9, 23, 0), At(10, 7, 0)},    // passed: next Monday
        {DateTime(0.25), At(3, 12, 0), At(10, 6, 0)}, // set in 1899: the next Monday at 06:00
    };
    for (const auto& c : cases) {
        a.AlarmTime = c.AlarmTime;
        clock.LocalTime = c.Now;
        EXPECT_DOUBLE_EQ(NextDueTime(clock, 0).Days(), c.Due.Days())
            << LongDateText(c.AlarmTime) << " / " << LongDateText(c.Now);
    }
    a.AlarmOn = false;
    // With both switches off the result is the default DateTime, whatever AlarmTime still holds.
    EXPECT_EQ(NextDueTime(clock, 0), DateTime());
    // A countdown returns its stored end unchanged; the Monday bit left over from the cases above
    // has no effect on it.
    a.CountdownOn = true;
    a.CountdownTime = At(3, 12, 5);
    EXPECT_EQ(NextDueTime(clock, 0), At(3, 12, 5));
}

// A due moment that is no date (a damaged file) is no alarm: the slot is
// switched off at once instead of counting down to it for ever.
TEST_F(AlarmsTest, DueMomentThatIsNoDateSwitchesTheSlotOff) {
    // The values fail in different ways: NaN compares false with every moment and infinity is
    // never reached, so both would wait for ever. The negative ones lie before year 1 and would
    // look like overdue alarms that should fire.
    const double dues[] = {345e12, -345e12, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -700000};
    for (const double days : dues) {
        SCOPED_TRACE(days);
        const DateTime due(days);
        List.DestroyAllItems();
        Settings.Changed = false;
        Time.UtcNow = At(3, 12, 0);
        Item& clock = NewClock();
        AlarmDef& a = clock.Alarms[1];
        // With repeat on, an ordinary firing would start the next round and leave the countdown
        // on. Finding it off below therefore shows that the date was rejected.
        a.InUse = a.CountdownOn = a.CountdownRepeat = true;
        a.CountdownSet = 60;
        // Written straight into the slot, without NextDueTime, as values read from a file would
        // be.
        a.CountdownTime = a.DueTime = due;
        clock.Update();
        EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), "No Alarm");
        EXPECT_FALSE(a.CountdownOn);
        EXPECT_TRUE(Settings.Changed) << "saved switched off";
        EXPECT_TRUE(Fired.empty());
    }
}

TEST_F(AlarmsTest, SlotsFollowTheClocksCityAfterACityChange) {
    CityDef east;
    east.Name = "East";
    east.UtcOffset = 3;
    Item& clock = NewClock();
    clock.LocalTime = At(3, 10, 0);
    Alarm(clock, 0, At(3, 12, 0), 0);
    // Without a city the clock shows UTC here, so 60 and a half minutes remain until 12:00.
    Time.UtcNow = At(3, 10, 59, 30);
    clock.Update();
    EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), "1 Hour, 0 Minutes");
    // The slot keeps 12:00 as a local moment. Three hours further east the same instant is
    // 13:59:30, so the alarm is overdue at the next update.
    clock.SetCity(east);
    clock.Update();
    EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), "Alarm finished");
    EXPECT_EQ(Fired, std::vector<int>{0});
}

// Snoozing brings the slot's notice back once, after that many minutes of real
// time, even where the clock's own time jumps; it is nothing to save, and the
// slot's own moments go on as they were set.
TEST_F(AlarmsTest, SnoozeComesBackOnceInRealTimeAndIsNoChangeToSave) {
    struct SnoozeStep {
        DateTime Utc, Local;
        const char* Status;
        int Fires;
    };
    // Local time starts two hours ahead of UTC. In the last case it falls back to one hour ahead:
    // at 10:02 UTC a 5-minute snooze has 3 minutes left, where counting in local time from 12:05
    // would leave over an hour.
    const struct {
        const char* Name;
        unsigned Days;
        int Minutes;
        std::vector<SnoozeStep> Steps; // after the alarm fired at 12:00 and was snoozed
    } cases[] = {
        {"one-off alarm, 10 minutes",
         0,
         10,
         {{At(3, 10, 5), At(3, 12, 5), "5 Minutes", -1},
          {At(3, 10, 10), At(3, 12, 10), "Alarm finished", 1},
          {At(3, 10, 20), At(3, 12, 20), "No Alarm", -1},
          {At(3, 10, 30), At(3, 12, 30), "No Alarm", -1}}},
        {"daily alarm, 15 minutes: the snooze first, then the next day's alarm",
         kEveryDay,
         15,
         {{At(3, 10, 1), At(3, 12, 1), "14 Minutes", -1},
          {At(3, 10, 15), At(3, 12, 15), "Alarm finished", 1},
          {At(3, 10, 15, 1), At(3, 12, 15, 1), "23 Hours, 44 Minutes", -1},
          {At(4, 10, 0), At(4, 12, 0), "Alarm finished", 1}}},
        {"the clock's time goes back an hour: the snooze keeps to real time",
         0,
         5,
         {{At(3, 10, 2), At(3, 11, 2), "3 Minutes", -1},
          {At(3, 10, 5), At(3, 11, 5), "Alarm finished", 1},
          {At(3, 10, 6), At(3, 11, 6), "No Alarm", -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Item& clock = NewClock();
        // Set an hour early so that 12:00 is still ahead and the daily alarm is due today, not
        // tomorrow.
        clock.LocalTime = At(3, 11, 0);
        Alarm(clock, 1, At(3, 12, 0), c.Days);
        Time.UtcNow = At(3, 10, 0);
        clock.LocalTime = At(3, 12, 0);
        Fired.clear();
        CheckAlarms(clock);
        ASSERT_EQ(Fired, std::vector<int>{1});
        // Copied after the firing but before the snooze, so the comparison below also covers what
        // SnoozeAlarm itself does to the slot.
        const AlarmDef afterFiring = clock.Alarms[1];
        SnoozeAlarm(clock, 1, c.Minutes);
        for (const SnoozeStep& step : c.Steps) {
            SCOPED_TRACE(TimeText(step.Local, 2));
            Fired.clear();
            Settings.Changed = false;
            Time.UtcNow = step.Utc;
            clock.LocalTime = step.Local;
            // True for a single step, the daily alarm's next firing on the 4th. That one does move
            // the slot on and must be saved, so the comparison with the copy is skipped there.
            const bool ownMoment = step.Local == At(4, 12, 0);
            CheckAlarms(clock);
            EXPECT_EQ(ViewOf(clock).LastOf("SetAlarmText"), step.Status);
            EXPECT_EQ(Fired, step.Fires < 0 ? std::vector<int>{} : std::vector<int>{step.Fires});
            EXPECT_EQ(Settings.Changed, ownMoment) << "only the slot's own firing is a change";
            if (!ownMoment) {
                EXPECT_TRUE(clock.Alarms[1] == afterFiring) << "the snooze changed the slot";
            }
        }
        List.DestroyItem(&clock);
    }
}

TEST_F(AlarmsTest, SnoozeLengthsOtherThanTheOfferedOnesFallBackToTheFirst) {
    for (const int minutes : {5, 10, 15})
        EXPECT_EQ(OfferedSnoozeMinutes(minutes), minutes);
    // Covers zero, a negative length, one between two offered values and one above them all; none
    // is rounded to its nearest neighbour, so 7 gives 5 by the fallback.
    for (const int minutes : {0, -5, 7, 60})
        EXPECT_EQ(OfferedSnoozeMinutes(minutes), 5) << minutes;
}

} // namespace

} // namespace vorda
