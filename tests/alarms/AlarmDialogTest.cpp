/*
 * Drives the alarm dialog through its own widgets and checks the outcome in three places: what the
 * fields show, the dialog's working copy of the slots, and the clock's slots once "OK" is pressed.
 * A test loads a clock, clicks or sets fields, then reads the working copy, which edits reach
 * before the clock does. Where the dialog runs modally, handlers queued beforehand act inside it
 * while Execute waits. Slot numbers start at 1 in captions and in Working, but at 0 in
 * clock.Alarms and in the tab index.
 */
#include "alarms/AlarmDialog.h"
#include "alarms/AlarmNotice.h"
#include "alarms/AlarmUiFixture.h"
#include "model/Alarms.h"
#include "platform/ModalDialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Every test gets a dialog of its own, so nothing edited in one carries over to the next.
class AlarmDialogTest : public AlarmUiFixture {
protected:
    void SetUp() override {
        AlarmUiFixture::SetUp();
        Dialog = std::make_unique<AlarmDialog>();
    }
    void TearDown() override {
        Dialog.reset();
        AlarmUiFixture::TearDown();
    }
    // Takes the number shown on the tab: Working(2) is the working copy of clock.Alarms[1]. Zero
    // would index before the first slot.
    const AlarmDef& Working(int number) const { return Dialog->WorkingSlots()[number - 1]; }
    // Finds a preset by object name, built from the caption without its spaces: "5 Min" gives
    // "Preset5Min". The result is null when no button has that name, so check it before clicking.
    QPushButton* Preset(const char* caption) const {
        return Dialog->findChild<QPushButton*>(QStringLiteral("Preset") + QString::fromLatin1(caption).remove(' '));
    }

    std::unique_ptr<AlarmDialog> Dialog;
};

TEST_F(AlarmDialogTest, FreshClockOpensOnTheFirstTabWithDefaults) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    EXPECT_EQ(d.windowTitle(), "Alarm Settings for Greenwich");
    EXPECT_EQ(d.SlotTabs->currentIndex(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(d.SlotTabs->tabText(i), QStringLiteral("Alarm %1").arg(i + 1));
    EXPECT_FALSE(d.TimeAlarmCheck->isChecked());
    EXPECT_FALSE(d.CountdownCheck->isChecked());
    EXPECT_EQ(d.AlarmTimeEdit->time(), QTime(9, 30, 0));
    EXPECT_EQ(d.AlarmDateEdit->date(), QDate(2024, 6, 2));
    EXPECT_EQ(d.MessageEdit->toPlainText(), "Alarm 1");
    EXPECT_EQ(d.SoundFileEdit->text(), "alarm1.wav");
    EXPECT_FALSE(d.TimeAlarmGroup->isEnabled());
    EXPECT_FALSE(d.CountdownGroup->isEnabled());
    EXPECT_TRUE(d.MessageSoundGroup->isEnabled());
    // Loading fills the fields without marking the slot as in use. The mark matters because "OK"
    // writes back only the slots set up.
    EXPECT_FALSE(Working(1).InUse);
}

// The date field shows its longest dates whole, not only its first and last.
TEST_F(AlarmDialogTest, DateFieldShowsTheLongestDatesWhole) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    Dialog->TimeAlarmCheck->setChecked(true);
    // Shown first so that the layout has given the field its real width before it is measured.
    Dialog->show();
    auto* text = Dialog->AlarmDateEdit->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // All three dates fall on a Wednesday, the longest English weekday name, and have two-digit
    // days.
    for (const QDate date : {QDate(2026, 12, 23), QDate(2026, 9, 23), QDate(2027, 9, 29)}) {
        Dialog->AlarmDateEdit->setDate(date);
        SCOPED_TRACE(text->text().toStdString());
        const int needed = text->fontMetrics().horizontalAdvance(text->text());
        EXPECT_LE(needed, text->contentsRect().width() - 4) << "clipped";
    }
    Dialog->hide();
}

TEST_F(AlarmDialogTest, OpensOnTheSlotDueFirst) {
    Item& clock = NewClock();
    // Times count in days, so 0.5 is twelve hours ahead (21:30) and 0.1 is 2 hours 24 minutes
    // ahead (11:54). The later slot has the lower index, so simply taking the first enabled slot
    // would fail here.
    clock.Alarms[3] = Slot(clock.LocalTime + 0.5, true, false, DateTime(), u"Later");
    clock.Alarms[4] = Slot(clock.LocalTime + 0.1, false, true, clock.LocalTime + 0.1, u"Soon");
    Dialog->LoadFromClock(clock);
    EXPECT_EQ(Dialog->SlotTabs->currentIndex(), 4);
    EXPECT_EQ(Dialog->MessageEdit->toPlainText(), "Soon");
    EXPECT_EQ(Dialog->SlotTabs->tabText(3), "Alarm 4 *");
    EXPECT_EQ(Dialog->SlotTabs->tabText(0), "Alarm 1");
}

