/*
 * Tests the exercise time window as master and as slave over real loopback connections, with a
 * second window or a plain QTcpServer at the other end. The fixture picks a port for each test and
 * hands the windows a fixed Utc, so times can be compared exactly. Windows made by NewWindow share
 * the fixture's List, and the times received are read back from its Time. Socket events arrive
 * only while the event loop runs, so the tests run it until a text, a list or a recorded status
 * shows the step is done.
 */
#include "timesvc/ExerciseTimeWindow.h"

#include "model/FakeItemView.h"
#include "model/TextHelpers.h"
#include "platform/Captions.h"
#include "platform/ServerSocket.h"
#include "support/EventLoopWait.h"
#include "support/QStringPrinter.h"
#include "support/QtTestApp.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

namespace {

// A DateTime counts in days, so the date and the time of day simply add up.
DateTime At(int y, int mo, int d, int h, int mi, int s) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

// A port nothing listens on right now.
quint16 FreePort() {
    // Port 0 lets the system choose. The probe closes on return, which frees the number for the
    // master under test.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Sets the port variable before a test makes its windows and removes it afterwards, so it does not
// leak into other tests.
class ExerciseTimeWindowTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Port = FreePort();
        setenv("VORDA_EXERCISE_PORT", std::to_string(Port).c_str(), 1);
        Utc = At(2011, 12, 23, 9, 0, 0);
    }
    void TearDown() override {
        unsetenv("VORDA_EXERCISE_PORT");
        ModelFixture::TearDown();
    }

    std::unique_ptr<ExerciseTimeWindow>
    NewWindow(std::chrono::milliseconds reconnectInterval = ExerciseTimeWindow::kReconnectInterval) {
        // The window gets a callback, not a copy of the time: a later change of Utc shows the next
        // time it asks.
        auto window = std::make_unique<ExerciseTimeWindow>(
            List, [this] { return Utc; }, reconnectInterval);
        // A fixed pointer position makes the place of a created clock predictable.
        window->Pointer = [] { return QPoint(500, 400); };
        return window;
    }

    // Ticks "Activate Slave" towards 127.0.0.1 and waits for the status text.
    static bool ConnectSlave(ExerciseTimeWindow& slave, const QString& host = QStringLiteral("127.0.0.1")) {
        // The host goes in first, because ticking the box starts the connection and locks the
        // field. False means "Connected" did not come in time.
        slave.MasterHostEdit->setText(host);
        slave.ActivateSlaveCheck->setChecked(true);
        return RunEventsUntil([&] { return slave.SlaveStatus->text() == "Connected"; });
    }

    // Binding the reference creates the application before SetUp and before the first widget.
    QApplication& App = TestApp();
    quint16 Port = 0;
    DateTime Utc;
};

TEST_F(ExerciseTimeWindowTest, ShowsBothTabsWithTheirControls) {
    // Set before NewWindow, since the date and time fields take their start value when the window
    // is made.
    Utc = At(2011, 12, 23, 14, 5, 9);
    const auto window = NewWindow();
    EXPECT_EQ(window->windowTitle(), "Exercise Time");
    EXPECT_EQ(window->size(), QSize(489, 585));
    ASSERT_EQ(window->Tabs->count(), 2);
    EXPECT_EQ(window->Tabs->tabText(0), "Master");
    EXPECT_EQ(window->Tabs->tabText(1), "Slave");
    EXPECT_EQ(window->Tabs->currentIndex(), 1) << "the Slave tab comes first";

    std::vector<QString> groups;
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        groups.push_back(g->title());
    // The comparison depends on the order of the child objects, so a group box that is added or
    // moved changes this list too.
    EXPECT_EQ(groups,
              (std::vector<QString>{"Time", "Status", "Connections", "Master Server", "Status", "Exercise Start"}));
    EXPECT_EQ(PlainCaption(window->ActivateMasterCheck->text()), "Activate Master");
    EXPECT_EQ(PlainCaption(window->ActivateSlaveCheck->text()), "Activate Slave");
    EXPECT_EQ(PlainCaption(window->SynchronizeButton->text()), "Synchronize");
    EXPECT_EQ(PlainCaption(window->CreateClockButton->text()), "Create Vorda");
    EXPECT_EQ(PlainCaption(window->CloseButton->text()), "Close");
    EXPECT_EQ(window->findChild<QLabel*>("MasterHostLabel")->text(), "Hostname or IP Address");
    EXPECT_EQ(window->MasterStatus->text(), "Ready");
    EXPECT_EQ(window->SlaveStatus->text(), "Ready");
    EXPECT_EQ(window->ConnectionList->headerItem()->text(0), "Host");
    EXPECT_EQ(window->ConnectionList->headerItem()->text(1), "Address");
    EXPECT_EQ(window->ConnectionList->columnWidth(0), 130);
    EXPECT_EQ(window->DateEdit->minimumDate(), QDate(1900, 1, 1));
    EXPECT_TRUE(window->TimeEdit->font().bold());
    // The fields start at the current UTC time.
    EXPECT_DOUBLE_EQ(window->ChosenTime().Days(), Utc.Days());

    window->Open();
    EXPECT_TRUE(window->isVisible());
    // Cleared after Open, so that the flag seen below comes from Close alone.
    Settings.Changed = false;
    window->CloseButton->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(Settings.Changed) << "Close marks the settings changed";
}

