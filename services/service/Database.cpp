#include "service/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <unordered_map>

namespace vorda {

std::atomic<uint64_t> Database::NextId{1};

namespace {

// Connection names of this thread, by database id.
thread_local std::unordered_map<uint64_t, QString> threadConnections;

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
    for (const QString& name : Names)
        QSqlDatabase::removeDatabase(name);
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
    const auto found = threadConnections.find(Id);
    if (found != threadConnections.end())
        return QSqlDatabase::database(found->second, false);
    QString name;
    {
        std::lock_guard lock(Mutex);
        name = QString("vorda-%1-%2").arg(Id).arg(Names.size());
        Names.push_back(name);
    }
    try {
        QSqlDatabase db = Open(name);
        threadConnections.emplace(Id, name);
        return db;
    } catch (...) {
        QSqlDatabase::removeDatabase(name);
        throw;
    }
}

void Database::Reset() {
    const auto found = threadConnections.find(Id);
    if (found == threadConnections.end())
        return;
    QSqlDatabase::database(found->second, false).close();
    threadConnections.erase(found);
}

} // namespace vorda
