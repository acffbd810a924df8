/*
 * Runs the update check and its dialog against a small HTTP server on the loopback address and
 * looks at what the user sees, what was asked and what was written. A test puts the server's
 * address in VORDA_UPDATE_HOST, starts a check by a tick, by the button or directly, and lets the
 * event loop run until Busy() is false; only then are the verdict, the request and the files
 * settled. The check, the dialog and the fixture share the same Settings and city tables, so a
 * stored time or a loaded database shows in all of them. Replies are signed with a key made for
 * the test, whose public half the fixture sets for the whole process.
 */
#include "online/UpdateCheck.h"
#include "online/UpdateDialog.h"

#include "base/Tokens.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "online/ReleaseSignature.h"
#include "platform/Paths.h"
#include "settings/ProfileList.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtTestApp.h"
#include "timezone/CityTables.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "support/TestReleaseKey.h"
#include <gtest/gtest.h>

#include <QAccessible>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

class UpdateCheckTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path Folder = fs::path(testing::TempDir()) / ("vorda-update-dialog-" + std::to_string(::getpid()));
    TestReleaseKey Key;
    CityTables Cities;
    Prefs Settings;
    SharedTimeValues Time;
    // Built from Settings and Time, so it has to stay below them: members are initialized in the
    // order of their declaration.
    ItemList List{Settings, Time};
    ProfileList Profiles;

    void SetUp() override {
        // Comes before any dialog is made, because Qt widgets need an application object.
        TestApp();
        List.UseCities(&Cities);
        // A run that broke off may have left files here, and several tests expect the "Vorda"
        // folder to be empty.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "Vorda");
        qputenv("APPDATA", QByteArray::fromStdString(Folder.string()));
        // Lies outside the "Vorda" folder, so that folder stays empty until a download is
        // installed. The dt line makes 2025002 the version in use, which the request reports and a
        // new database has to exceed.
        std::ofstream(Folder / "shipped.dat") << "dt 2025002\nct 0 \"Old Town\" 1 0 0 0 0 0 0 0 0\n";
        Cities.Load((Folder / "shipped.dat").string());
        ReleaseSignature::SetPublicKeyForTests(Key.PublicKey());
        // A fixed clock makes the stored time of the next check predictable: one week on from
        // 46000.5 is 46007.5.
        Time.UtcNow = DateTime(46000.5);
        Time.LocalBias = 0;
        Settings.AutoUpdateManual = 0;
        Settings.AutoUpdateNext = DateTime();
        Settings.RefreshAllPending = false;
        Settings.InstallationId = "1234567812345678";
        // The space and the "&" have to be escaped in the query; a bare "&" would end the rid
        // value early.
        Settings.ServiceId = "my id&x";
    }
    void TearDown() override {
        List.UseCities(nullptr);
        // The key and the two environment variables belong to the whole process. They are reset
        // here because TearDown also runs after a failed ASSERT, so no later test inherits them.
        ReleaseSignature::SetPublicKeyForTests("");
        qunsetenv("APPDATA");
        qunsetenv("VORDA_UPDATE_HOST");
        fs::remove_all(Folder);
    }
};

TEST_F(UpdateCheckTest, ScheduledCheckInstallsASignedCityDatabase) {
    const std::string cities = "dt 2026001\nct 0 \"New Town\" 2 0 0 0 0 0 0 0 0\n";
    LoopbackHttpServer server(
        [&](const std::string&) { return LoopbackHttpServer::Fixed(Key.Published("DATA", cities, "2026001")); });
    // Must be set before the check starts, as the address is taken from it.
    qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + server.HostPort()));
    UpdateCheck check(Cities, List, Profiles);
    check.CheckSchedule(); // no next check stored: the first tick checks
    EXPECT_TRUE(check.Busy());
    UpdateDialog dialog(check, Settings); // opened while the check runs: it shows the check's status
    EXPECT_EQ(dialog.StatusText->text(), QStringLiteral("Opening connection..."));
    // The next check is stored as soon as this one starts, not when it ends.
    EXPECT_DOUBLE_EQ(Settings.AutoUpdateNext.Days(), 46007.5);
    ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
    EXPECT_EQ(dialog.StatusText->text(), QStringLiteral("New Cities Data"));
    EXPECT_TRUE(Settings.RefreshAllPending);
    EXPECT_EQ(Cities.Version(), 2026001);
    EXPECT_TRUE(fs::exists(Folder / "Vorda" / "cities.dat"));
    ASSERT_EQ(server.Requests().size(), 1u);
    // Only the request line is compared. The dat value is the version loaded before the download,
    // not the one just installed.
    EXPECT_EQ(server.Requests()[0].substr(0, server.Requests()[0].find("\r\n")),
              "GET /version/?ver=1.89&sid=1234567812345678&rid=my%20id%26x&dat=2025002 HTTP/1.0");
}