TEST_F(ExerciseTimeWindowTest, MasterSendsTheChosenTimeAndTheSlaveClockRunsOnFromIt) {
    const auto master = NewWindow();
    const auto slave = NewWindow();
    master->ActivateMasterCheck->setChecked(true);
    ASSERT_TRUE(master->Server().Listening());

    // With nobody connected nothing is sent and the base stays.
    master->SetSyncTime(At(2011, 12, 23, 14, 5, 9));
    master->SynchronizeButton->click();
    EXPECT_EQ(master->MasterStatus->text(), "Ready");
    // A default DateTime stands for no exercise time received yet.
    EXPECT_EQ(Time.ExerciseBase, DateTime());

    slave->MasterHostEdit->setText("127.0.0.1");
    slave->ActivateSlaveCheck->setChecked(true);
    // Read before the event loop runs again, while the connection cannot have been reported yet.
    EXPECT_EQ(slave->SlaveStatus->text(), "Connecting..");
    EXPECT_FALSE(slave->MasterHostEdit->isEnabled());
    ASSERT_TRUE(RunEventsUntil([&] { return slave->SlaveStatus->text() == "Connected"; }));
    // The master hears of the connection by an event of its own, which may come after the slave's,
    // so it needs a separate wait.
    ASSERT_TRUE(RunEventsUntil([&] { return master->ConnectionList->topLevelItemCount() == 1; }));
    EXPECT_EQ(master->ConnectionList->topLevelItem(0)->text(1), "127.0.0.1");

    Item* clock = nullptr;
    slave->CreateClockButton->click();
    ASSERT_EQ(List.Count(), 1);
    clock = List[0];
    EXPECT_TRUE(clock->ExerciseClock);
    EXPECT_EQ(clock->City, &Cities.ExerciseCity());
    EXPECT_EQ(clock->Kind, ItemKind::Large);
    const FakeItemView& view = ViewOf(*clock);
    // The clock is centred on the pointer: a view 200 wide would get X 400.
    EXPECT_EQ(view.X, 500 - view.W / 2);
    EXPECT_EQ(view.Y, 400 - view.H / 2);

    // Master at one moment, the slave receives at 09:00:00 UTC its time; 30 s later its clock reads 14:05:39.
    Time = SharedTimeValues{};
    // The line carries whole seconds. The extra 0.7 s shows that the fraction is cut off: the
    // slave gets 14:05:09, not 14:05:10.
    master->SetSyncTime(At(2011, 12, 23, 14, 5, 9) + 0.7 * kOneSecond);
    master->SynchronizeButton->click();
    EXPECT_EQ(master->MasterStatus->text(), "Ready");
    ASSERT_TRUE(RunEventsUntil([&] { return !slave->LastLineText->text().isEmpty(); }));
    EXPECT_EQ(slave->LastLineText->text(), "2011/12/23 14:05:09\r\n");
    EXPECT_DOUBLE_EQ(Time.ExerciseBase.Days(), At(2011, 12, 23, 14, 5, 9).Days());
    // The reference is the slave's own Utc at the moment of arrival, still the 09:00:00 from
    // SetUp.
    EXPECT_DOUBLE_EQ(Time.ExerciseReference.Days(), At(2011, 12, 23, 9, 0, 0).Days());
    Time.UtcNow = At(2011, 12, 23, 9, 0, 30);
    clock->Update();
    EXPECT_EQ(TimeText(clock->LocalTime, 2), "14:05:39");
    EXPECT_EQ(view.LastOf("SetOffsetText"), "");
    EXPECT_EQ(view.LastOf("SetDaylightSaving"), "0");

    // Unticking the slave: the host box comes back.
    slave->ActivateSlaveCheck->setChecked(false);
    EXPECT_EQ(slave->SlaveStatus->text(), "Disconnected");
    EXPECT_TRUE(slave->MasterHostEdit->isEnabled());
    // The master drops the entry once it sees the connection close, again through the event loop.
    ASSERT_TRUE(RunEventsUntil([&] { return master->ConnectionList->topLevelItemCount() == 0; }));
}

