/*
 * Tests the time sync dialog over real sockets: a small daytime server on the loopback address
 * sends prepared replies, and a fake clock setter records the moments it is asked for. The dialog
 * works on the fixture's own settings and time values, so a test steers it by changing those and
 * reads the outcome from the widgets' texts. Server and dialog run in one event loop, so no reply
 * arrives until a test runs events, and a text read straight after a tick shows the state before
 * it.
 */
#include "timesvc/TimeSyncDialog.h"

#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "platform/Captions.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "support/EventLoopWait.h"
#include "support/FakeClockSetter.h"
#include "support/QStringPrinter.h"
#include "support/QtTestApp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <QAccessible>

#include <cstdlib>
#include <string>
#include <vector>

namespace vorda {

namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

// A daytime server on 127.0.0.1 that answers every connection with the given
// pieces, 30 ms apart, and then closes (or keeps the connection open).
class DaytimeServer final {
public:
    explicit DaytimeServer(std::vector<std::string> pieces, bool closeAfter = true)
        : Pieces(std::move(pieces))
        , CloseAfter(closeAfter) {
        // Port 0 lets the system pick a free port, which Host() then reads back; a fixed one could
        // clash with another program.
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = Server.nextPendingConnection()) {
                ++Connections;
                Send(peer, 0);
            }
        });
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Server.serverPort()); }
    int Connections = 0;

private:
    // Sends one piece and calls itself through a timer for the next; after the last it closes or
    // leaves the connection open. With no pieces at all, the first call already gets there.
    void Send(QTcpSocket* peer, size_t piece) {
        if (piece == Pieces.size()) {
            if (CloseAfter)
                peer->disconnectFromHost();
            return;
        }
        peer->write(Pieces[piece].data(), static_cast<qint64>(Pieces[piece].size()));
        peer->flush();
        // The timer is tied to peer, so it does not fire once the socket is gone, for example
        // after the server, its parent, has been destroyed.
        QTimer::singleShot(30, peer, [this, peer, piece] { Send(peer, piece + 1); });
    }

    QTcpServer Server;
    std::vector<std::string> Pieces;
    bool CloseAfter;
};

class TimeSyncDialogTest : public ::testing::Test {
protected:
    // The members, the dialog among them, are built before this runs, so what is set here counts
    // for later calls and not for the dialog's construction.
    void SetUp() override {
        unsetenv("VORDA_DAYTIME_HOSTS");
        Time.UtcNow = At(2011, 12, 23, 10, 0, 0);
    }

    // Sync Now against host, then waits until the last-update text is no longer "Syncing...".
    QString SyncAgainst(const std::string& host) {
        Settings.TimeServer = host;
        Dialog.SyncNowButton->click();
        // The result of the wait is not looked at: if it gives up, the text is still "Syncing..."
        // and the caller's comparison fails. A failure that shows at once ends the wait at once.
        RunEventsUntil([&] { return Dialog.LastUpdateText->text() != "Syncing..."; });
        return Dialog.LastUpdateText->text();
    }

    // Declared before Dialog because Qt needs its application object before the first widget is
    // built.
    QApplication& App = TestApp();
    // The whole "vorda.ini" of the test's model.
    std::string SettingsText() {
        PlainSettingsDesktop desktop;
        return SettingsFiles(SettingsModel{Settings, Time, List, Profiles, nullptr}, desktop).SettingsText();
    }

    FakeClockSetter Setter;
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ProfileList Profiles;
    // Last member, since it is built from the ones above and has to be destroyed before them.
    TimeSyncDialog Dialog{Setter, Settings, Time};
};

constexpr const char* kNistLine = "\n55918 11-12-23 14:05:09 00 0 0  50.0 UTC(NIST) * \n";

