#include "service/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <unordered_map>

namespace vorda {

std::atomic<uint64_t> Database::NextId{1};

namespace {

// The open connection of this thread, by database id.
thread_local std::unordered_map<uint64_t, Database::Link*> threadConnections;

QUrl ParsedUrl(const std::string& url) {
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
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
        Open(link->Name);
        threadConnections.emplace(Id, link);
        return *link;
    } catch (...) {
        QSqlDatabase::removeDatabase(link->Name);
        throw;
    }
}

Database::PreparedStatement* Database::Prepared(const char* sql) {
    Link& link = ThreadLink();
    const auto found = link.Statements.find(std::string_view(sql));
    if (found != link.Statements.end())
        return found->second->InUse ? nullptr : found->second.get();
    auto statement = std::make_unique<PreparedStatement>(QSqlQuery(QSqlDatabase::database(link.Name, false)));
    statement->Query.setForwardOnly(true);
    if (!statement->Query.prepare(QString::fromLatin1(sql)))
        throw DatabaseError(statement->Query.lastError().text().toStdString());
    return link.Statements.emplace(sql, std::move(statement)).first->second.get();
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