TEST_F(ExerciseTimeWindowTest, SlaveRetriesAtItsIntervalAndReconnectsWhenTheMasterIsBack) {
    // 50 ms instead of the default interval, so that several attempts fit into the waits below.
    const auto slave = NewWindow(std::chrono::milliseconds(50));
    std::vector<QString> told;
    // Each status is recorded as it is signalled. The label shows just the latest text, and a
    // short-lived one could pass between two looks at it.
    QObject::connect(slave.get(), &ExerciseTimeWindow::SlaveStatusChanged,
                     [&](const QString& text) { told.push_back(text); });
    // Counts in told as it is at the time of the call, so clearing the list starts a new count.
    const auto count = [&](const char* text) {
        return std::count(told.begin(), told.end(), QString::fromLatin1(text));
    };
    slave->MasterHostEdit->setText("::1"); // an IPv6 address works as well as a name
    slave->ActivateSlaveCheck->setChecked(true);
    // Nobody listens yet: "Reconnecting.." comes again at each interval.
    ASSERT_TRUE(RunEventsUntil([&] { return count("Reconnecting..") >= 2; }, 4000));
    EXPECT_EQ(told.front(), "Connecting..");
    EXPECT_EQ(count("Disconnected"), 0) << "a failed attempt is not reported";

    const auto master = NewWindow();
    master->ActivateMasterCheck->setChecked(true);
    ASSERT_TRUE(RunEventsUntil([&] { return count("Connected") == 1; }, 3000));
    // Cleared while connected, so the first entry afterwards is what the loss itself brings.
    told.clear();
    master->ActivateMasterCheck->setChecked(false);
    ASSERT_TRUE(RunEventsUntil([&] { return count("Reconnecting..") >= 1; }, 3000));
    // Losing a connection that stood is reported, and before the first retry, unlike the failed
    // attempts above.
    EXPECT_EQ(told.front(), "Disconnected");
    master->ActivateMasterCheck->setChecked(true);
    // told still holds everything since the loss, so 1 means a single new connection.
    EXPECT_TRUE(RunEventsUntil([&] { return count("Connected") == 1; }, 3000));
    EXPECT_EQ(slave->SlaveStatus->text(), "Connected");
}

TEST_F(ExerciseTimeWindowTest, SlaveReadsLenientLinesTakesTheLastOfSeveralAndIgnoresNonsense) {
    // The test is the master here, so it can send what it likes.
    QTcpServer master;
    ASSERT_TRUE(master.listen(QHostAddress::LocalHost, Port));
    // The socket belongs to the server object and goes with it, so nothing here deletes it.
    QTcpSocket* peer = nullptr;
    QObject::connect(&master, &QTcpServer::newConnection, [&] { peer = master.nextPendingConnection(); });
    const auto slave = NewWindow();
    ASSERT_TRUE(ConnectSlave(*slave, "localhost"));
    // The slave can read "Connected" before the server has handed out its end, and send needs that
    // socket.
    ASSERT_TRUE(RunEventsUntil([&] { return peer != nullptr; }));

    // Waits until the slave shows the given text. That text must differ from the one already on
    // display, or the wait ends before the new bytes arrive.
    const auto send = [&](const std::string& bytes, const QString& shown) {
        peer->write(bytes.data(), static_cast<qint64>(bytes.size()));
        peer->flush();
        return RunEventsUntil([&] { return slave->LastLineText->text() == shown; });
    };
    ASSERT_TRUE(send("2011/1/2 3:4:5\r\n", "2011/1/2 3:4:5\r\n"));
    EXPECT_DOUBLE_EQ(Time.ExerciseBase.Days(), At(2011, 1, 2, 3, 4, 5).Days());
    ASSERT_TRUE(send("2011/13/2 3:4:5\r\n", "2011/13/2 3:4:5\r\n")); // shown, nothing else
    // Month 13 is no date, so the base keeps the value of the line before.
    EXPECT_DOUBLE_EQ(Time.ExerciseBase.Days(), At(2011, 1, 2, 3, 4, 5).Days());
    // Both lines go out in one write. Should they arrive apart, the wait runs on past the 2012
    // line until the 2013 one is shown.
    ASSERT_TRUE(send("2012/05/06 07:08:09\r\n2013/05/06 07:08:09\r\n", "2013/05/06 07:08:09\r\n"));
    EXPECT_DOUBLE_EQ(Time.ExerciseBase.Days(), At(2013, 5, 6, 7, 8, 9).Days());
}

TEST_F(ExerciseTimeWindowTest, CreateVordaShowsEveryItemAfterHideAll) {
    const auto window = NewWindow();
    // Set before the click, so the clock is created while everything is hidden.
    Time.HideAll = true;
    int shownAll = 0;
    QObject::connect(window.get(), &ExerciseTimeWindow::ClockCreated, window.get(), [&] { ++shownAll; });
    window->CreateClockButton->click();
    ASSERT_EQ(List.Count(), 1);
    // The window does not show the clock itself. It signals ClockCreated, here once, and whoever
    // listens can then show all items.
    EXPECT_FALSE(ViewOf(*List[0]).Shown) << "made under \"Hide All\"";
    EXPECT_EQ(shownAll, 1);
}

} // namespace

} // namespace vorda
