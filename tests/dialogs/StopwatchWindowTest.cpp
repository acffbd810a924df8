/*
 * Runs a stopwatch window on a fake steady clock that the tests move by hand, so elapsed times are
 * exact and nothing waits for real seconds. The time and laps belong to the watch, while the
 * window shows them and runs a display timer only when it is visible and the watch is going. One
 * test works the window by keyboard alone; the other closes and destroys it and expects a second
 * window on the same watch to pick up the count.
 */
#include "dialogs/StopwatchWindow.h"

#include "model/Stopwatch.h"
#include "support/FakeSystemClock.h"
#include "support/QStringPrinter.h"
#include "support/QtTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace vorda {

namespace {

class StopwatchWindowTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // The clock and the watch belong to the fixture, while windows are local to a test, so both
    // outlive any window that uses them.
    FakeSystemClock Clock;
    Stopwatch Watch;

    // The mnemonic of a button, as a keyboard user presses it; a button so pressed shows itself
    // down for a moment and clicks when it comes up.
    static void Press(QWidget& window, Qt::Key key) {
        QTest::keyClick(&window, key, Qt::AltModifier);
        const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
        // The click comes only when the button is released, so returning earlier would let the
        // caller check the state before the press had taken effect. The wait keeps the event loop
        // going until no button is down.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDown(); });
        }));
    }
};

TEST_F(StopwatchWindowTest, KeyboardAloneStartsLapsStopsCopiesAndResets) {
    StopwatchWindow window(Watch, Clock);
    window.Present();
    // Alt shortcuts are delivered in the active window, so the presses below depend on this
    // activation.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.StartStopButton->text(), "&Start");
    EXPECT_FALSE(window.LapButton->isEnabled());
    EXPECT_FALSE(window.DisplayTimer.isActive()) << "no timer while the watch stands";

    // Starting from a value other than 0 shows that elapsed time is counted from the start press
    // and not from the clock's own zero.
    Clock.Steady = 5'000;
    Press(window, Qt::Key_S);
    EXPECT_TRUE(Watch.Running());
    EXPECT_EQ(window.StartStopButton->text(), "&Stop");
    EXPECT_TRUE(window.DisplayTimer.isActive());

    Clock.Steady += 2'500;
    Press(window, Qt::Key_L);
    Clock.Steady += 1'000;
    // The same key starts and stops, because "&Start" and "&Stop" share the letter S. By now 2,500
    // and 1,000 ms have passed, which gives 0:03.5.
    Press(window, Qt::Key_S);
    EXPECT_FALSE(Watch.Running());
    EXPECT_FALSE(window.DisplayTimer.isActive());
    EXPECT_EQ(window.TimeDisplay->text(), "0:03.5");
    EXPECT_EQ(window.TimeDisplay->accessibleName(), "Elapsed time: 0:03.5");
    ASSERT_EQ(window.LapList->topLevelItemCount(), 1);
    const QTreeWidgetItem* lap = window.LapList->topLevelItem(0);
    // For a first lap the split and the total are equal. The second that ran after the lap press
    // makes no row of its own.
    EXPECT_EQ(QStringList({lap->text(0), lap->text(1), lap->text(2)}), QStringList({"1", "0:02.5", "0:02.5"}));

    QGuiApplication::clipboard()->clear();
    Press(window, Qt::Key_O);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Lap\tSplit\tTotal\n1\t0:02.5\t0:02.5\n");

    Press(window, Qt::Key_R);
    EXPECT_EQ(window.LapList->topLevelItemCount(), 0);
    EXPECT_EQ(window.TimeDisplay->text(), "0:00.0");
    EXPECT_FALSE(window.CopyLapsButton->isEnabled());

    // Escape closes it, as it closes the program's dialogs; a running watch runs on.
    Press(window, Qt::Key_S);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(Watch.Running());
}

TEST_F(StopwatchWindowTest, KeepsRunningWithTheWindowClosedAndShowsItOnReopening) {
    // Held by pointer so that the test can destroy the window midway while the watch goes on.
    auto window = std::make_unique<StopwatchWindow>(Watch, Clock);
    window->Present();
    window->StartOrStop();
    window->close();
    EXPECT_FALSE(window->DisplayTimer.isActive()) << "a hidden window repaints nothing";
    // 61,000 ms pass with no window showing; the second window has to display them as 1:01.0.
    Clock.Steady += 61'000;
    window.reset(); // even the window's end leaves the watch alone
    EXPECT_TRUE(Watch.Running());

    StopwatchWindow again(Watch, Clock);
    again.Present();
    EXPECT_EQ(again.TimeDisplay->text(), "1:01.0");
    EXPECT_EQ(again.StartStopButton->text(), "&Stop");
    EXPECT_TRUE(again.DisplayTimer.isActive());
}

} // namespace

} // namespace vorda
