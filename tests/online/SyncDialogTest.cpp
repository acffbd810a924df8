// The "Vorda Sync" dialog against a loopback HTTP server that answers as the
// settings service would, with the item list and settings of the settings tests.
#include "online/SyncDialog.h"
#include "online/SyncCopy.h"
#include "platform/MessageBox.h"
#include "settings/SettingsFixture.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtTestApp.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <chrono>

namespace vorda {

namespace {

// Has no City line, so the question describes this side as 1 clock and 0 user cities. Remote has
// one of each, which lets the two sides be told apart.
const std::string Local = "New \"Large\"\n X  1\n Y  2\n City  \"Greenwich\"\nEnd\n";
const std::string Remote =
    "City \"Far Away\" 9.000 0 0 0 0 0 0\nNew \"Small\"\n X  70\n Y  80\n City  \"Far Away\"\nEnd\n";
// 800 seconds before the fixture's clock. RemoteTime is 500 seconds later than this and still 300
// before the clock, so the remote copy is the newer one and neither time equals Now().
constexpr int64_t LocalTime = 4102444000; // the fixture's clock reads 4102444800
constexpr int64_t RemoteTime = 4102444500;

// The dialog's wait between a confirmed check and its put or get, short here.
constexpr std::chrono::milliseconds kSecondExchangeDelay{100};

// Builds a reply whose body is a line with the time, followed by the file. No length is given, so
// the body ends with the connection. Without a file it suits a check or a put; a get chosen by the
// user treats it as an invalid response.
std::string Ok(int64_t time, const std::string& file = {}) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nOK " + std::to_string(time) + "\n" + file;
}

// Gives each test a dialog, a server and scripted message boxes over one loaded layout. A test
// calls Serve, sets the answer if a question is expected, calls Press, and then runs events until
// ClosedOrError, because the replies arrive through the event loop. Members are destroyed in
// reverse order, so the dialog goes before the boxes, the server and its reference to the
// application.
class SyncDialogTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        Read(Local);
        // Has to follow Read, since it records the layout as it stands at this moment.
        KeepLayoutDigest(SyncCopyText()); // as loaded at start
        Settings.LocalChangeTime = LocalTime;
        Settings.ServiceId = "myid";
        Settings.InstallationId = "1234567812345678";
    }
    // The variable belongs to the whole process; left set, it would send later tests to a server
    // that is gone.
    void TearDown() override {
        ::unsetenv("VORDA_SYNC_HOST");
        SettingsFixture::TearDown();
    }

    // The service answers each action with its own reply.
    void Serve(std::string check, std::string put, std::string get) {
        // The replies are captured by value because the handler outlives this call. On a repeated
        // call the new server is built before the old one is destroyed, and its list of requests
        // starts empty.
        Server = std::make_unique<LoopbackHttpServer>([=](const std::string& request) {
            if (request.find("name=\"put\"") != std::string::npos)
                return LoopbackHttpServer::Fixed(put);
            if (request.find("name=\"get\"") != std::string::npos)
                return LoopbackHttpServer::Fixed(get);
            // A request that names neither put nor get is answered as a check.
            return LoopbackHttpServer::Fixed(check);
        });
        ::setenv("VORDA_SYNC_HOST", ("http://" + Server->HostPort()).c_str(), 1);
    }

    // Shows the dialog with the stored ID, picks the action entry and presses "Synchronize Now".
    void Press(int entry = 0) {
        Dialog.Prepare();
        Dialog.show();
        // Entry 0 starts with a check and lets the times decide; entry 2 asks for a get directly.
        Dialog.ActionBox->setCurrentIndex(entry);
        // Qt ignores click() on a disabled button, so a press has no effect while the dialog rests
        // after a recent synchronisation.
        Dialog.SyncNowButton->click();
    }

    // Lists the actions in the order the requests arrived, recognised by the quoted name of the
    // form field. Serve must have been called, as Server is null until then.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const std::string& request : Server->Requests())
            for (const char* name : {"check", "put", "get"})
                if (request.find("name=\"" + std::string(name) + "\"") != std::string::npos)
                    actions.push_back(name);
        return actions;
    }

    // The condition to wait for. It is true for success, cancelling and failure alike, so each
    // test must check afterwards which of them happened.
    bool ClosedOrError() { return !Dialog.isVisible() || Dialog.StatusIsError(); }

    QApplication& App = TestApp(); // before the dialog
    std::unique_ptr<LoopbackHttpServer> Server;
    MessageBoxScript Boxes;
    // Built together with the fixture, before SetUp runs, so Files must already be valid once the
    // base class is constructed.
    SyncDialog Dialog{*Files, kSecondExchangeDelay};
};

} // namespace

