/*
 * Tests the converter first as plain arithmetic between city time and UTC, then as a window over a
 * list of clocks. In the window tests a clock opens the form, an edit in the form sets the shared
 * converted moment and raises a signal, and the fixture answers that signal by updating the whole
 * list, as the main form would. Recording views then tell what the clocks were made to show. While
 * the form converts, the clocks follow the entered moment, and when it closes or loses the focus
 * they return to the real time. Most of the tests act inside a scripted step that runs while the
 * form is open.
 */
#include "dialogs/TimeConverter.h"

#include "base/Tokens.h"

#include "model/Alarms.h"
#include "model/FakeItemView.h"
#include "platform/ModalDialog.h"
#include "support/QtTestApp.h"
#include "timezone/TimeZoneRules.h"

#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorda {

namespace {

// Without the summer time flag the six rule fields keep their CityDef defaults. Zone is left unset
// too; the one test that needs a zone fills it in itself.
CityDef MakeCity(const char* name, float offset, bool europeanSummerTime) {
    CityDef city;
    city.Name = name;
    city.UtcOffset = offset;
    if (europeanSummerTime) {
        city.StartWeek = 5, city.StartDay = 7, city.StartMonth = 3;
        city.EndWeek = 5, city.EndDay = 7, city.EndMonth = 10;
    }
    return city;
}

// The cases of the arithmetic test hold references to these cities, so they have to outlive it.
// New York is built without summer time and stays five hours behind UTC here.
const CityDef Tokyo = MakeCity("Tokyo", 9, false);
const CityDef London = MakeCity("London", 0, true);
const CityDef NewYork = MakeCity("New York", -5, false);

DateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

// ---- The arithmetic --------------------------------------------------------

TEST(ConverterMoment, InputsSplitTheCityTimeAndConvertBackThroughUtc) {
    struct Case {
        const char* What;
        const CityDef& City;
        bool Daylight;
        DateTime Utc;
        // A fraction of a day, so 09:00 is 0.375.
        double Time; // the inputs at Utc
        DateTime Date;
    };
    // The cases cross midnight in both directions: 20:30:15 UTC is 05:30:15 the next day in Tokyo,
    // and 02:00 UTC on 1 March is 21:00 on 28 February in New York. In the London case the flag
    // alone adds an hour, turning 23:15 into 00:15 on the next day.
    const Case cases[] = {
        {"ahead of UTC, same day", Tokyo, false, At(2026, 1, 15, 0, 0), EncodeTime(9, 0, 0, 0),
         EncodeDate(2026, 1, 15)},
        {"ahead of UTC, next day", Tokyo, false, At(2026, 1, 15, 20, 30, 15), EncodeTime(5, 30, 15, 0),
         EncodeDate(2026, 1, 16)},
        {"behind UTC, previous day", NewYork, false, At(2026, 3, 1, 2, 0), EncodeTime(21, 0, 0, 0),
         EncodeDate(2026, 2, 28)},
        {"daylight flag adds its hour", London, true, At(2026, 7, 1, 23, 15), EncodeTime(0, 15, 0, 0),
         EncodeDate(2026, 7, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const ConverterInputs in = InputsAt(c.City, c.Daylight, c.Utc);
        // The time is a fraction and may pick up rounding, so it gets a tolerance of 1e-9 of a
        // day, under a tenth of a millisecond. The date is a whole number of days and is compared
        // more strictly.
        EXPECT_NEAR(in.Time, c.Time, 1e-9);
        EXPECT_DOUBLE_EQ(in.Date.Days(), c.Date.Days());
        EXPECT_NEAR(ConvertedMoment(c.City, c.Daylight, in).Days(), c.Utc.Days(), 1e-9);
    }
}

// ---- The window ------------------------------------------------------------

class RecordingAlarmWindow final : public AlarmWindowView {
public:
    // The windows are made by a factory and handed away, so they count into an int that the
    // fixture keeps and can still read afterwards.
    explicit RecordingAlarmWindow(int& fired)
        : Fired(fired) {}
    void ShowAlarm(Item&, int) override { ++Fired; }
    int& Fired;
};

class ConverterTest : public ModelFixture {
protected:
    int Ticks = 0;
    int AlarmsFired = 0;
    std::unique_ptr<TimeConverter> Form;
    std::unique_ptr<ModalDialogScript> Script;

    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        // Replaces the real alarm window, so an alarm that fires only raises the counter.
        Ui.AlarmWindow = [this](Item&) { return std::make_unique<RecordingAlarmWindow>(AlarmsFired); };
        Time.UtcNow = At(2026, 1, 15, 12, 34, 56);
        // The main form's tick, as far as clocks see it.
        Form = std::make_unique<TimeConverter>(List);
        // Stands in for the main form: without this connection an edit would change the converted
        // moment but no clock would be redrawn. The form is also the context object, so the
        // connection ends with it.
        QObject::connect(Form.get(), &TimeConverter::InputsChanged, Form.get(), [this] {
            ++Ticks;
            List.UpdateAll();
        });
        // Routes a clock's request for a converter to this one form, so the tests can open it as a
        // clock does and still look into it.
        Ui.Converter = [this](Item& clock) { Form->OpenConverter(clock); };
        Script = std::make_unique<ModalDialogScript>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the form works on the base fixture's list, so it
        // has to go before the base is torn down.
        Script.reset();
        Form.reset();
        ModelFixture::TearDown();
    }

    // Clocks are added in the order of the calls, so the first one made in a test is List[0].
    Item& NewClock(const CityDef& city) {
        Item* item = List.CreateItem();
        item->SetKind(ItemKind::Large);
        item->SetCity(city);
        item->Update();
        return *item;
    }
    // Opens the converter from the clock's menu; inside runs while it is up.
    void OpenFrom(Item& clock, const std::function<void()>& inside) {
        // Queued before the clock opens the form. It can capture by reference because the step
        // runs inside the OpenConverter call below, before this method returns.
        Script->Push([&](QDialog&) {
            inside();
            return static_cast<int>(QDialog::Accepted);
        });
        clock.OpenConverter();
    }
    // The seconds become 0, so 9:00 in Tokyo converts to exactly 00:00 UTC.
    void SetTime(int h, int mi) { Form->TimeEdit->setTime(QTime(h, mi)); }
};

TEST_F(ConverterTest, EnteredTokyoTimeShowsOnEveryClockUntilClosed) {
    Item& tokyo = NewClock(Tokyo);
    Item& london = NewClock(London);

    OpenFrom(tokyo, [&] {
        // Opening starts from Tokyo's current time; the clocks still show the real time, in converter mode.
        EXPECT_EQ(Form->CityLabel->text(), "Tokyo");
        // 12:34:56 UTC plus Tokyo's nine hours.
        EXPECT_EQ(Form->TimeEdit->time(), QTime(21, 34, 56));
        EXPECT_EQ(Form->DateEdit->date(), QDate(2026, 1, 15));
        EXPECT_TRUE(Time.Converting);
        EXPECT_DOUBLE_EQ(Time.ConvertTime.Days(), Time.UtcNow.Days());
        EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "12:34");
        EXPECT_EQ(ViewOf(london).LastOf("SetConvertMode"), "1");

        // Every input change converts again at once.
        const int before = Ticks;
        SetTime(9, 0);
        // One edit gives exactly one signal; a second would redraw the clocks twice.
        EXPECT_EQ(Ticks, before + 1);
        EXPECT_NEAR(Time.ConvertTime.Days(), At(2026, 1, 15, 0, 0).Days(), 1e-9);
        EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "00:00");
        EXPECT_EQ(ViewOf(london).LastOf("SetShortDate"), london.ShortDateText());
        EXPECT_NEAR(london.LocalTime.Days(), At(2026, 1, 15, 0, 0).Days(), 1e-9);
        Form->DateEdit->setDate(QDate(2026, 7, 1));
        // 09:00 in Tokyo is 00:00 UTC in July as well. London's time is expected to stay at 00:00
        // and not move to 01:00, while its view is told that the date is in summer.
        EXPECT_NEAR(london.LocalTime.Days(), At(2026, 7, 1, 0, 0).Days(), 1e-9)
            << "London's clock still on winter time";
        EXPECT_EQ(ViewOf(london).LastOf("SetDaylightSaving"), "1") << "the converted date is in summer";

        // An ordinary tick keeps the converted moment.
        Time.UtcNow += 5.0 / 86400;
        List.UpdateAll();
        EXPECT_EQ(ViewOf(tokyo).LastOf("SetTimeText"), "09:00");

        // "Now" goes back to Tokyo's current time.
        Form->NowButton->click();
        EXPECT_EQ(Form->TimeEdit->time(), QTime(21, 35, 1));
        EXPECT_EQ(Form->DateEdit->date(), QDate(2026, 1, 15));
        EXPECT_DOUBLE_EQ(Time.ConvertTime.Days(), Time.UtcNow.Days());
    });