TEST_F(TimeSyncDialogTest, ShowsItsControlsWithTheSettings) {
    EXPECT_EQ(Dialog.windowTitle(), "Time Sync");
    std::vector<QString> schedules;
    for (int i = 0; i < Dialog.ScheduleBox->count(); ++i)
        schedules.push_back(Dialog.ScheduleBox->itemText(i));
    // The position in this list is the number stored in TimeServerUpdate, from 0 for "Manually" to
    // 4 for "Monthly".
    EXPECT_EQ(schedules, (std::vector<QString>{"Manually", "Hourly", "Daily", "Weekly", "Monthly"}));
    ASSERT_EQ(Dialog.ServerBox->count(), 12);
    EXPECT_EQ(Dialog.ServerBox->itemText(0), "time.nist.gov");
    EXPECT_TRUE(Dialog.ServerBox->isEditable());
    EXPECT_EQ(Dialog.LastUpdateText->text(), "None");
    EXPECT_TRUE(Dialog.NextSyncText->alignment() & Qt::AlignRight);
    EXPECT_EQ(PlainCaption(Dialog.SyncNowButton->text()), "Sync Now");
    EXPECT_EQ(PlainCaption(Dialog.OkButton->text()), "OK");
    std::vector<QString> groups, labels;
    for (const QGroupBox* g : Dialog.findChildren<QGroupBox*>())
        groups.push_back(g->title());
    for (const QLabel* l : Dialog.findChildren<QLabel*>())
        labels.push_back(l->text());
    EXPECT_EQ(groups, (std::vector<QString>{"Status", "Time Server"}));
    for (const char* text :
         {"Update", "Last Update", "Select a server from the list or type in the name of a valid NISTaddress."})
        EXPECT_NE(std::find(labels.begin(), labels.end(), QString::fromLatin1(text)), labels.end()) << text;

    // Showing selects the stored schedule and server; one outside the list reads as "Manually".
    Settings.TimeServerUpdate = 2;
    Settings.TimeServer = "time-b-g.nist.gov";
    // Settings are picked up when the dialog is shown, so they have to be changed before; hence it
    // is hidden and shown again for the second value.
    Dialog.show();
    EXPECT_EQ(Dialog.ScheduleBox->currentText(), "Daily");
    EXPECT_EQ(Dialog.ServerBox->currentText(), "time-b-g.nist.gov");
    Dialog.hide();
    Settings.TimeServerUpdate = 9;
    Dialog.show();
    EXPECT_EQ(Dialog.ScheduleBox->currentText(), "Manually");
    EXPECT_FALSE(Settings.Changed) << "showing changes nothing";
    Dialog.OkButton->click();
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(TimeSyncDialogTest, ChoicesAreStoredAndOnlyAScheduleKeepsThemInTheFile) {
    Dialog.show();
    // What a screen reader speaks for the next-sync line: its own name, not the group's "Status".
    const auto spoken = [this] {
        return QAccessible::queryAccessibleInterface(Dialog.NextSyncText)->text(QAccessible::Name);
    };
    EXPECT_EQ(spoken(), "Next sync") << "while the line is empty";
    Dialog.ServerBox->setEditText("127.0.0.1:1313");
    EXPECT_EQ(Settings.TimeServer, "127.0.0.1:1313");
    EXPECT_TRUE(Settings.Changed);
    EXPECT_EQ(SettingsText().find("TimeServer"), std::string::npos) << "\"Manually\" writes none of the three keys";

    Dialog.ScheduleBox->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to send it itself.
    emit Dialog.ScheduleBox->activated(1);
    EXPECT_EQ(Settings.TimeServerUpdate, 1);
    EXPECT_EQ(Dialog.NextSyncText->text(), "Next in 1.0 hours");
    EXPECT_EQ(spoken(), "Next sync: Next in 1.0 hours");
    EXPECT_DOUBLE_EQ(Settings.TimeServerNext.Days(), At(2011, 12, 23, 11, 0, 0).Days());
    const std::string text = SettingsText();
    EXPECT_NE(text.find("TimeServer \"127.0.0.1:1313\""), std::string::npos) << text;
    EXPECT_NE(text.find("TimeServerUpdate 1"), std::string::npos);
    EXPECT_NE(text.find("TimeServerNext "), std::string::npos);
}

TEST_F(TimeSyncDialogTest, SyncNowReadsAReplyInPiecesAndSetsTheClockToItsUtcMoment) {
    // Cut inside the minutes: read from the first piece alone this would be an error.
    const std::string line = kNistLine;
    // The first 17 characters end in "11-12-23 1" and hold five numbers. The server then keeps the
    // connection open, so the dialog has to finish on the end of the line rather than on the
    // close.
    DaytimeServer server({line.substr(0, 17), line.substr(17)}, false);
    EXPECT_EQ(SyncAgainst(server.Host()), "23/12/11 14:5:9 GMT");
    ASSERT_EQ(Setter.Moments.size(), 1u);
    EXPECT_NEAR(Setter.Moments[0].Days(), At(2011, 12, 23, 14, 5, 9).Days(), kOneSecond / 1000);
    // "Manually": Sync Now still works and schedules nothing.
    EXPECT_EQ(Dialog.NextSyncText->text(), "");
}

TEST_F(TimeSyncDialogTest, FailuresShowInTheLastUpdateTextAndLeaveTheClock) {
    {
        SCOPED_TRACE("the system refuses to set the clock");
        DaytimeServer server({kNistLine});
        Setter.Refuse = true;
        EXPECT_EQ(SyncAgainst(server.Host()), "Error");
        EXPECT_EQ(Setter.Moments.size(), 1u) << "it was asked";
        Setter.Refuse = false;
        // The setter records a moment even when it refuses, so the list is emptied before the
        // checks below that expect none.
        Setter.Moments.clear();
    }
    const std::pair<std::vector<std::string>, const char*> replies[] = {
        {{"\n55918 11-02-30 14:05:09 00 0 0  50.0 UTC(NIST) * \n"}, "Error"}, // 30 February
        {{"\n55918 11-12-23 14:05"}, "Error"},                                // closed before the seconds
        {{}, "Error"},                                                        // closed at once
    };
    for (const auto& [pieces, status] : replies) {
        SCOPED_TRACE(pieces.empty() ? std::string("nothing") : pieces.front());
        DaytimeServer server(pieces);
        EXPECT_EQ(SyncAgainst(server.Host()), status);
        EXPECT_TRUE(Setter.Moments.empty());
    }
    {
        SCOPED_TRACE("nothing listens");
        QTcpServer closed;
        // Listening and closing again yields a port number that was just free, so the connection
        // is refused.
        closed.listen(QHostAddress::LocalHost, 0);
        const std::string host = "127.0.0.1:" + std::to_string(closed.serverPort());
        closed.close();
        // These codes are Linux errno values and can differ on other systems.
        EXPECT_EQ(SyncAgainst(host), "Error code 111"); // ECONNREFUSED
        EXPECT_EQ(SyncAgainst(""), "Error code 89");    // EDESTADDRREQ: no server named
        EXPECT_TRUE(Setter.Moments.empty());
    }
}

TEST_F(TimeSyncDialogTest, TheScheduleSyncsFromTheTickWithTheDialogClosed) {
    DaytimeServer server({kNistLine});
    Prefs& prefs = Settings;
    prefs.TimeServer = server.Host();
    prefs.TimeServerUpdate = 1;
    prefs.TimeServerNext = At(2011, 12, 23, 9, 0, 0); // saved, and due long ago
    ASSERT_FALSE(Dialog.isVisible());
    Dialog.ShowNext();
    EXPECT_EQ(Dialog.LastUpdateText->text(), "Syncing...");
    EXPECT_EQ(Dialog.NextSyncText->text(), "Next in 1.0 hours");
    // Reckoned from now and not from the missed moment: 10:00 plus one hour, where 9:00 plus one
    // hour would be due again at once.
    EXPECT_DOUBLE_EQ(prefs.TimeServerNext.Days(), At(2011, 12, 23, 11, 0, 0).Days());
    ASSERT_TRUE(RunEventsUntil([&] { return !Setter.Moments.empty(); }));
    EXPECT_EQ(Dialog.LastUpdateText->text(), "23/12/11 14:5:9 GMT");

    // The next ticks only count down.
    Time.UtcNow = At(2011, 12, 23, 10, 30, 0);
    Dialog.ShowNext();
    EXPECT_EQ(Dialog.NextSyncText->text(), "Next in 0.5 hours");
    EXPECT_EQ(server.Connections, 1);
}

} // namespace

} // namespace vorda