TEST_F(AlarmDialogTest, TheTwoKindsExcludeEachOtherAndMarkTheTab) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    d.TimeAlarmCheck->click();
    EXPECT_TRUE(d.TimeAlarmGroup->isEnabled());
    EXPECT_EQ(d.SlotTabs->tabText(0), "Alarm 1 *");
    EXPECT_TRUE(Working(1).InUse && Working(1).AlarmOn);

    d.CountdownCheck->click();
    EXPECT_FALSE(d.TimeAlarmCheck->isChecked());
    EXPECT_FALSE(d.TimeAlarmGroup->isEnabled());
    EXPECT_TRUE(d.CountdownGroup->isEnabled());
    // the countdown starts at its minimum
    EXPECT_EQ(d.DurationEdit->time(), QTime(0, 0, 10));
    EXPECT_FALSE(Working(1).AlarmOn);
    EXPECT_TRUE(Working(1).CountdownOn);
    EXPECT_EQ(Working(1).CountdownSet, 10);

    // A second click leaves neither kind on: the two boxes exclude each other but do not act as a
    // radio group.
    d.CountdownCheck->click();
    EXPECT_EQ(d.SlotTabs->tabText(0), "Alarm 1");
}

TEST_F(AlarmDialogTest, ShortCountdownsBecomeTenSecondsAndPresetsSetMinutes) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    d.CountdownCheck->click();
    d.DurationEdit->setTime(QTime(0, 0, 5));
    EXPECT_EQ(d.DurationEdit->time(), QTime(0, 0, 10));
    EXPECT_EQ(Working(1).CountdownSet, 10);

    const struct {
        const char* Caption;
        QTime Shown;
        int Seconds;
    } presets[] = {{"5 Min", QTime(0, 5), 300}, {"2 Hour", QTime(2, 0), 7200}, {"12 Hour", QTime(12, 0), 43200}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.Caption);
        ASSERT_NE(Preset(p.Caption), nullptr);
        // A preset stores its length at once, unlike a typed duration, which waits until the field
        // is left.
        Preset(p.Caption)->click();
        EXPECT_EQ(d.DurationEdit->time(), p.Shown);
        EXPECT_EQ(Working(1).CountdownSet, p.Seconds);
        EXPECT_DOUBLE_EQ(Working(1).CountdownTime.Days(), (clock.LocalTime + p.Seconds * kOneSecond).Days());
    }
}

TEST_F(AlarmDialogTest, AnEditedDurationIsStoredWhenTheTabOrOkIsChosen) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    d.CountdownCheck->click();
    d.DurationEdit->setTime(QTime(0, 20, 0)); // typed, the field not left yet
    EXPECT_EQ(Working(1).CountdownSet, 10);
    // Changing the tab stores the pending value in the slot being left: 20 x 60 = 1200. The slot
    // being entered must not receive it, hence the check on slot 2.
    d.SlotTabs->setCurrentIndex(1);
    EXPECT_EQ(Working(1).CountdownSet, 1200);
    EXPECT_FALSE(Working(2).InUse);

    d.CountdownCheck->click();
    d.DurationEdit->setTime(QTime(1, 0, 0));
    // "OK" has to store the pending hour in slot 2 before writing to the clock, or the clock would
    // get the 10 seconds that the click on the check box set.
    d.OkButton->click();
    EXPECT_EQ(clock.Alarms[1].CountdownSet, 3600);
    EXPECT_EQ(clock.Alarms[0].CountdownSet, 1200);
}

TEST_F(AlarmDialogTest, ReopeningARunningCountdownShowsAndRestartsFromTheTimeLeft) {
    Item& clock = NewClock();
    clock.Alarms[1] = Slot(clock.LocalTime + 5 * kOneMinute, false, true, clock.LocalTime + 5 * kOneMinute);
    // The set length of 600 differs from the 300 seconds left, which shows that the field is
    // filled from the time left.
    clock.Alarms[1].CountdownSet = 600;
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    ASSERT_EQ(d.SlotTabs->currentIndex(), 1);
    EXPECT_TRUE(d.CountdownCheck->isChecked());
    EXPECT_EQ(d.DurationEdit->time(), QTime(0, 5, 0));

    clock.LocalTime += 30 * kOneSecond; // time goes on while the dialog is open
    // Changing the repeat box stores the countdown afresh: the 300 seconds shown in the field,
    // counted from 09:30:30, end at 09:35:30.
    d.RepeatCountdownCheck->click();
    EXPECT_EQ(Working(2).CountdownSet, 300);
    EXPECT_NEAR(Working(2).CountdownTime.Days(), (clock.LocalTime + 300 * kOneSecond).Days(), 1e-9);
    EXPECT_TRUE(Working(2).CountdownRepeat);
}