    EXPECT_FALSE(Time.Converting);
    EXPECT_EQ(ViewOf(london).LastOf("SetConvertMode"), "0");
    EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "12:35");
}

// A new city database installed while the converter is open: until the clocks find their
// cities again at the next tick, the clock's place in the tables holds another city. The
// converter converts at the clock's own city, found by name, or as it was set when the new
// database lacks it.
TEST_F(ConverterTest, ANewDatabaseWhileOpenConvertsAtTheClocksOwnCity) {
    // Replaces the table while clocks hold cities from it, which is the situation this test is
    // about.
    const auto load = [this](const char* text) {
        TokenReader in{std::string(text)};
        Cities.Load(in);
    };
    load("ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\nct 0 \"New York\" -5 0 0 0 0 0 0 0 0\n");
    Item& tokyo = NewClock(Cities.City(0));
    OpenFrom(tokyo, [&] {
        // The two cities swap places, so place 0, where Tokyo was, now holds New York. Going by
        // place would turn 9:00 into 14:00 UTC instead of 00:00.
        load("ct 0 \"New York\" -5 0 0 0 0 0 0 0 0\nct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\n");
        SetTime(9, 0);
        EXPECT_NEAR(Time.ConvertTime.Days(), At(2026, 1, 15, 0, 0).Days(), 1e-9) << "9:00 in Tokyo";
        // Now no city is called Tokyo, so the search by name finds nothing and the nine hours the
        // clock was set with have to serve. Lima's offset would give 15:00 UTC instead of 01:00.
        load("ct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n");
        SetTime(10, 0);
        EXPECT_NEAR(Time.ConvertTime.Days(), At(2026, 1, 15, 1, 0).Days(), 1e-9) << "10:00 in Tokyo as it was set";
    });
}

