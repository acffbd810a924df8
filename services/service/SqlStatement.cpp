#include "service/SqlStatement.h"

#include <QSqlError>

namespace vorda {

QString SqlText(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

Statement::Statement(QSqlDatabase db, const char* sql) {
    PrepareOwn(db, sql);
}

Statement::Statement(Database& database, const char* sql)
    : Kept(database.Prepared(sql)) {
    if (Kept == nullptr) {
        PrepareOwn(database.Connection(), sql);
        return;
    }
    Kept->InUse = true;
    Query = &Kept->Query;
}

void Statement::PrepareOwn(QSqlDatabase db, const char* sql) {
    Query = &Own.emplace(db);
    Query->setForwardOnly(true);
    if (!Query->prepare(QString::fromLatin1(sql)))
        Fail();
}

Statement::~Statement() {
    if (Kept != nullptr) {
        Kept->Query.finish();
        Kept->InUse = false;
    }
}

QSqlQuery& Statement::Run() {
    Bound = 0;
    if (!Query->exec())
        Fail();
    return *Query;
}

void Statement::Fail() {
    throw DatabaseError(Query->lastError().text().toStdString());
}

void Execute(QSqlDatabase db, const char* sql) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(sql)))
        throw DatabaseError(query.lastError().text().toStdString());
}

Transaction::Transaction(Database& database)
    : Db(database) {
    Run(Db.IsSqlite() ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!Done) {
        try {
            Run("ROLLBACK");
        } catch (const DatabaseError&) {
            // the connection is dropped and opened afresh by the caller's retry
        }
    }
}

void Transaction::Commit() {
    Run("COMMIT");
    Done = true;
}

void Transaction::Run(const char* sql) {
    if (Db.IsSqlite())
        Statement(Db, sql).Run();
    else
        Execute(Db.Connection(), sql);
}

} // namespace vorda
