/*
 * Checks the day planner against a fixed clock: three city clocks and a logo are put in the item
 * list, and a panel built on that list lays Tokyo's day out in hour columns with a row for local
 * time and one for each clock. Choosing a cell feeds the slot list, the clipboard text, the saved
 * calendar event and the alarm button, so the tests move the current cell and read those outputs.
 * The last test reaches the same panel through the converter, whose date field drives it. Dialogs
 * are answered by steps queued before the click or call that opens them.
 */
#include "dialogs/PlannerPanel.h"

#include "dialogs/TimeConverter.h"
#include "model/FakeItemView.h"
#include "model/Prefs.h"
#include "platform/ModalDialog.h"
#include "support/QStringPrinter.h"
#include "support/QtTestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace vorda {

namespace {

// Days are whole numbers and the time of day is a fraction, so a date and a time are joined by
// adding them.
DateTime At(int y, int mo, int d, int h, int mi) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, 0, 0);
}

// The computer runs on UTC (the test's environment says so): its row is plain.
class PlannerPanelTest : public ModelFixture {
protected:
    // Held by pointer so that it can be created after the base fixture is set up and released
    // before that is torn down.
    std::unique_ptr<ModalDialogScript> Script;

    void SetUp() override {
        TestApp();
        ModelFixture::SetUp();
        Script = std::make_unique<ModalDialogScript>();
        // Sunday 3 January, 01:48 UTC, is 10:48 on the same day in Tokyo. The alarm test relies on
        // 1 January being past and 5 January being still to come.
        Time.UtcNow = At(2027, 1, 3, 1, 48);
        const struct {
            const char* Name;
            const char* Zone;
        } cities[] = {{"Tokyo", "Asia/Tokyo"}, {"London", "Europe/London"}, {"New York", "America/New_York"}};
        // The cities are written to table places 1 to 3; place 0 is left as the base fixture made
        // it.
        int index = 1;
        for (const auto& c : cities) {
            CityDef& city = Cities.City(index++);
            city.Name = c.Name;
            city.Zone = c.Zone;
            Item* clock = List.CreateItem();
            clock->SetKind(ItemKind::Large);
            clock->SetCity(city);
            clock->Update();
        }
        Item* logo = List.CreateItem(); // not a clock: no row
        logo->SetKind(ItemKind::Logo);
    }
    void TearDown() override {
        Script.reset();
        ModelFixture::TearDown();
    }
    // Items keep the order of creation, so Tokyo is 0 and London is 1. In the grid they are one
    // row further down, because row 0 is the local time.
    Item& Tokyo() { return *List[0]; }

    static QStringList Lines(const QListWidget* list) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    static void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
};

TEST_F(PlannerPanelTest, RowsForTheClocksAndTheLocalTimeChosenByKeyboardAndCopied) {
    PlannerPanel panel(List);
    // The date is a day in Tokyo, and the columns are Tokyo's hours: column 9 is 09:00 there,
    // which is 00:00 UTC and 19:00 on Monday in New York.
    panel.ShowDay(&Tokyo(), At(2027, 1, 5, 0, 0));
    EXPECT_EQ(panel.DayLabel->text(), "Day at Tokyo: Tue 5 Jan");
    ASSERT_EQ(panel.HourGrid->rowCount(), 4);
    QStringList names;
    for (int row = 0; row < 4; ++row)
        names << panel.HourGrid->verticalHeaderItem(row)->text();
    EXPECT_EQ(names, QStringList({"Local time", "Tokyo", "London", "New York"}));
    // Tokyo's 09:00 is chosen first, on Tokyo's row, ready for "Set alarm"; its cell says what it is.
    EXPECT_EQ(panel.ChosenColumn(), 9);
    // Row 1 is Tokyo, the clock the day was asked for, and not the local time in row 0.
    EXPECT_EQ(panel.HourGrid->currentRow(), 1);
    EXPECT_TRUE(panel.SetAlarmButton->isEnabled());
    EXPECT_EQ(panel.HourGrid->item(1, 9)->data(Qt::AccessibleTextRole).toString(),
              "Tokyo, Tue 5 Jan 09:00, working hours");
    EXPECT_EQ(panel.HourGrid->item(3, 9)->data(Qt::AccessibleTextRole).toString(),
              "New York, Mon 4 Jan 19:00 (-1 day), between");
    EXPECT_EQ(Lines(panel.SlotList), QStringList({"Local time: Tue 5 Jan 00:00", "Tokyo: Tue 5 Jan 09:00",
                                                  "London: Tue 5 Jan 00:00", "New York: Mon 4 Jan 19:00 (-1 day)"}));

    // Arrow keys move the hour for every row; Up and Down choose the row.
    panel.HourGrid->setFocus();
    // Two steps right and one left take the column from 9 to 11 and back to 10, the hour that is
    // copied below.
    Key(panel.HourGrid, Qt::Key_Right);
    Key(panel.HourGrid, Qt::Key_Right);
    EXPECT_EQ(panel.ChosenColumn(), 11);
    EXPECT_EQ(panel.SlotList->item(3)->text(), "New York: Mon 4 Jan 21:00 (-1 day)");
    Key(panel.HourGrid, Qt::Key_Left);
    EXPECT_EQ(panel.ChosenColumn(), 10);
    EXPECT_EQ(panel.HourGrid->selectionModel()->selectedColumns().size(), 1) << "the whole column is chosen";

    // Emptied first, so that text left from earlier can't satisfy the check.
    QGuiApplication::clipboard()->clear();
    panel.CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Local time Tue 01:00, Tokyo Tue 10:00, London Tue 01:00, New York Mon 20:00");

    // The best hours carry a star: at Tokyo's 23:00, 00:00 and 01:00 three of the four rows work.
    const auto star = [&](int column) { return panel.HourGrid->horizontalHeaderItem(column)->text(); };
    // Tokyo's 23:00 is 14:00 in London and on this computer and 09:00 in New York, so Tokyo alone
    // is outside working hours. At Tokyo's 10:00 the others are at 01:00, 01:00 and 20:00, and
    // that column gets no star.
    EXPECT_EQ(star(23), QString::fromUtf8("\u2605"));
    EXPECT_EQ(star(0), QString::fromUtf8("\u2605"));
    EXPECT_EQ(star(10), QString());
}