// A city with a zone: a time skipped or repeated there converts by a stated rule, and the converter says which.
TEST_F(ConverterTest, SkippedAndRepeatedTimesAreConvertedByAStatedRule) {
    // The zone is what matters in this test: the expected moments are the changes of Europe/Berlin
    // in 2027.
    CityDef berlin = MakeCity("Berlin", 1, true);
    berlin.Zone = "Europe/Berlin";
    Item& clock = NewClock(berlin);
    // On 28 March the clocks jump from 02:00 to 03:00 at 01:00 UTC, so 02:30 doesn't exist and
    // becomes that moment. On 31 October 02:30 falls at 00:30 UTC and again at 01:30 UTC, and the
    // first is taken. 03:30 occurs once, so the last case also checks that an earlier note is
    // cleared.
    const struct {
        QDate Date;
        QTime Time;
        DateTime Utc;
        const char* Note;
    } cases[] = {
        {QDate(2027, 3, 28), QTime(2, 30), At(2027, 3, 28, 1, 0),
         "The clocks here skip this time: shown is the moment they go forward."},
        {QDate(2027, 10, 31), QTime(2, 30), At(2027, 10, 31, 0, 30),
         "This time happens twice here: shown is the first, before the clocks go back."},
        {QDate(2027, 10, 31), QTime(3, 30), At(2027, 10, 31, 2, 30), ""},
    };
    OpenFrom(clock, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Time.toString().toStdString() + " " + c.Date.toString().toStdString());
            // Date and time are set one after the other, and the moment in between mixes the new
            // date with the old time, so the checks wait for both.
            Form->DateEdit->setDate(c.Date);
            Form->TimeEdit->setTime(c.Time);
            EXPECT_NEAR(Time.ConvertTime.Days(), c.Utc.Days(), 1e-9);
            EXPECT_EQ(Form->NoteLabel->text().toStdString(), c.Note);
            // isHidden reads the label's own state, so the check doesn't depend on the form being
            // on screen.
            EXPECT_EQ(Form->NoteLabel->isHidden(), std::string(c.Note).empty());
        }
    });
}