TEST_F(UpdateCheckTest, FailuresClearBusyAndShowTheirText) {
    LoopbackHttpServer closing([](const std::string&) { return LoopbackHttpServer::Reply{{}, {}, true}; });
    const int freePort = closing.Port();
    qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + closing.HostPort()));
    UpdateCheck check(Cities, List, Profiles);
    UpdateDialog dialog(check, Settings);
    dialog.CheckNowButton->click();
    ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
    EXPECT_EQ(dialog.StatusText->text(), QStringLiteral("An error occurred")) << "closed with no verdict";

    // "DATA 5" agrees with the five bytes of "abcde", so the length is right and the refusal
    // concerns the signature.
    LoopbackHttpServer unsignedServer([](const std::string&) {
        return LoopbackHttpServer::Fixed("HTTP/1.0 200 OK\r\n\r\nDATA 5 " + std::string(128, '0') + "\nabcde");
    });
    // The same check object now reaches another server, so the address is looked up for each check
    // and not kept from the constructor.
    qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + unsignedServer.HostPort()));
    check.CheckNow();
    ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
    EXPECT_EQ(dialog.StatusText->text(), QStringLiteral("The update is not signed by Vorda"));
    EXPECT_FALSE(fs::exists(Folder / "Vorda" / "cities.dat"));
    EXPECT_EQ(Cities.Version(), 2025002);
    (void)freePort;
}

TEST_F(UpdateCheckTest, AVerdictStaysUntilTheDialogClosesOrTheNextCheckStarts) {
    // The server's handler reads this by reference, so each case must set it before the click. An
    // empty text makes the server close without a verdict.
    std::string reply;
    LoopbackHttpServer server([&](const std::string&) {
        return reply.empty() ? LoopbackHttpServer::Reply{{}, {}, true} : LoopbackHttpServer::Fixed(reply);
    });
    int closedPort = 0;
    {
        // Destroyed at the end of the block, which leaves a port number nobody listens on;
        // connecting to it is refused.
        LoopbackHttpServer gone([](const std::string&) { return LoopbackHttpServer::Fixed(""); });
        closedPort = gone.Port();
    }
    const struct {
        const char* Name;
        std::string Host;
        std::string Reply;
        // The words after "Error: " describe the connection failure and are not compared.
        QString Verdict; // a prefix of it
    } cases[] = {
        {"up to date", server.HostPort(), "HTTP/1.0 200 OK\r\n\r\nOK\n", QStringLiteral("No updates available")},
        {"unsigned", server.HostPort(), "HTTP/1.0 200 OK\r\n\r\nDATA 5 " + std::string(128, '0') + "\nabcde",
         QStringLiteral("The update is not signed by Vorda")},
        {"no verdict", server.HostPort(), "", QStringLiteral("An error occurred")},
        {"refused connection", "127.0.0.1:" + std::to_string(closedPort), "", QStringLiteral("Error: ")},
    };
    UpdateCheck check(Cities, List, Profiles);
    UpdateDialog dialog(check, Settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        reply = c.Reply;
        qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + c.Host));
        // The dialog has to be visible while the ticks run, since a verdict is kept only until it
        // closes.
        dialog.show();
        dialog.CheckNowButton->click();
        // The click replaces the "Next: " line left by the case before, at once and before any
        // event is handled.
        EXPECT_EQ(dialog.StatusText->text(), QStringLiteral("Opening connection..."));
        ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
        const QString verdict = dialog.StatusText->text();
        EXPECT_TRUE(verdict.startsWith(c.Verdict)) << verdict.toStdString();
        // In automatic mode a tick writes the "Next: " line, which must wait while a verdict is on
        // show.
        for (int tick = 0; tick < 3; ++tick)
            check.CheckSchedule();
        EXPECT_EQ(dialog.StatusText->text(), verdict) << "the verdict gave way to a tick";
        dialog.hide();
        check.CheckSchedule(); // the next check is a week ahead
        EXPECT_TRUE(dialog.StatusText->text().startsWith(QStringLiteral("Next: ")));
    }
}