TEST_F(SyncDialogTest, EmptyIdIsRefusedWithABoxAndSendsNothing) {
    Serve(Ok(1), Ok(1), Ok(1));
    // Cleared before Press, which shows the dialog with the stored ID.
    Settings.ServiceId.clear();
    Press();
    EXPECT_EQ(Boxes.Notices(), QStringList{"Please enter a valid ID"});
    // Runs what the click may have queued, so that a request would have a chance to leave before
    // the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Server->Requests().empty());
    EXPECT_EQ(Dialog.StatusEdit->text(), "Ready");
}

TEST_F(SyncDialogTest, NewerRemoteCopyAfterOkIsFetchedOneStepLaterAndReplacesTheLayout) {
    // A second dialog without the short delay, made just to read the default interval.
    EXPECT_EQ(SyncDialog(*Files).SecondExchangeTimer->interval(), 1000) << "the program's step is a second";
    Serve(Ok(RemoteTime), Ok(1), Ok(RemoteTime, Remote));
    Boxes.Answer(true);
    const std::string before = SyncCopyText();
    QElapsedTimer clock;
    clock.start();
    Press();
    ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }, 10000)) << Dialog.StatusEdit->text().toStdString();
    // The limit is 90 of the 100 ms because Qt's ordinary timers may fire slightly early. The
    // clock also covers the check and the first get, so only a lower bound makes sense.
    EXPECT_GE(clock.elapsed(), kSecondExchangeDelay.count() * 9 / 10); // the get waits its step after the answer
    // The first get only looks at the service's copy, so that the question can say what each side holds.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"check", "get", "get"}));
    EXPECT_EQ(Boxes.Questions(),
              QStringList{"Local settings are out of date. Are you sure you want to replace them?\n\n"
                          "This computer: 1 clock, 0 feeds, 0 exchange rates, 0 notes, 0 user cities\n"
                          "Settings service: 1 clock, 0 feeds, 0 exchange rates, 0 notes, 1 user city"});
    EXPECT_EQ(Dialog.StatusEdit->text(), "Updated local settings");
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);

    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List[0]->City->Name, "Far Away");
    EXPECT_EQ(FileText(DataFile(kBeforeSyncFileName)), before);
    const Prefs& prefs = Settings;
    EXPECT_EQ(prefs.RemoteChangeTime, RemoteTime);
    // Both change times take the service's time, not the local clock. The next check then finds
    // them equal and reports that the two sides are already synchronised.
    EXPECT_EQ(prefs.LocalChangeTime, RemoteTime);
    EXPECT_EQ(prefs.LastVordaSync, prefs.Now());
    EXPECT_TRUE(prefs.Changed);
}

TEST_F(SyncDialogTest, CancelledQuestionClosesAndChangesNothing) {
    Serve(Ok(RemoteTime), Ok(1), Ok(RemoteTime, Remote));
    Boxes.Answer(false);
    Press();
    ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }));
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    // The wait for the second exchange was never started, so no later get can replace the layout.
    // The one get listed below served the question.
    EXPECT_FALSE(Dialog.SecondExchangeTimer->isActive());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"check", "get"}));
    EXPECT_EQ(List[0]->City->Name, "Greenwich");
    EXPECT_EQ(Settings.LocalChangeTime, LocalTime);
    EXPECT_EQ(Settings.LastVordaSync, 0);
}

