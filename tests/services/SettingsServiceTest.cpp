// The real settings service answering the dialog's own request bytes, once
// with SQLite and once with a real PostgreSQL started for this test.
#include "support/SettingsService.h"
#include "ServiceBackends.h"
#include "net/HttpReply.h"
#include "net/HttpRequest.h"
#include "online/SyncRequest.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace vorda {

namespace {

// Sixteen characters long; the history test cuts that many after "from " to compare the serial of
// each kept copy.
const std::string Serial = "1234567812345678";

// GoogleTest calls this TearDown once, after the last test of the program, so one PostgreSQL
// server can serve every test that needs it. The pointer may be null, and then there is nothing to
// stop.
class StopPostgres final : public testing::Environment {
public:
    void TearDown() override {
        if (PostgresServer* server = SharedPostgres())
            server->Stop();
    }
};
// The initialiser runs before main, which registers the environment ahead of the test run.
// GoogleTest takes ownership of the object, so it must not be deleted here; the variable exists
// only to make the call happen.
const auto* const stopPostgres = testing::AddGlobalTestEnvironment(new StopPostgres);

// Each test gets its own folder and its own service process, once per backend. The SQLite file
// lies in that folder, while the PostgreSQL server is shared between tests, so tests work on IDs
// they have just been issued and do not assume an empty database.
class SettingsServiceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Folder = ChildProcess::TemporaryFolder("vorda-service-test");
        // An empty name means no folder was made. Going on would put the database at
        // "/settings.sqlite", so the test ends here.
        ASSERT_FALSE(Folder.empty());
        if (GetParam() == Backend::Sqlite) {
            DatabaseArgs = {"--db", Folder + "/settings.sqlite"};
        } else {
            PostgresServer* postgres = SharedPostgres();
            ASSERT_TRUE(postgres);
            DatabaseArgs = {"--database-url", postgres->Url()};
        }
        // An ASSERT inside a helper leaves only the helper. This call is the last step of SetUp,
        // so nothing runs after a failed start, and GoogleTest then skips the test body.
        StartService();
    }
    void TearDown() override {
        // The process has to end before its folder is removed, or it could still be writing its
        // database and log there.
        Service.Stop();
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // Trusting X-Real-IP lets a test speak for several client addresses.
    void StartService() { ASSERT_TRUE(Service.Start(DatabaseArgs, Folder, {"--trust-proxy"})) << Service.Error(); }

    // The reply body to the dialog's request for action, sent as the dialog sends it.
    std::string Exchange(SyncAction action, const std::string& id, const std::string& file = {},
                         const std::string& extraHeader = {}, const std::string& serial = Serial) {
        HttpRequestDef request =
            SyncRequest("http://" + Service.HostPort(), kSyncBoundary, SyncRequestBody(action, serial, id, file));
        request.ExtraHeaders += extraHeader;
        const std::string reply =
            LoopbackExchange(Service.Port(), BuildRequest(request, RequestForm::Origin, {}, "Vorda/1.89 (test)"));
        // The body is copied into a string of its own, because the reply it is cut from ends with
        // this function.
        return std::string(BlankLineReplyBody(reply));
    }

    // Reads the seconds out of "OK 1700000000\n...": stoll starts after the three characters "OK "
    // and stops at the line end, so file text behind it does no harm. For a refusal the test is
    // marked failed and -1 returned, since stoll would throw on words.
    static int64_t ChangeTime(const std::string& reply) {
        EXPECT_TRUE(reply.starts_with("OK ")) << reply;
        return reply.starts_with("OK ") ? std::stoll(reply.substr(3)) : -1;
    }

    std::string Folder;
    // Kept after SetUp so that a test can start the service again, or run the program by itself,
    // against the same database.
    std::vector<std::string> DatabaseArgs;
    SettingsService Service;
};

// Quotes, doubled blanks, leading blanks and line ends are all in here, so comparing a reply with
// it shows that the copy comes back byte for byte.
const std::string Layout = "City  \"Home\" 1.000 0 0 0 0 0 0\nNew \"Large\"\n X  10\n Y  20\n City  \"Home\"\nEnd\n";

} // namespace

TEST_P(SettingsServiceTest, PutThenCheckAndGetGiveTheCopyAndItsTime) {
    const std::string id = Service.NewId();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK 0\n"); // nothing stored yet

    // Taken before the put and compared again after it: the service runs on the same machine, so
    // its whole-second time must lie between the two readings.
    const int64_t before = std::time(nullptr);
    const int64_t changed = ChangeTime(Exchange(SyncAction::Put, id, Layout));
    EXPECT_GE(changed, before);
    EXPECT_LE(changed, std::time(nullptr));

    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK " + std::to_string(changed) + "\n");
    EXPECT_EQ(Exchange(SyncAction::Get, id), "OK " + std::to_string(changed) + "\n" + Layout);

    // A second ID has its own copy; the typed ID may carry capitals and blanks.
    const std::string other = Service.NewId();
    EXPECT_NE(other, id);
    EXPECT_EQ(Exchange(SyncAction::Get, other), "OK 0\n");
    std::string typed = id;
    typed[0] = static_cast<char>(std::toupper(typed[0]));
    EXPECT_EQ(Exchange(SyncAction::Get, " " + typed + " "), "OK " + std::to_string(changed) + "\n" + Layout);
}