TEST_F(UpdateCheckTest, ReplayedReleasesNoNewerThanTheProgramsOwnAreRefused) {
    // Both replies carry a good signature, so only the version speaks against them: 2020001 is
    // below the loaded 2025002, and 1.89 equals the program's own version.
    const std::string older = "dt 2020001\nct 0 \"New Town\" 2 0 0 0 0 0 0 0 0\n";
    const std::string replies[] = {Key.Published("DATA", older, "2020001"), Key.Published("FILE", "!<arch>\n", "1.89")};
    for (const std::string& reply : replies) {
        LoopbackHttpServer server([&](const std::string&) { return LoopbackHttpServer::Fixed(reply); });
        qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + server.HostPort()));
        UpdateCheck check(Cities, List, Profiles);
        check.CheckNow();
        ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
        EXPECT_EQ(check.Status(), QStringLiteral("The update is not newer than the installed one"));
        EXPECT_TRUE(fs::is_empty(Folder / "Vorda")) << "nothing written";
        EXPECT_EQ(Cities.Version(), 2025002);
    }
}

// A distribution's build asks for no package and only says that a new program exists; from a
// service that sends the package anyway it writes and opens nothing.
TEST_F(UpdateCheckTest, ADistributionBuildAsksForNoPackageAndSaysTheDistributionBringsIt) {
    // The length is given because the text contains a NUL; without it the string would end after 8
    // of its 11 bytes.
    const std::string package("!<arch>\n\0\1\2", 11);
    // The first reply only names the new version, the second brings the package as well. Both must
    // end in the same message.
    const std::string replies[] = {Key.Announced("1.90", package), Key.Published("FILE", package, "1.90")};
    const bool selfUpdate = false;
    for (const std::string& reply : replies) {
        LoopbackHttpServer server([&](const std::string&) { return LoopbackHttpServer::Fixed(reply); });
        qputenv("VORDA_UPDATE_HOST", QByteArray::fromStdString("http://" + server.HostPort()));
        UpdateCheck check(Cities, List, Profiles, selfUpdate);
        UpdateDialog dialog(check, Settings);
        check.CheckNow();
        ASSERT_TRUE(RunEventsUntil([&] { return !check.Busy(); }));
        EXPECT_EQ(dialog.StatusText->text(),
                  QStringLiteral("Vorda 1.90 is available: it comes with your distribution's updates"));
        EXPECT_EQ(UpdateCheck::NewerProgramText("1.90"), dialog.StatusText->text());
        ASSERT_EQ(server.Requests().size(), 1u);
        const std::string requestLine = server.Requests()[0].substr(0, server.Requests()[0].find("\r\n"));
        // A build that updates itself ends its query after dat; this one adds "pkg=0".
        EXPECT_NE(requestLine.find("&dat=2025002&pkg=0 HTTP/1.0"), std::string::npos) << requestLine;
        EXPECT_TRUE(fs::is_empty(Folder / "Vorda")) << "nothing written";
        EXPECT_FALSE(fs::exists(CacheFolder())) << "no package kept";
    }
}

TEST_F(UpdateCheckTest, ManualModeEmptiesTheStatusAndTheListStoresTheMode) {
    UpdateCheck check(Cities, List, Profiles);
    UpdateDialog dialog(check, Settings);
    dialog.show();
    // Cleared so that the flag seen below can only come from the choice in the list.
    Settings.Changed = false;
    dialog.ModeList->setCurrentIndex(1);
    EXPECT_EQ(Settings.AutoUpdateManual, 1);
    EXPECT_TRUE(Settings.Changed);
    // No next check is stored, so in automatic mode this tick would start one. In manual mode it
    // must neither start a check nor show a time.
    check.CheckSchedule();
    EXPECT_EQ(dialog.StatusText->text(), QString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.StatusText)->text(QAccessible::Name), "Update status")
        << "an empty line is read by its own name, not by the group's \"Status\"";
    EXPECT_FALSE(check.Busy());
    dialog.hide();
}

} // namespace

} // namespace vorda
