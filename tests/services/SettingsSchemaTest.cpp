// The service on databases made by fixtures: of the current schema, of the
// first releases' schema (no version kept) and of a newer version.
#include "ServiceBackends.h"
#include "service/Database.h"
#include "service/SqlStatement.h"
#include "settings/ServiceIds.h"
#include "support/ChildProcess.h"
#include "support/SettingsService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <filesystem>

namespace vorda {

namespace {

// The tables hold this ID only as its hash; the plain form is needed to ask the service for the
// history.
const std::string Id = "abcdefghijkmnpqrstuvwxyz23456789";
const std::string Layout = "City  \"Home\" 1.000 0 0 0 0 0 0\nNew \"Small\"\n X  1\n Y  2\n City  \"Home\"\nEnd\n";

// Each test first builds a database by hand, then starts the service on it, then reads the tables
// back through a connection of its own. Every test runs once for each backend.
class SettingsSchemaTest : public testing::TestWithParam<Backend> {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
        // static. The object is left undeleted, since the tests of the whole program share it and
        // a process may have just one.
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv); // Qt SQL loads its drivers as plugins
    }

    void SetUp() override {
        Folder = ChildProcess::TemporaryFolder("vorda-schema-test");
        ASSERT_FALSE(Folder.empty());
        if (GetParam() == Backend::Sqlite) {
            Config.SqliteFile = Folder + "/settings.sqlite";
            Args = {"--db", Config.SqliteFile};
            return;
        }
        PostgresServer* postgres = SharedPostgres();
        ASSERT_TRUE(postgres);
        // A database of its own for each test.
        static std::atomic<int> next = 0;
        // The counter separates tests within one process and the process number separates test
        // programs running side by side. The name goes into the SQL as text because CREATE
        // DATABASE takes no bound values.
        const std::string name = "schema_" + std::to_string(::getpid()) + "_" + std::to_string(next++);
        {
            Database server({DatabaseConfig::Kind::Postgres, {}, postgres->Url()});
            Execute(server.Connection(), ("CREATE DATABASE " + name).c_str());
        }
        // Swaps the database name after the last slash: a URL ending in "/postgres" becomes one
        // ending in "/schema_4242_0". This relies on the URL having nothing after that name.
        Config = {DatabaseConfig::Kind::Postgres, {}, postgres->Url().substr(0, postgres->Url().rfind('/') + 1) + name};
        Args = {"--database-url", Config.Url};
    }
    void TearDown() override {
        // The service has its database and log in the folder, so it must stop before the folder is
        // removed.
        Service.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    bool Sqlite() const { return GetParam() == Backend::Sqlite; }

    // The tables as the first releases made them, holding one ID with one copy.
    void MakeFirstReleaseDatabase(const std::string& serial) {
        // The connection is local to this function, so the fixture is done with the database
        // before the service opens it.
        Database database(Config);
        QSqlDatabase db = database.Connection();
        Execute(db, "CREATE TABLE service_ids (id_hash TEXT PRIMARY KEY, created BIGINT NOT NULL)");
        Execute(db, Sqlite() ? "CREATE TABLE layouts (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                               "serial TEXT NOT NULL, file BLOB NOT NULL)"
                             : "CREATE TABLE layouts (seq BIGSERIAL PRIMARY KEY, "
                               "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                               "serial TEXT NOT NULL, file BYTEA NOT NULL)");
        Execute(db, "CREATE INDEX layouts_by_id ON layouts (id_hash, seq)");
        // Goes in before the copy, because layouts.id_hash refers to this row.
        Statement(db, "INSERT INTO service_ids (id_hash, created) VALUES (?, 1600000000)")
            .Bind(SqlText(ServiceIdHash(Id)))
            .Run();
        Statement(db, "INSERT INTO layouts (id_hash, changed, serial, file) VALUES (?, 1700000000, ?, ?)")
            .Bind(SqlText(ServiceIdHash(Id)))
            .Bind(SqlText(serial))
            .Bind(QByteArray::fromStdString(Layout))
            .Run();
    }
    // The same tables with a version kept.
    void MakeVersionedDatabase(int version) {
        // The layout tables are the same whatever version is given, so the service can tell the
        // databases apart only by the number kept.
        MakeFirstReleaseDatabase("1111222233334444");
        Database database(Config);
        QSqlDatabase db = database.Connection();
        Execute(db, "CREATE TABLE schema_version (version INTEGER NOT NULL)");
        Statement(db, "INSERT INTO schema_version (version) VALUES (?)").Bind(version).Run();
    }

    // Gives the first column of the first row as text. "(none)" marks a result without rows, so it
    // can't be mistaken for an empty value.
    std::string Value(const char* sql) {
        Database database(Config);
        Statement query(database.Connection(), sql);
        QSqlQuery& rows = query.Run();
        return rows.next() ? rows.value(0).toString().toStdString() : std::string("(none)");
    }

    std::string Folder;
    DatabaseConfig Config;
    std::vector<std::string> Args;
    SettingsService Service;
};

} // namespace

TEST_P(SettingsSchemaTest, ADatabaseOfTheCurrentSchemaIsUsedAsItIs) {
    MakeVersionedDatabase(2);
    ASSERT_TRUE(Service.Start(Args, Folder)) << Service.Error();
    EXPECT_NE(Service.History(Id).find(" 1700000000 2023-11-14 22:13:20 UTC "), std::string::npos);
    EXPECT_EQ(Value("SELECT version FROM schema_version"), "2");
    // Starting on a current database must not add a second version row.
    EXPECT_EQ(Value("SELECT count(*) FROM schema_version"), "1");
}

TEST_P(SettingsSchemaTest, TheFirstReleasesSchemaIsUpgradedAndKeepsItsCopies) {
    MakeFirstReleaseDatabase("5555\x1b[2J6666\n");
    ASSERT_TRUE(Service.Start(Args, Folder)) << Service.Error();
    EXPECT_EQ(Value("SELECT version FROM schema_version"), "2");
    // The upgrade rewrites the serial: the escape character, the bracket and the line end are
    // gone, while the "2J" between them stays as ordinary text.
    EXPECT_EQ(Value("SELECT serial FROM layouts"), "55552J6666");
    // The time of the copy must survive the upgrade, as it tells when the layout was changed, not
    // when the row was rewritten.
    EXPECT_EQ(Value("SELECT changed FROM layouts"), "1700000000");
    EXPECT_EQ(Value("SELECT count(*) FROM layouts"), "1");
}

TEST_P(SettingsSchemaTest, ANewerSchemaIsRefusedAndLeftAsItIs) {
    // One above the version the service knows, the nearest case that has to be refused.
    MakeVersionedDatabase(3);
    EXPECT_FALSE(Service.Start(Args, Folder));
    EXPECT_NE(Service.Error().find("the database has schema version 3, newer than this vorda-service knows (2)"),
              std::string::npos)
        << Service.Error();
    EXPECT_EQ(Value("SELECT version FROM schema_version"), "3");
    EXPECT_EQ(Value("SELECT count(*) FROM layouts"), "1");
    EXPECT_EQ(Service.History(Id), ""); // the commands refuse it too
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsSchemaTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

} // namespace vorda