TEST_P(SettingsServiceTest, TheSqliteJournalStartsOverInsteadOfGrowingWithEachPut) {
    if (GetParam() != Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL keeps its own journal";
    // About ten 4 KiB pages a put: 400 puts would leave some 16 MiB in a journal that is never
    // started over, against one checkpoint's worth (1000 pages) in one that is.
    std::string layout;
    // The layout is 75 bytes, so the loop stops after 274 repeats at 20550 bytes, just over five 4
    // KiB pages.
    while (layout.size() < 20 * 1024)
        layout += Layout;
    const std::string id = Service.NewId();
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(Exchange(SyncAction::Put, id, layout).starts_with("OK ")) << i;
    // Measured while the service still runs, because SQLite deletes the -wal file when the last
    // connection closes cleanly.
    const auto journal = std::filesystem::file_size(Folder + "/settings.sqlite-wal");
    // The bound lies between the two outcomes: about twice the 4 MB of one checkpoint and half of
    // the 16 MiB that unchecked growth would reach.
    EXPECT_LT(journal, 8u * 1024 * 1024);
    const std::string got = Exchange(SyncAction::Get, id);
    // The first line holds a change time this test has not kept, so only the text after the first
    // line end is compared.
    EXPECT_EQ(got.substr(got.find('\n') + 1), layout);
}

// The change time tells the two states apart: an ID without a copy answers "OK 0", an ID with an
// empty copy answers the time of its put and then no bytes.
TEST_P(SettingsServiceTest, AnEmptyLayoutIsStoredAsNoBytesNotAsNothing) {
    const std::string id = Service.NewId();
    const int64_t changed = ChangeTime(Exchange(SyncAction::Put, id, ""));
    EXPECT_EQ(Exchange(SyncAction::Get, id), "OK " + std::to_string(changed) + "\n");
    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK " + std::to_string(changed) + "\n");
}

TEST_P(SettingsServiceTest, UnknownIdsAreRefusedAndStoreNothing) {
    const std::string issued = Service.NewId();
    // This one has the 32 characters of an issued ID, so its length does not give it away. The
    // other two are not IDs in shape, and the last holds SQL that would match every row if it were
    // pasted into a query.
    const std::string notIssued = "abcdefghijkmnpqrstuvwxyz23456789";
    int client = 0;
    for (const std::string& id : {notIssued, std::string("not an id"), std::string("' OR 1=1 --")})
        for (SyncAction action : {SyncAction::Check, SyncAction::Put, SyncAction::Get}) {
            SCOPED_TRACE(id + " " + std::to_string(static_cast<int>(action)));
            const std::string address = "X-Real-IP: 10.0.0." + std::to_string(++client) + "\r\n";
            EXPECT_EQ(Exchange(action, id, Layout, address), "Unknown ID");
        }
    // Asked of the database rather than over HTTP, so a put that was refused in words but stored
    // all the same would show up here.
    EXPECT_EQ(Service.History(notIssued), "");
    EXPECT_EQ(Exchange(SyncAction::Get, issued), "OK 0\n");
}

TEST_P(SettingsServiceTest, UploadOverOneMebibyteIsRefused) {
    const std::string id = Service.NewId();
    const int64_t changed = ChangeTime(Exchange(SyncAction::Put, id, Layout));
    // One byte more than the limit; the same size without that byte is accepted at the end of the
    // test.
    const std::string large(1024 * 1024 + 1, 'x');
    const std::string refused = Exchange(SyncAction::Put, id, large);
    EXPECT_FALSE(refused.starts_with("OK")) << refused.substr(0, 80);
    EXPECT_NE(refused.find("too large"), std::string::npos) << refused.substr(0, 80);
    // A body far over the limit is refused from its length alone.
    const std::string huge(3 * 1024 * 1024, 'x');
    EXPECT_NE(Exchange(SyncAction::Put, id, huge).find("too large"), std::string::npos);
    // The refused uploads must leave both the earlier copy and its change time as they were.
    EXPECT_EQ(Exchange(SyncAction::Get, id), "OK " + std::to_string(changed) + "\n" + Layout);

    const std::string limit(1024 * 1024, 'y');
    EXPECT_TRUE(Exchange(SyncAction::Put, id, limit).starts_with("OK "));
    // Only the length is compared. The sample line stands for any ten-digit time, which Unix
    // seconds have until the year 2286: 14 bytes and 1048576 make 1048590.
    EXPECT_EQ(Exchange(SyncAction::Get, id).size(), std::string("OK 1234567890\n").size() + limit.size());
}

TEST_P(SettingsServiceTest, EachPutKeepsTheTenCopiesBeforeIt) {
    const std::string id = Service.NewId();
    const int puts = 13;
    // Put number i stores i bytes, so a size in the history names the put it came from.
    for (int i = 1; i <= puts; ++i)
        ASSERT_TRUE(Exchange(SyncAction::Put, id, std::string(static_cast<size_t>(i), 'a')).starts_with("OK "));
    // history: "sequence time date time UTC size bytes from serial", newest first.
    const std::string history = Service.History(id);
    std::vector<int> sizes;
    // The mark " UTC " is five characters long, so the size starts at at + 5 and stoi stops at the
    // blank after it. Searching on from at + 1 finds the next line's mark.
    for (size_t at = history.find(" UTC "); at != std::string::npos; at = history.find(" UTC ", at + 1)) {
        sizes.push_back(std::stoi(history.substr(at + 5)));
        EXPECT_EQ(history.substr(history.find("from ", at) + 5, Serial.size()), Serial);
    }
    // The current copy of 13 bytes and the ten before it make eleven entries, down to 3; the
    // copies of 1 and 2 bytes have been dropped.
    EXPECT_EQ(sizes, (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3})) << history;
    // The line end belongs to the comparison: without it a longer run of the same letter would
    // pass too.
    EXPECT_TRUE(Exchange(SyncAction::Get, id).ends_with("\n" + std::string(puts, 'a')));
}

