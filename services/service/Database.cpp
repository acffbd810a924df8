#include "service/Database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <unordered_map>

namespace vorda {

std::atomic<uint64_t> Database::NextId{1};

namespace {

// The open connection of this thread, by database id.
thread_local std::unordered_map<uint64_t, Database::Link*> threadConnections;

QUrl ParsedUrl(const std::string& url) {
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
}

// sql with its values numbered as PostgreSQL writes them: "?" becomes $1, $2, ...
std::string NumberedValues(const char* sql) {
    std::string text;
    int number = 0;
    for (const char* c = sql; *c != '\0'; ++c) {
        if (*c == '?')
            text += "$" + std::to_string(++number);
        else
            text += *c;
    }
    return text;
}

} // namespace

std::optional<std::string> PostgresUrlProblem(const std::string& url) {
    const QUrl parsed = ParsedUrl(url);
    if (!parsed.isValid())
        return "the database URL is not a valid URL";
    if (parsed.scheme() != "postgresql" && parsed.scheme() != "postgres")
        return "the database URL must begin with postgresql://";
    if (parsed.host().isEmpty())
        return "the database URL names no host";
    if (parsed.path().size() < 2)
        return "the database URL names no database";
    return std::nullopt;
}

Database::Database(DatabaseConfig config)
    : Config(std::move(config))
    , Id(NextId++) {}

Database::~Database() {
    std::lock_guard lock(Mutex);
    for (const auto& link : Links) {
        link->Statements.clear(); // before the connection goes, which they use
        QSqlDatabase::removeDatabase(link->Name);
    }
    threadConnections.erase(Id);
}

QSqlDatabase Database::Open(const QString& name) const {
    if (IsSqlite()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(Config.SqliteFile));
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
        if (!db.open())
            throw DatabaseError("cannot open " + Config.SqliteFile + ": " + db.lastError().text().toStdString());
        QSqlQuery pragma(db);
        // Readers do not wait for a writer; a put costs one sync at checkpoints.
        pragma.exec("PRAGMA journal_mode=WAL");
        pragma.exec("PRAGMA synchronous=NORMAL");
        return db;
    }
    const QUrl url = ParsedUrl(Config.Url);
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
    db.setHostName(url.host());
    db.setPort(url.port(5432));
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName(QUrl::FullyDecoded));
    db.setPassword(url.password(QUrl::FullyDecoded));
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        options << key + "=" + value;
    if (!QUrlQuery(url).hasQueryItem("connect_timeout"))
        options << "connect_timeout=10";
    db.setConnectOptions(options.join(';'));
    if (!db.open())
        throw DatabaseError("cannot connect to PostgreSQL at " + url.host().toStdString() + ": " +
                            db.lastError().text().toStdString());
    QSqlQuery quiet(db);
    quiet.exec("SET client_min_messages TO WARNING"); // no notices on stderr for "already exists"
    return db;
}

QSqlDatabase Database::Connection() {
    return QSqlDatabase::database(ThreadLink().Name, false);
}

Database::Link& Database::ThreadLink() {
    const auto found = threadConnections.find(Id);
    if (found != threadConnections.end())
        return *found->second;
    Link* link = nullptr;
    {
        std::lock_guard lock(Mutex);
        Links.push_back(std::make_unique<Link>());
        link = Links.back().get();
        link->Name = QString("vorda-%1-%2").arg(Id).arg(Links.size() - 1);
    }
    try {
        const QVariant handle = Open(link->Name).driver()->handle();
        link->Handle = handle.isValid() ? *static_cast<void* const*>(handle.constData()) : nullptr;
        if (link->Handle == nullptr)
            throw DatabaseError("the database driver gives no handle");
        threadConnections.emplace(Id, link);
        return *link;
    } catch (...) {
        QSqlDatabase::removeDatabase(link->Name);
        throw;
    }
}

Database::PreparedStatement::~PreparedStatement() {
    sqlite3_finalize(Sqlite);
}

void* Database::Handle() {
    return ThreadLink().Handle;
}

std::unique_ptr<Database::PreparedStatement> Database::Prepare(Link& link, const char* sql, std::string name) {
    auto statement = std::make_unique<PreparedStatement>();
    statement->Handle = link.Handle;
    if (IsSqlite()) {
        auto* db = static_cast<sqlite3*>(link.Handle);
        if (sqlite3_prepare_v2(db, sql, -1, &statement->Sqlite, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db));
        return statement;
    }
    statement->PostgresText = NumberedValues(sql);
    if (name.empty())
        return statement;
    auto* db = static_cast<PGconn*>(link.Handle);
    PGresult* prepared = PQprepare(db, name.c_str(), statement->PostgresText.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
    const std::string problem = ok ? std::string() : PQresultErrorMessage(prepared);
    PQclear(prepared);
    if (!ok)
        throw DatabaseError(problem.empty() ? PQerrorMessage(db) : problem);
    statement->PostgresName = std::move(name);
    return statement;
}

Database::PreparedStatement* Database::Prepared(const char* sql) {
    Link& link = ThreadLink();
    const auto found = link.Statements.find(std::string_view(sql));
    if (found != link.Statements.end())
        return found->second->InUse ? nullptr : found->second.get();
    auto statement = Prepare(link, sql, "vorda_" + std::to_string(link.Statements.size()));
    return link.Statements.emplace(sql, std::move(statement)).first->second.get();
}

std::unique_ptr<Database::PreparedStatement> Database::PrepareOwn(const char* sql) {
    return Prepare(ThreadLink(), sql, {});
}

void Database::Reset() {
    const auto found = threadConnections.find(Id);
    if (found == threadConnections.end())
        return;
    found->second->Statements.clear();
    QSqlDatabase::database(found->second->Name, false).close();
    threadConnections.erase(found);
}

} // namespace vorda
