#pragma once

#include "service/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>

namespace vorda {

// Small helpers over Qt SQL that turn every failure into a DatabaseError.

QString SqlText(std::string_view s);

// A statement with its values bound in order. Made from the Database, it is
// the one this thread's connection prepared at its first use, and is finished
// (its rows and locks given back) when this object goes.
class Statement final {
public:
    Statement(QSqlDatabase db, const char* sql);
    Statement(Database& database, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const QVariant& value) {
        Query->bindValue(Bound++, value);
        return *this;
    }
    QSqlQuery& Run();

private:
    void PrepareOwn(QSqlDatabase db, const char* sql);
    [[noreturn]] void Fail();
    std::optional<QSqlQuery> Own; // prepared for this use only
    Database::PreparedStatement* Kept = nullptr;
    QSqlQuery* Query = nullptr;
    int Bound = 0;
};

// A statement without values (schema, transactions): not prepared, as
// PostgreSQL prepares only queries and changes of rows.
void Execute(QSqlDatabase db, const char* sql);

// BEGIN (IMMEDIATE for SQLite, so two writers never deadlock on the upgrade
// from reading to writing) ... COMMIT; rolled back when left by an exception.
// On SQLite the three are prepared once per connection like any statement.
class Transaction final {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    void Run(const char* sql);
    Database& Db;
    bool Done = false;
};

} // namespace vorda