TEST_F(PlannerPanelTest, SavesTheChosenHourAsAnEventAndSetsAnAlarmOnTheChosenRowsClock) {
    PlannerPanel panel(List);
    panel.ShowDay(&Tokyo(), At(2027, 1, 5, 0, 0));
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "vorda-plan.ics").string();
    // The save dialog opens inside the click below, so its answer has to be queued first. The step
    // names the file and accepts.
    Script->Push([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file));
        return static_cast<int>(QDialog::Accepted);
    });
    panel.SaveEventButton->click();
    QFile saved(QString::fromStdString(file));
    // Opened without text mode, so the "\r\n" line ends checked below arrive unchanged. A failed
    // save stops the test here and prints the panel's own message.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << panel.StatusLabel->text().toStdString();
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    // The planner's first choice, 09:00 in Tokyo, is written in UTC as 00:00 on the 5th, and the
    // event lasts one hour.
    EXPECT_TRUE(text.contains("\r\nDTSTART:20270105T000000Z\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nDTEND:20270105T010000Z\r\n"));
    // Commas inside an iCalendar text value are escaped with a backslash, so the separators
    // between the names appear as "\,".
    EXPECT_TRUE(text.contains("\r\nSUMMARY:Meeting: Local time\\, Tokyo\\, London\\, New York\r\n"));
    EXPECT_EQ(panel.StatusLabel->text(), "Saved " + QString::fromStdString(file));
    std::filesystem::remove(file);

    // The local time's row has no clock to ring.
    panel.HourGrid->setCurrentCell(0, 9);
    EXPECT_FALSE(panel.SetAlarmButton->isEnabled());
    panel.HourGrid->setCurrentCell(2, 9); // London, 00:00 on Tuesday
    ASSERT_TRUE(panel.SetAlarmButton->isEnabled());
    // Cleared just before the click, so that the flag checked below can only come from setting the
    // alarm.
    Settings.Changed = false;
    panel.SetAlarmButton->click();
    Item& london = *List[1];
    // Slots count from 0 in the code and from 1 in the status text: Alarms[0] is "Alarm 1".
    EXPECT_TRUE(london.Alarms[0].AlarmOn);
    EXPECT_DOUBLE_EQ(london.Alarms[0].DueTime.Days(), At(2027, 1, 5, 0, 0).Days());
    EXPECT_TRUE(Settings.Changed);
    EXPECT_EQ(panel.StatusLabel->text(), "Alarm 1 of London set for Tue 5 Jan 00:00");
    EXPECT_EQ(panel.StatusLabel->accessibleName(), "Planner status: Alarm 1 of London set for Tue 5 Jan 00:00");

    // A day gone by sets nothing, and says so.
    panel.ShowDay(&Tokyo(), At(2027, 1, 1, 0, 0));
    panel.HourGrid->setCurrentCell(2, 9);
    panel.SetAlarmButton->click();
    EXPECT_EQ(panel.StatusLabel->text(), "This hour has passed: no alarm was set");
    // The first slot was taken by the alarm set above, so the second one shows whether this click
    // added another.
    EXPECT_FALSE(london.Alarms[1].InUse);
}

TEST_F(PlannerPanelTest, TheConvertersPlanButtonShowsThePlannerOnItsDate) {
    TimeConverter converter(List);
    Script->Push([&](QDialog&) {
        // isVisibleTo asks whether the panel would show if the converter did, so the answer
        // doesn't depend on the converter being on screen.
        EXPECT_FALSE(converter.Planner->isVisibleTo(&converter));
        converter.PlanButton->click();
        EXPECT_TRUE(converter.Planner->isVisibleTo(&converter));
        EXPECT_GE(converter.width(), converter.Planner->HourGrid->minimumWidth()) << "every hour is in view";
        EXPECT_EQ(converter.Planner->DayLabel->text(), "Day at Tokyo: Sun 3 Jan");
        converter.DateEdit->setDate(QDate(2027, 1, 5));
        EXPECT_EQ(converter.Planner->DayLabel->text(), "Day at Tokyo: Tue 5 Jan");
        return static_cast<int>(QDialog::Accepted);
    });
    converter.OpenConverter(Tokyo());
    // The expectations above sit inside the queued step; if the dialog never ran it they would be
    // skipped silently, and this catches that.
    EXPECT_EQ(Script->Pending(), 0);
}

} // namespace

} // namespace vorda