TEST_F(AlarmDialogTest, WeekdaysGreyTheDateAndUseTodaysDate) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    d.TimeAlarmCheck->click();
    d.AlarmDateEdit->setDate(QDate(2024, 7, 1));
    EXPECT_TRUE(d.AlarmDateEdit->isEnabled());
    EXPECT_EQ(DayNumber(Working(1).AlarmTime), DayNumber(EncodeDate(2024, 7, 1)));

    d.Weekdays[0]->click(); // Monday
    EXPECT_FALSE(d.AlarmDateEdit->isEnabled());
    EXPECT_FALSE(d.DateLabel->isEnabled());
    EXPECT_TRUE(d.AlarmTimeEdit->isEnabled());
    EXPECT_EQ(Working(1).AlarmDays, 1u);
    // While a weekday is chosen, the 1 July set above gives way to today's date.
    EXPECT_EQ(DayNumber(Working(1).AlarmTime), DayNumber(clock.LocalTime));
    // 2 June 2024 is a Sunday, so the next Monday is the 3rd, at the 09:30 from the time field.
    EXPECT_DOUBLE_EQ(Working(1).DueTime.Days(), (EncodeDate(2024, 6, 3) + EncodeTime(9, 30, 0, 0)).Days());

    d.Weekdays[0]->click();
    EXPECT_TRUE(d.AlarmDateEdit->isEnabled());
}

TEST_F(AlarmDialogTest, NowAndTheMessageAndSoundButtons) {
    Item& clock = NewClock();
    Dialog->LoadFromClock(clock);
    AlarmDialog& d = *Dialog;
    d.TimeAlarmCheck->click();
    d.AlarmTimeEdit->setTime(QTime(6, 0));
    d.AlarmDateEdit->setDate(QDate(2025, 1, 1));
    // The clock moves on after loading, so "Now" must read it when clicked and not reuse the time
    // at opening.
    clock.LocalTime = EncodeDate(2024, 6, 2) + EncodeTime(10, 15, 20, 0);
    d.NowButton->click();
    EXPECT_EQ(d.AlarmTimeEdit->time(), QTime(10, 15, 20));
    EXPECT_EQ(d.AlarmDateEdit->date(), QDate(2024, 6, 2));
    EXPECT_NEAR(Working(1).AlarmTime.Days(), clock.LocalTime.Days(), 1e-9);

    d.ClearMessageButton->click();
    EXPECT_EQ(d.MessageEdit->toPlainText(), "");
    EXPECT_EQ(Working(1).AlarmMsg, u"");

    d.PlayButton->click(); // "Play" the default chime
    EXPECT_EQ(Sounds, (std::vector<std::string>{"start " VORDA_SOURCE_DIR "/data/alarm1.wav"}));
    d.SilentButton->click();
    EXPECT_EQ(Working(1).AlarmFile, "");
    // With no file there is nothing to play, and here the user is told. A firing alarm stays quiet
    // about it instead.
    d.PlayButton->click();
    EXPECT_EQ(Boxes->Notices(), QStringList{"Unable to play this file."});

    ModalDialogScript dialogs;
    // Handlers are queued before the click, because the modal call does not return until the
    // dialog is answered. The value a handler returns serves as the dialog's result.
    dialogs.Push([](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_TRUE(files.nameFilters().join(' ').contains("*.wav"));
        files.selectFile(VORDA_SOURCE_DIR "/data/alarm1.wav");
        return int(QDialog::Accepted);
    });
    d.BrowseButton->click();
    EXPECT_EQ(d.SoundFileEdit->text(), VORDA_SOURCE_DIR "/data/alarm1.wav");
    EXPECT_EQ(Working(1).AlarmFile, VORDA_SOURCE_DIR "/data/alarm1.wav");
    dialogs.PushResult(QDialog::Rejected);
    d.BrowseButton->click();
    EXPECT_EQ(d.SoundFileEdit->text(), VORDA_SOURCE_DIR "/data/alarm1.wav");
}

