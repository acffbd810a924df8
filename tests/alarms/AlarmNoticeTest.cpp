/*
 * Fires alarms on clocks and checks the notification window that appears: its texts, sound, place
 * on the screen, keyboard handling, snooze and behaviour beside modal dialogs. The fixture
 * supplies the factory that makes a clock's window when its first alarm fires, and that window
 * then stays with the clock for later alarms. Most tests call Fire, which shows an alarm at once
 * whatever its due time. The snooze test moves the time by hand and goes through CheckAlarms,
 * because there the due time is what counts.
 */
#include "alarms/AlarmNotice.h"
#include "alarms/AlarmUiFixture.h"
#include "model/Alarms.h"
#include "platform/ModalDialog.h"
#include "support/EventLoopWait.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace vorda {

namespace {

class AlarmNoticeTest : public AlarmUiFixture {
protected:
    // What the program does when a notification asks for "Always on top"; unset: nothing.
    std::function<void(bool)> AlwaysOnTopAsked;

    void SetUp() override {
        AlarmUiFixture::SetUp();
        // The return type is spelled out so that the AlarmNotice pointer converts to the interface
        // pointer on return; otherwise the lambda would have the narrower type.
        Ui.AlarmWindow = [this](Item&) -> std::unique_ptr<AlarmWindowView> {
            auto notice = std::make_unique<AlarmNotice>(Settings);
            // The notice is also the context object, so the connection ends when the window is
            // destroyed.
            QObject::connect(notice.get(), &AlarmNotice::AlwaysOnTopWanted, notice.get(), [this](bool on) {
                // Calling an empty std::function throws, so tests that set no handler need this
                // check.
                if (AlwaysOnTopAsked)
                    AlwaysOnTopAsked(on);
            });
            return notice;
        };
    }
    // A key pressed and let go on the widget with the focus.
    static void KeyClick(int key) {
        // The target is looked up once, so the release goes to the widget that got the press even
        // when the press, such as Tab, moves the focus on.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    // Valid only after an alarm has fired, as the clock has no window before that. The unchecked
    // cast relies on the factory in SetUp.
    static AlarmNotice& WindowOf(Item& clock) { return static_cast<AlarmNotice&>(*clock.AlarmWindow); }
    // The slot is an index from 0. An empty file name makes the alarm silent, which keeps the
    // sound log out of tests about something else.
    static void Fire(Item& clock, int slot, const std::u16string& message, const std::string& file) {
        clock.Alarms[slot].AlarmMsg = message;
        clock.Alarms[slot].AlarmFile = file;
        ShowAlarm(clock, slot);
    }
};

TEST_F(AlarmNoticeTest, HeadingFollowsTheClocksTimeFormat) {
    const struct {
        int Format;
        const char* Heading;
    } cases[] = {{1, "Greenwich at 19:05"}, {2, "Greenwich at 19:05:09"}, {3, "Greenwich at 7:05 pm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        Item& clock = NewClock();
        clock.SetFormat(c.Format);
        clock.LocalTime = EncodeDate(2024, 6, 2) + EncodeTime(19, 5, 9, 0);
        Fire(clock, 0, u"Tea", "alarm1.wav");
        EXPECT_EQ(WindowOf(clock).HeadingLabel->text().toStdString(), c.Heading);
    }
}

TEST_F(AlarmNoticeTest, ShowsMessageInSchemeColourOnTopAndPlaysTheSound) {
    Item& clock = NewClock(7); // "Ame", panel start 0x217BD6
    Fire(clock, 2, u"Stand-up \u00e9t\u00e9", "alarm1.wav");
    AlarmNotice& window = WindowOf(clock);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Vorda Alarm");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.MessageView->toPlainText(), QString::fromUtf8("Stand-up \u00e9t\u00e9"));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x21, 0x7B, 0xD6));
    EXPECT_EQ(Sounds, (std::vector<std::string>{"start " VORDA_SOURCE_DIR "/data/alarm1.wav"}));

    window.OkButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Sounds.size(), 1u); // "OK" lets the sound play on
}

TEST_F(AlarmNoticeTest, SilentOrUnplayableSoundStillShowsTheWindowWithoutAnError) {
    // No file, a file that does not exist, and a directory in place of a file.
    for (const std::string& file : {std::string(), std::string("missing.wav"), std::string(VORDA_SOURCE_DIR)}) {
        SCOPED_TRACE(file);
        Item& clock = NewClock();
        Fire(clock, 0, u"Quiet", file);
        EXPECT_TRUE(WindowOf(clock).isVisible());
    }
    // Checked after the loop, so it covers all three cases. The alarm dialog's "Play" reports such
    // a file, but a firing alarm must not put up an error box.
    EXPECT_TRUE(Sounds.empty());
    EXPECT_TRUE(Boxes->Notices().isEmpty());
}

TEST_F(AlarmNoticeTest, TwoClocksShowTwoWindowsAndTheLastSoundWins) {
    Item& paris = NewClock();
    Item& tokyo = NewClock();
    Fire(paris, 0, u"Paris call", "alarm1.wav");
    Fire(tokyo, 1, u"Tokyo call", "alarm1.wav");
    EXPECT_TRUE(WindowOf(paris).isVisible());
    EXPECT_TRUE(WindowOf(tokyo).isVisible());
    EXPECT_EQ(WindowOf(paris).MessageView->toPlainText(), "Paris call");
    EXPECT_EQ(WindowOf(tokyo).MessageView->toPlainText(), "Tokyo call");
    const std::string chime = "start " VORDA_SOURCE_DIR "/data/alarm1.wav";
    // The "stop" shows that the first sound is ended before the second starts, so the two do not
    // overlap.
    EXPECT_EQ(Sounds, (std::vector<std::string>{chime, "stop", chime}));

    // a second alarm of the same clock reuses its window with the new texts
    Fire(paris, 3, u"Paris again", "");
    EXPECT_EQ(WindowOf(paris).MessageView->toPlainText(), "Paris again");
}

TEST_F(AlarmNoticeTest, AlwaysOnTopIsSwitchedOnForTheWindowAndPutBack) {
    bool onTop = false;
    std::vector<bool> set;
    Settings.AlwaysOnTop = onTop;
    // Records the request and also applies it to the settings, as the program would, so the window
    // sees the changed value while it is being shown.
    AlwaysOnTopAsked = [&](bool on) { set.push_back(on), Settings.AlwaysOnTop = on; };
    Fire(NewClock(), 0, u"x", "");
    // Both requests have arrived by the time Fire returns: the setting is on just while the window
    // is brought up.
    EXPECT_EQ(set, (std::vector<bool>{true, false}));
}

// An alarm that fires while a dialog is open (its own alarm dialog, say)
// must not be shut out by that dialog: its "OK" has to work at once.
TEST_F(AlarmNoticeTest, StaysUsableWhileADialogIsOpen) {
    // Notes whether a notification was ever blocked. It returns false so that the events still
    // reach their targets.
    struct BlockWatch : QObject {
        bool Blocked = false;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::WindowBlocked && qobject_cast<AlarmNotice*>(watched))
                Blocked = true;
            return false;
        }
    };
    Item& clock = NewClock();
    EXPECT_EQ(clock.AlarmWindow, nullptr); // made when the alarm fires, under the open dialog
    BlockWatch watch;
    // Installed on the application because the window to be watched does not exist yet; a filter
    // there sees the events of every widget.
    qApp->installEventFilter(&watch);
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    Fire(clock, 0, u"Tea", "");
    AlarmNotice& window = WindowOf(clock);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(watch.Blocked);
    qApp->removeEventFilter(&watch);
    dialog.hide();
    window.OkButton->click();
    EXPECT_FALSE(window.isVisible());
}