TEST_F(SyncDialogTest, OlderRemoteCopyAfterOkIsReplacedByAPut) {
    // The check's time is 100 seconds older than the local one. The get returns no file, which
    // here counts as an empty copy: the question shows zeros and the put can still go ahead.
    Serve(Ok(LocalTime - 100), Ok(RemoteTime), Ok(1));
    Boxes.Answer(true);
    Press();
    ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }, 10000)) << Dialog.StatusEdit->text().toStdString();
    EXPECT_EQ(Boxes.Questions(),
              QStringList{"Remote settings are out of date. Are you sure you want to replace them?\n\n"
                          "This computer: 1 clock, 0 feeds, 0 exchange rates, 0 notes, 0 user cities\n"
                          "Settings service: 0 clocks, 0 feeds, 0 exchange rates, 0 notes, 0 user cities"});
    EXPECT_EQ(Actions(), (std::vector<std::string>{"check", "get", "put"}));
    // The put is the last request. The line ends on both sides of the text show that the file part
    // holds exactly the layout, with nothing added or missing.
    EXPECT_NE(Server->Requests().back().find(
                  "filename=\"vorda.ini\"\r\nContent-Type: application/octet-stream\r\n\r\n" + SyncCopyText() + "\r\n"),
              std::string::npos);
    EXPECT_EQ(Dialog.StatusEdit->text(), "Updated remote settings");
    EXPECT_EQ(Settings.LocalChangeTime, RemoteTime); // the service's time of the put
}

TEST_F(SyncDialogTest, EqualTimesAreAlreadySynchronized) {
    Serve(Ok(LocalTime), Ok(1), Ok(1));
    Press();
    ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }));
    EXPECT_EQ(Dialog.StatusEdit->text(), "Already synchronized");
    EXPECT_EQ(Boxes.Notices(), QStringList{"Local and remote settings are already up to date."});
    // Finding nothing to do still counts as a synchronisation, so it also starts the thirty-second
    // rest.
    EXPECT_EQ(Settings.LastVordaSync, Settings.Now());
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

TEST_F(SyncDialogTest, FailuresShowRedAndLeaveEverythingAsItWas) {
    // The server is destroyed when the lambda returns, which leaves a port number that nobody
    // listens on, so connecting is refused.
    const int closedPort = [] {
        LoopbackHttpServer gone([](const std::string&) { return LoopbackHttpServer::Fixed(""); });
        return gone.Port();
    }();
    const struct {
        const char* Name;
        std::string Reply; // empty: no server at all
        int Entry;
        // The expected text, compared in full. Where a reply ends early, the received size is
        // Remote plus 14 bytes: "OK ", ten digits and a line end.
        QString Status;
    } cases[] = {
        {"refused", "HTTP/1.0 404 Not Found\r\n\r\nUnknown ID", 1, "Error : Unknown ID"},
        {"get of an empty copy", Ok(RemoteTime), 2, "Invalid response"},
        {"get whose reply ends before its length",
         "HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\nOK " + std::to_string(RemoteTime) + "\n" + Remote, 2,
         QString("Error: The reply ended after %1 of 500 bytes").arg(Remote.size() + 14)},
        {"get of a cut-off copy", Ok(RemoteTime, Remote + "New \"Large\"\n X  1\n"), 2,
         "Download not applied: item 2 ends before its \"End\""},
        {"get of a date out of range",
         Ok(RemoteTime, Remote + "New \"Large\"\n Alarm 0\n  AlarmDate 2099 13 45 \n"
                                 " End\nEnd\n"),
         2, "Download not applied: item 2 (Large), Alarm 1: AlarmDate 2099 13 45 is out of range"},
        {"check finds a newer copy that is cut off", Ok(RemoteTime, Remote + "New \"Large\"\n"), 0,
         "Download not applied: item 2 ends before its \"End\""},
        {"malformed time", "HTTP/1.0 200 OK\r\n\r\nOK later\n", 0, "Invalid response"},
        {"no service", "", 0, QString("Error: %1").arg(ECONNREFUSED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Reply.empty()) {
            ::setenv("VORDA_SYNC_HOST", ("http://127.0.0.1:" + std::to_string(closedPort)).c_str(), 1);
        } else {
            // All actions get the same reply. For the newer copy that is cut off, the check uses
            // just its time and the get that follows finds the broken item.
            Serve(c.Reply, c.Reply, c.Reply);
        }
        // The red status of the round before must be cleared by this call, or the wait below would
        // end at once on the old error.
        Press(c.Entry);
        ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }));
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(Dialog.StatusEdit->text(), c.Status);
        EXPECT_EQ(Dialog.StatusEdit->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(List[0]->City->Name, "Greenwich");
        EXPECT_EQ(Settings.LocalChangeTime, LocalTime);
        // Settings carry over between rounds, so the cases with entry 0, which can leave this time
        // set, have to stay at the end of the table.
        if (c.Entry != 0) { // a check reads the service's change time before it looks at the copy
            EXPECT_EQ(Settings.RemoteChangeTime, 0);
        }
        EXPECT_EQ(Settings.LastVordaSync, 0) << "not marked synchronised";
        EXPECT_FALSE(std::filesystem::exists(DataFile(kBeforeSyncFileName)));
        // A broken copy is reported before the user is asked, so no answer is scripted here.
        EXPECT_TRUE(Boxes.Questions().isEmpty());
        Dialog.hide();
    }
}