TEST_P(SettingsServiceTest, GuessingFromOneAddressIsSlowedDown) {
    const std::string id = Service.NewId();
    const std::string guesser = "X-Real-IP: 192.0.2.7\r\n";
    const std::string user = "X-Real-IP: 198.51.100.1\r\n";
    // The fixed part has 31 characters and the last digit runs from 2 to 7, which gives six
    // different IDs of the right length. Each is still looked up and refused as unknown; the wait
    // shows only on the request after them.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Exchange(SyncAction::Check, "abcdefghijkmnpqrstuvwxyz2345678" + std::to_string(2 + i), {}, guesser),
                  "Unknown ID");
    // Now even a right ID from that address must wait; another address is served.
    EXPECT_EQ(Exchange(SyncAction::Check, id, {}, guesser), "Too many unknown IDs, please try again later");
    EXPECT_EQ(Exchange(SyncAction::Check, id, {}, user), "OK 0\n");
}

TEST_P(SettingsServiceTest, MalformedRequestsGetAnErrorText) {
    const std::string id = Service.NewId();
    // The header names the right boundary but the body never uses it, so the request reaches the
    // form reader and fails there.
    HttpRequestDef request = SyncRequest("http://" + Service.HostPort(), kSyncBoundary, "--nothing\r\n");
    const std::string reply = LoopbackExchange(Service.Port(), BuildRequest(request, RequestForm::Origin, {}, "test"));
    EXPECT_EQ(BlankLineReplyBody(reply), "Bad request");
    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK 0\n"); // the service goes on answering
}

// The times are whole seconds, and these puts usually share one. Four puts in second 100 therefore
// need times such as 100, 101, 102 and 103, or a client comparing times would take a newer copy
// for the one it has.
TEST_P(SettingsServiceTest, PutsWithinOneSecondGetIncreasingChangeTimes) {
    const std::string id = Service.NewId();
    std::vector<int64_t> times;
    for (int i = 0; i < 4; ++i)
        times.push_back(ChangeTime(Exchange(SyncAction::Put, id, Layout + std::to_string(i))));
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i], times[i - 1]);
    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK " + std::to_string(times.back()) + "\n");
    // Another ID's clock is its own.
    const std::string other = Service.NewId();
    // The first ID's times may have run ahead of the clock by now. A first put for another ID must
    // not, so it is held against the current time.
    EXPECT_LE(ChangeTime(Exchange(SyncAction::Put, other, Layout)), std::time(nullptr));
}

