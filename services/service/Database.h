#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace vorda {

// Where the service keeps its data: an SQLite file (the default, created on
// first start) or a PostgreSQL database given by a connection URL, which several
// service processes can share.
struct DatabaseConfig {
    enum class Kind { Sqlite, Postgres };
    Kind Type = Kind::Sqlite;
    std::string SqliteFile;
    // postgresql://user:password@host:port/name?connect_timeout=5&sslmode=require
    std::string Url;
};

class DatabaseError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection per thread, opened on first use: a Qt SQL connection belongs
// to the thread that opened it, and the HTTP server answers on a pool of threads.
class Database final {
public:
    explicit Database(DatabaseConfig config);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // This thread's open connection. Throws DatabaseError when it cannot be opened.
    QSqlDatabase Connection();
    // Drops this thread's connection (after a failure), so the next use opens a new one.
    void Reset();

    // A statement prepared by the database library itself on one connection: SQLite's own
    // statement, or the name PostgreSQL knows it by on that connection (which ends with it).
    // Values are written "?" in sql, for both.
    struct PreparedStatement {
        PreparedStatement() = default;
        ~PreparedStatement();
        PreparedStatement(const PreparedStatement&) = delete;
        PreparedStatement& operator=(const PreparedStatement&) = delete;
        void* Handle = nullptr; // the connection's: sqlite3* or PGconn*
        sqlite3_stmt* Sqlite = nullptr;
        std::string PostgresName; // empty for one prepared for a single use: then sent as PostgresText
        std::string PostgresText;
        bool InUse = false;
    };
    // This thread's connection's statement for sql, prepared on its first use and kept with
    // the connection. Nullptr while that statement is in use already (a nested use prepares
    // its own with PrepareOwn). Throws DatabaseError when it cannot be prepared.
    PreparedStatement* Prepared(const char* sql);
    std::unique_ptr<PreparedStatement> PrepareOwn(const char* sql);
    // This thread's connection as the database library's own handle: sqlite3* or PGconn*.
    void* Handle();

    // Runs work(connection). When it fails (the server restarted, the connection
    // dropped), a new connection is opened and work runs once more; a second
    // failure is thrown.
    template <class Work>
    auto WithReconnect(Work&& work) -> decltype(work(std::declval<QSqlDatabase>())) {
        try {
            return work(Connection());
        } catch (const DatabaseError&) {
            Reset();
        }
        try {
            return work(Connection());
        } catch (const DatabaseError&) {
            Reset();
            throw;
        }
    }

    bool IsSqlite() const { return Config.Type == DatabaseConfig::Kind::Sqlite; }

    // SQLite takes one writer at a time; writers of this process queue here
    // instead of in SQLite's busy handler, which sleeps in growing steps.
    // PostgreSQL writers need no such queue: the lock is not taken for it.
    std::unique_lock<std::mutex> WriterTurn() {
        return IsSqlite() ? std::unique_lock<std::mutex>(Writers) : std::unique_lock<std::mutex>();
    }

    // One thread's connection and the statements prepared on it.
    struct Link {
        struct TextHash {
            using is_transparent = void;
            size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
        };
        QString Name;
        void* Handle = nullptr;
        std::unordered_map<std::string, std::unique_ptr<PreparedStatement>, TextHash, std::equal_to<>> Statements;
    };

private:
    QSqlDatabase Open(const QString& name) const;
    Link& ThreadLink();
    std::unique_ptr<PreparedStatement> Prepare(Link& link, const char* sql, std::string name);

    DatabaseConfig Config;
    uint64_t Id;
    std::mutex Mutex;
    std::mutex Writers;
    std::vector<std::unique_ptr<Link>> Links; // every connection opened, for removal at the end
    static std::atomic<uint64_t> NextId;
};

// Checks a connection URL; the message says what is wrong. The password in it is never shown.
std::optional<std::string> PostgresUrlProblem(const std::string& url);

} // namespace vorda