// A notification left open, then a modal dialog opened (a clock's "Set Alarm"):
// the notification is not blocked by it, and sits above it as its transient.
TEST_F(AlarmNoticeTest, NotificationOpenBeforeAModalDialogStaysUsable) {
    struct BlockWatch : QObject {
        int Blocked = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Keeps a balance: a block adds one and an unblock takes one away. Zero therefore
            // accepts a window that was blocked for a moment and released again.
            Blocked += e->type() == QEvent::WindowBlocked ? 1 : e->type() == QEvent::WindowUnblocked ? -1 : 0;
            return false;
        }
    };
    Item& clock = NewClock();
    Fire(clock, 0, u"Tea", "");
    AlarmNotice& window = WindowOf(clock);
    BlockWatch watch;
    window.installEventFilter(&watch);
    QDialog dialog;
    bool usable = false;
    bool above = false;
    // ShowModal does not return until the dialog closes, so the checks run from a zero timer,
    // which fires once the dialog's event loop is turning.
    QTimer::singleShot(0, &dialog, [&] {
        usable = watch.Blocked == 0 && QApplication::activeModalWidget() == &dialog;
        above = window.windowHandle()->transientParent() == dialog.windowHandle();
        window.OkButton->click();
        // Ends the modal run; without it ShowModal would wait for ever.
        dialog.reject();
    });
    ShowModal(dialog);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(above);
    EXPECT_FALSE(window.isVisible()) << "its OK worked";
    EXPECT_EQ(window.windowHandle()->transientParent(), nullptr) << "lent to the dialog only while it ran";
}