TEST_P(SettingsServiceTest, HistoryReadsTheIdFromStandardInputAndShowsOnlyASerialsCharacters) {
    const std::string id = Service.NewId();
    // Escapes that would retitle the terminal and clear it, and a made-up line of history.
    const std::string serial = "12345678\x1b]0;owned\x07\x1b[2J\r\n7 1700000000 2023-11-14 22:13:20 UTC 5 bytes from x";
    const int64_t changed = ChangeTime(Exchange(SyncAction::Put, id, Layout, {}, serial));
    const std::string history = Service.History(" " + id + " \r"); // a line of a file with CR LF line ends
    // Letters, digits and hyphens survive; the escape characters, brackets, semicolon, bell, line
    // end, blanks and colons are dropped. The forged line thus becomes the tail of the serial, and
    // comparing up to the end of the text shows that no second line follows.
    EXPECT_EQ(history.substr(history.find(" UTC ")),
              " UTC " + std::to_string(Layout.size()) +
                  " bytes from 123456780owned2J717000000002023-11-14221320UTC5bytesfromx\n")
        << history;
    // The first blank ends the sequence number, so finding the time at that very place shows it is
    // the second field, whatever the sequence number is.
    EXPECT_EQ(history.find(" " + std::to_string(changed) + " "), history.find(' ')) << history;

    // The ID on the command line is refused, before the database is opened.
    const std::string log = Folder + "/history.out";
    std::vector<std::string> args = {SettingsService::Program(), "history", id};
    args.insert(args.end(), DatabaseArgs.begin(), DatabaseArgs.end());
    EXPECT_NE(ChildProcess::Run(args, log), 0);
    EXPECT_NE(ChildProcess::ReadFile(log).find("standard input"), std::string::npos) << ChildProcess::ReadFile(log);
}

TEST_P(SettingsServiceTest, ProxyHeadersFromLoopbackWithoutTrustProxyAreReportedOnce) {
    // SetUp has started the service with --trust-proxy, so it is started again without it, on the
    // same database and folder.
    Service.Stop();
    ASSERT_TRUE(Service.Start(DatabaseArgs, Folder)) << Service.Error();
    const std::string id = Service.NewId();
    const std::string log = Folder + "/service.log";
    const std::string warning = "--trust-proxy is not set";
    EXPECT_EQ(Exchange(SyncAction::Check, id), "OK 0\n");
    // A request without proxy headers must not cause the warning, otherwise the count below would
    // prove nothing about the headers.
    EXPECT_EQ(ChildProcess::ReadFile(log).find(warning), std::string::npos);
    for (const char* header : {"X-Forwarded-For: 192.0.2.1\r\n", "X-Real-IP: 192.0.2.2\r\n"})
        EXPECT_EQ(Exchange(SyncAction::Check, id, {}, header), "OK 0\n");
    const std::string text = ChildProcess::ReadFile(log);
    const size_t first = text.find(warning);
    EXPECT_NE(first, std::string::npos) << text;
    // Two requests with two different headers have been sent, so a second warning would be found
    // when searching on from just behind the first.
    EXPECT_EQ(text.find(warning, first + 1), std::string::npos) << text;
}

// A PostgreSQL that restarts drops every connection the service holds.
using PostgresRestartTest = SettingsServiceTest;

TEST_P(PostgresRestartTest, RequestsAfterARestartAreAnswered) {
    const std::string id = Service.NewId();
    const std::string expected = "OK " + std::to_string(ChangeTime(Exchange(SyncAction::Put, id, Layout))) + "\n";
    // A single request would leave the connections of other workers unopened, and the restart
    // would then not test them.
    for (int i = 0; i < 30; ++i) // every worker of the service has its connection
        ASSERT_EQ(Exchange(SyncAction::Check, id), expected);
    ASSERT_TRUE(SharedPostgres()->Restart()) << SharedPostgres()->Error();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Exchange(SyncAction::Check, id), expected) << "request " << i << " after the restart";
    EXPECT_TRUE(Exchange(SyncAction::Get, id).ends_with(Layout));
}

TEST_P(PostgresRestartTest, TheHealthCheckAnswersWhetherTheDatabaseDoes) {
    const auto health = [&] {
        return LoopbackExchange(Service.Port(), "GET /healthz HTTP/1.0\r\nHost: " + Service.HostPort() + "\r\n\r\n");
    };
    std::string reply = health();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 ")) << reply;
    EXPECT_EQ(BlankLineReplyBody(reply), "OK");
    // From here to Resume the checks are EXPECT, not ASSERT: leaving the test early would leave
    // the shared server halted for the tests that follow.
    SharedPostgres()->Halt();
    reply = health();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 503 ")) << reply;
    EXPECT_EQ(BlankLineReplyBody(reply), "Database unavailable");
    ASSERT_TRUE(SharedPostgres()->Resume()) << SharedPostgres()->Error();
    // The same service process must find its way back to the database; it is not restarted in
    // between.
    reply = health();
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 ")) << reply;
}

// The alias shares the fixture class but gives its tests a suite name of their own, so they can be
// bound to PostgreSQL alone. They use SharedPostgres() without a null check because SetUp has
// already asserted it for this backend.
INSTANTIATE_TEST_SUITE_P(Backends, PostgresRestartTest, testing::Values(Backend::Postgres), BackendName);

INSTANTIATE_TEST_SUITE_P(Backends, SettingsServiceTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace vorda