TEST_F(AlarmDialogTest, OkWritesOnlyTheSlotsSetUpAndCancelWritesNothing) {
    Item& clock = NewClock();
    clock.Alarms[4] = Slot(DateTime(), false, false, DateTime(), u"Keep me");
    const auto before = clock.Alarms;

    ModalDialogScript dialogs;
    dialogs.Push([](QDialog& dialog) {
        auto& d = dynamic_cast<AlarmDialog&>(dialog);
        d.TimeAlarmCheck->click();
        d.MessageEdit->setPlainText("Changed");
        return int(QDialog::Rejected);
    });
    Dialog->Execute(clock);
    EXPECT_EQ(clock.Alarms, before);
    EXPECT_FALSE(Settings.Changed);

    dialogs.Push([](QDialog& dialog) {
        auto& d = dynamic_cast<AlarmDialog&>(dialog);
        d.SlotTabs->setCurrentIndex(2); // looked at, not changed
        d.SlotTabs->setCurrentIndex(1);
        d.TimeAlarmCheck->click();
        d.OkButton->click();
        // Passes on the result that the "OK" click left, so the Accepted expected below comes from
        // the button and not from the script.
        return d.result();
    });
    EXPECT_EQ(Dialog->Execute(clock), QDialog::Accepted);
    EXPECT_TRUE(clock.Alarms[1].InUse && clock.Alarms[1].AlarmOn);
    EXPECT_EQ(clock.Alarms[1].AlarmMsg, u"Alarm 2");
    EXPECT_FALSE(clock.Alarms[0].InUse);
    EXPECT_FALSE(clock.Alarms[2].InUse);
    EXPECT_EQ(clock.Alarms[4], before[4]);
    EXPECT_TRUE(Settings.Changed);
    // the clock's status text changed at once
    EXPECT_NE(ViewOf(clock).LastOf("SetAlarmText"), "<none>");
}

TEST_F(AlarmDialogTest, OkKeepsASlotThatFiredWhileTheDialogWasOpen) {
    Item& clock = NewClock();
    clock.Alarms[0] = Slot(clock.LocalTime + 10 * kOneSecond, true, false, DateTime(), u"Once");
    // The time and date fields are filled from AlarmTime, so it has to agree with the due time.
    clock.Alarms[0].AlarmTime = clock.Alarms[0].DueTime;
    Dialog->LoadFromClock(clock);
    clock.Alarms[0].AlarmOn = false; // fired by a tick meanwhile
    Dialog->SlotTabs->setCurrentIndex(1);
    Dialog->TimeAlarmCheck->click();
    // The working copy of slot 1 still has its alarm on. Copying every slot back would switch it
    // on again in the clock, but slot 1 was not edited here and so is left out.
    Dialog->OkButton->click();
    EXPECT_FALSE(clock.Alarms[0].AlarmOn); // it does not ring a second time
    EXPECT_TRUE(clock.Alarms[1].AlarmOn);
}

TEST_F(AlarmDialogTest, ClocksOpenThisDialogAndTheirWindowsPlayTheShippedSounds) {
    WavePlayer::SetFileResolver(nullptr);
    UseShippedAlarmSounds();
    // What the program gives the clocks: this dialog for "Set Alarm", a notification with the first alarm.
    Ui.AlarmDialog = [this](Item& clock) { Dialog->Execute(clock); };
    Ui.AlarmWindow = [this](Item&) { return std::make_unique<AlarmNotice>(Settings); };
    Item& clock = NewClock();
    EXPECT_EQ(clock.AlarmWindow, nullptr); // the notification comes with the first alarm

    ModalDialogScript dialogs;
    dialogs.PushResult(QDialog::Rejected);
    clock.OpenAlarmDialog();
    EXPECT_EQ(dialogs.Shown(), 1);
    EXPECT_EQ(Dialog->windowTitle(), "Alarm Settings for Greenwich");

    // "alarm1.wav" names the shipped chime wherever the program runs from
    clock.Alarms[0].AlarmFile = "alarm1.wav";
    ShowAlarm(clock, 0);
    // This also fails when no window was made, since a dynamic_cast of a null pointer gives null.
    ASSERT_NE(dynamic_cast<AlarmNotice*>(clock.AlarmWindow.get()), nullptr);
    ASSERT_EQ(Sounds.size(), 1u);
    EXPECT_TRUE(Sounds[0].ends_with("/alarm1.wav"));
    EXPECT_NE(Sounds[0], "start alarm1.wav");
}

} // namespace

} // namespace vorda