TEST_F(SyncDialogTest, LastUpdateIsNeverUntilTheFirstSynchronisation) {
    Prefs& prefs = Settings;
    for (const int64_t remote : {int64_t{0}, RemoteTime}) { // a cancelled check knows the remote time
        prefs.RemoteChangeTime = remote;
        Dialog.Prepare();
        Dialog.show();
        // The text depends on LastVordaSync, which is still 0, and not on the remote time.
        EXPECT_EQ(Dialog.LastUpdateEdit->text(), "Never");
        Dialog.hide();
    }
}

// A computer that changed nothing since it last synchronised and restarted (a file with a note,
// an update check, a time-sync schedule: each marks the settings for saving) is older than a
// copy another computer put since.
TEST_F(SyncDialogTest, UnchangedComputerIsOfferedAGet) {
    // The state right after a synchronisation: all three times are equal.
    Settings.LocalChangeTime = Settings.RemoteChangeTime = Settings.LastVordaSync = LocalTime;
    Settings.MarkChanged();
    // Saving must not move LocalChangeTime, as the layout is still the one recorded in SetUp. If
    // it moved to the fixture's clock, 4102444800, it would pass RemoteTime, 4102444500, and the
    // dialog would offer a put instead.
    Save();
    Serve(Ok(RemoteTime), Ok(1), Ok(RemoteTime, Remote));
    Boxes.Answer(false);
    Press();
    ASSERT_TRUE(RunEventsUntil([this] { return ClosedOrError(); }));
    // Stops on a wrong count, since the next line reads the first question.
    ASSERT_EQ(Boxes.Questions().size(), 1);
    EXPECT_TRUE(Boxes.Questions()[0].startsWith("Local settings are out of date."))
        << Boxes.Questions()[0].toStdString();
    EXPECT_EQ(Settings.LocalChangeTime, LocalTime);
}

TEST_F(SyncDialogTest, SynchronizeNowRestsThirtySecondsAfterASynchronisation) {
    Prefs& prefs = Settings;
    prefs.RemoteChangeTime = 1;
    Dialog.Prepare();
    // Set after Prepare but before show, so the expected "29 Seconds" has to be worked out when
    // the dialog appears.
    prefs.LastVordaSync = prefs.Now() - 29;
    Dialog.show();
    EXPECT_EQ(Dialog.StatusEdit->text(), "Please wait...");
    EXPECT_FALSE(Dialog.SyncNowButton->isEnabled());
    EXPECT_EQ(Dialog.LastUpdateEdit->text(), "29 Seconds");
    EXPECT_EQ(Dialog.StatusEdit->palette().color(QPalette::Text), QColor(Qt::black));

    // The rest ends at exactly 30 seconds: 29 still waits, 30 is ready. RefreshStatus is called
    // directly, so the test need not wait for time to pass.
    prefs.LastVordaSync = prefs.Now() - 30;
    Dialog.RefreshStatus();
    EXPECT_EQ(Dialog.StatusEdit->text(), "Ready");
    EXPECT_TRUE(Dialog.SyncNowButton->isEnabled());

    // The ID box stores what is typed at once, for the next save.
    prefs.Changed = false;
    Dialog.IdEdit->clear();
    Dialog.IdEdit->setText("abc");
    // setText emits textChanged but not textEdited, so the signal for typing has to be sent by
    // hand.
    emit Dialog.IdEdit->textEdited("abc"); // as typing does
    EXPECT_EQ(prefs.ServiceId, "abc");
    EXPECT_TRUE(prefs.Changed);
}

} // namespace vorda