TEST_F(AlarmNoticeTest, SeveralNotificationsAreCascaded) {
    std::vector<QPoint> places;
    for (int i = 0; i < 3; ++i) {
        Item& clock = NewClock();
        Fire(clock, 0, u"Call", "");
        places.push_back(WindowOf(clock).pos());
    }
    // Each window sits 24 pixels right of and below the one before, so the third is 48 pixels from
    // the first.
    EXPECT_EQ(places[1], places[0] + QPoint(24, 24));
    EXPECT_EQ(places[2], places[1] + QPoint(24, 24));
    // Index 1 is the second clock. Dismissing the middle window tells reuse of a free place apart
    // from carrying on after the last one.
    WindowOf(*List[1]).OkButton->click();
    Item& fourth = NewClock();
    Fire(fourth, 0, u"Call", "");
    EXPECT_EQ(WindowOf(fourth).pos(), places[1]) << "the place freed by the one dismissed";
}

// For the keyboard and screen readers: the window is an alert, comes up with
// the focus on "OK", Tab walks its controls, Return presses the focused button
// and dismisses from anywhere else, and so does Escape.
TEST_F(AlarmNoticeTest, IsAnAlertTakesTheFocusAndReturnOrEscapeDismisses) {
    const struct {
        const char* Name;
        int Tabs; // from "OK"
        Qt::Key Key;
        bool Snoozed;
    } cases[] = {
        {"Return on OK", 0, Qt::Key_Return, false},       {"Escape on OK", 0, Qt::Key_Escape, false},
        {"Return on Snooze", 1, Qt::Key_Return, true},    {"Escape on Snooze", 1, Qt::Key_Escape, false},
        {"Enter on the length", 2, Qt::Key_Enter, false}, {"Escape in the message", 3, Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Item& clock = NewClock();
        Fire(clock, 0, u"Tea", "");
        AlarmNotice& window = WindowOf(clock);
        // The window system activates a window some time after it is shown, and focusWidget()
        // depends on that, so events must run first.
        ASSERT_TRUE(RunEventsUntil([&] { return window.isActiveWindow(); }));
        EXPECT_EQ(QApplication::focusWidget(), window.OkButton);
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
        EXPECT_EQ(accessible->text(QAccessible::Name), "Vorda Alarm");

        // Indexed by the number of Tab presses: 0 is "OK" and 3 is the message.
        const QWidget* order[] = {window.OkButton, window.SnoozeButton, window.SnoozeLength, window.MessageView};
        for (int i = 0; i < c.Tabs; ++i)
            KeyClick(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[c.Tabs]);
        KeyClick(c.Key);
        EXPECT_FALSE(window.isVisible());
        // A default DateTime means that no snooze is pending. Only Return on "Snooze" may set one;
        // Escape on the same button just dismisses.
        EXPECT_EQ(clock.Snoozes[0] != DateTime(), c.Snoozed);
    }
}

TEST_F(AlarmNoticeTest, ButtonMnemonicsDoNotClash) {
    Item& clock = NewClock();
    Fire(clock, 0, u"Tea", "");
    std::set<QChar> letters;
    for (const QPushButton* button : WindowOf(clock).findChildren<QPushButton*>()) {
        const qsizetype amp = button->text().indexOf('&');
        // Stops the test here, because without an ampersand the next line would take the letter at
        // index 0.
        ASSERT_GE(amp, 0) << button->text().toStdString() << " has no mnemonic";
        // Inserting a letter already in the set gives false. Letters are compared in lower case,
        // since Alt with a letter ignores case.
        EXPECT_TRUE(letters.insert(button->text().at(amp + 1).toLower()).second) << button->text().toStdString();
    }
}

// "Snooze" dismisses the window and brings it back once after the length chosen,
// which the next alarm's window offers first; the window says when before.
TEST_F(AlarmNoticeTest, SnoozeBringsTheAlarmBackAfterTheChosenMinutesAndKeepsTheLength) {
    // The clock runs two hours ahead of UTC, so both times have to be moved together below.
    Time.UtcNow = EncodeDate(2024, 6, 2) + EncodeTime(7, 30, 0, 0);
    Item& clock = NewClock(); // 09:30 on the clock
    clock.Alarms[1] = Slot(clock.LocalTime, true, false, DateTime(), u"Stretch");
    CheckAlarms(clock);
    AlarmNotice& window = WindowOf(clock);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.SnoozeLength->currentData().toInt(), 5) << "none chosen yet";
    EXPECT_EQ(window.SnoozeTimeLabel->text(), "until 09:35");
    window.SnoozeLength->setCurrentIndex(window.SnoozeLength->findData(10));
    EXPECT_EQ(window.SnoozeTimeLabel->text(), "until 09:40");
    // Cleared just before the click, so that the flag found afterwards comes from the snooze.
    Settings.Changed = false;
    window.SnoozeButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Settings.SnoozeMinutes, 10);
    EXPECT_TRUE(Settings.Changed) << "the length chosen is saved";
    window.close(); // closed once more by the window manager: the snooze stays
    Sounds.clear();

    // Snoozed at 09:30 for 10 minutes: at 09:39 the window must still be hidden, at 09:40 it must
    // be back.
    for (const int minute : {39, 40}) {
        Time.UtcNow = EncodeDate(2024, 6, 2) + EncodeTime(7, minute, 0, 0);
        clock.LocalTime = EncodeDate(2024, 6, 2) + EncodeTime(9, minute, 0, 0);
        CheckAlarms(clock);
        EXPECT_EQ(window.isVisible(), minute == 40) << minute;
    }
    EXPECT_EQ(window.MessageView->toPlainText(), "Stretch");
    EXPECT_EQ(window.SnoozeLength->currentData().toInt(), 10);
    window.OkButton->click();
    // From 09:40 to 10:00 is twice the snooze length, so a snooze that repeated would show by now.
    Time.UtcNow += 20 * kOneMinute;
    clock.LocalTime += 20 * kOneMinute;
    CheckAlarms(clock);
    EXPECT_FALSE(window.isVisible()) << "a snooze comes back once";
}

} // namespace

} // namespace vorda