// Digits typed into the time field replace the part they are typed into, as in any time editor:
// after the field took the focus by the mouse or the keyboard, with no part selected first.
TEST_F(ConverterTest, TypedDigitsOverwriteTheTimeWithoutSelectingAPartFirst) {
    Item& tokyo = NewClock(Tokyo);
    Script.reset(); // a real window: keys go to it
    // Sends a press and a release for each character straight to the widget. The code of a digit
    // character equals its Qt key code, so the character can serve as both.
    const auto type = [](QWidget* target, const QString& keys) {
        for (const QChar key : keys) {
            for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(t, key.unicode(), Qt::NoModifier, QString(key));
                QCoreApplication::sendEvent(target, &event);
            }
        }
    };
    const struct {
        const char* Name;
        std::function<void(QTimeEdit&)> Focus;
    } ways[] = {
        {"clicked into the hour",
         [](QTimeEdit& edit) {
             edit.setFocus(Qt::MouseFocusReason);
             QWidget* text = edit.findChild<QLineEdit*>();
             // Six pixels from the left edge, at half height, is where the hour stands.
             const QPoint at(6, text->height() / 2);
             for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                 // The last arguments describe the buttons still held: the left one during the
                 // press, none at the release.
                 QMouseEvent click(t, at, text->mapToGlobal(at), Qt::LeftButton,
                                   t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(text, &click);
             }
         }},
        {"focused when the window opened", [](QTimeEdit& edit) { edit.setFocus(Qt::ActiveWindowFocusReason); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        QTimeEdit* edit = Form->TimeEdit;
        // OpenConverter blocks until the form closes, so the typing is scheduled beforehand and
        // runs inside the form's own event loop.
        QTimer::singleShot(0, Form.get(), [&] {
            way.Focus(*edit);
            type(edit, "0930");
            // Closing is put off by one more turn of the loop, so that events raised by the typing
            // are handled first. Without it OpenConverter would not return.
            QTimer::singleShot(0, Form.get(), [&] { Form->accept(); });
        });
        tokyo.OpenConverter();
        // The first two digits fill the hour and the next two go on into the minutes, with no key
        // pressed to change the part.
        EXPECT_EQ(edit->time().hour(), 9);
        EXPECT_EQ(edit->time().minute(), 30);
    }
}

TEST_F(ConverterTest, LosingTheFocusReturnsToRealTimeAndRegainingItConvertsAgain) {
    Item& tokyo = NewClock(Tokyo);
    Item& london = NewClock(London);
    QWidget other;
    other.setObjectName("OtherWindow");

    // Activation may arrive late, so this polls for up to five seconds and reports whether it
    // came. The extra round of events at the end lets the windows react to the change before the
    // caller checks anything.
    const auto activate = [](QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        const QDeadlineTimer deadline(5000);
        while (!w.isActiveWindow() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        return w.isActiveWindow();
    };

    OpenFrom(tokyo, [&] {
        Form->show();
        // A failed ASSERT leaves only this lambda, so the step still ends and the form is still
        // closed.
        ASSERT_TRUE(activate(*Form));
        SetTime(9, 0);
        ASSERT_EQ(ViewOf(london).LastOf("SetTimeText"), "00:00");

        other.show();
        ASSERT_TRUE(activate(other));
        EXPECT_FALSE(Time.Converting);
        EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "12:34");
        EXPECT_EQ(ViewOf(london).LastOf("SetConvertMode"), "0");

        ASSERT_TRUE(activate(*Form));
        EXPECT_TRUE(Time.Converting);
        // 9:00 is still in the time field, so regaining the focus converts the same entry again
        // with no new edit.
        EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "00:00");
        Form->hide();
    });
    EXPECT_FALSE(Time.Converting);
}

TEST_F(ConverterTest, AlarmDueWhileConvertingFiresAtTheFirstUpdateAfterward) {
    NewClock(Tokyo);
    Item& london = NewClock(London);
    AlarmDef& alarm = london.Alarms[0];
    alarm.InUse = alarm.AlarmOn = true;
    // Due four seconds after the fixture's 12:34:56, in London, where winter time equals UTC.
    alarm.AlarmTime = At(2026, 1, 15, 12, 35);
    alarm.DueTime = NextDueTime(london, 0);

    OpenFrom(*List[0], [&] {
        SetTime(9, 0);
        // Ten ticks of one second carry the real time past 12:35 while the clocks show the
        // converted moment, so the alarm comes due in the middle of the conversion.
        for (int second = 0; second < 10; ++second) {
            Time.UtcNow += 1.0 / 86400;
            List.UpdateAll();
        }
        EXPECT_EQ(AlarmsFired, 0);
        Form->StopConverting();
        EXPECT_EQ(AlarmsFired, 1);
        // Converts again so that closing the form has a conversion to end. The count after it must
        // still be 1: the alarm has fired and must not fire a second time.
        Form->StartConverting();
    });
    EXPECT_EQ(AlarmsFired, 1);
}

TEST_F(ConverterTest, ClosingTheChosenClockWhileOpenLeavesTheConverterWorking) {
    Item& tokyo = NewClock(Tokyo);
    Item& london = NewClock(London);
    OpenFrom(tokyo, [&] {
        SetTime(9, 0);
        // The reference tokyo is dead from here on and must not be used again in this test.
        List.DestroyItem(&tokyo);
        // There is no city left to convert from, so this edit has no effect: London stays at
        // 00:00, from the 9:00 entered before, and doesn't move to 01:00.
        SetTime(10, 0);
        EXPECT_EQ(Form->ChosenClock(), nullptr);
        EXPECT_EQ(ViewOf(london).LastOf("SetTimeText"), "00:00") << "the last converted moment stays";
        // Pressed with no clock chosen, to show that the button copes with that and that closing
        // still ends the conversion.
        Form->NowButton->click();
    });
    EXPECT_FALSE(Time.Converting);
}

} // namespace

} // namespace vorda
