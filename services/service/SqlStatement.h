#pragma once

#include "service/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <string_view>

namespace vorda {

// Small helpers over Qt SQL that turn every failure into a DatabaseError.

QString SqlText(std::string_view s);

// A statement with its values bound in order.
class Statement final {
public:
    Statement(QSqlDatabase db, const char* sql);
    Statement& Bind(const QVariant& value) {
        Query.addBindValue(value);
        return *this;
    }
    QSqlQuery& Run();

private:
    [[noreturn]] void Fail();
    QSqlQuery Query;
};

// A statement without values (schema, transactions): not prepared, as
// PostgreSQL prepares only queries and changes of rows.
void Execute(QSqlDatabase db, const char* sql);

// BEGIN (IMMEDIATE for SQLite, so two writers never deadlock on the upgrade
// from reading to writing) ... COMMIT; rolled back when left by an exception.
class Transaction final {
public:
    Transaction(QSqlDatabase db, bool sqlite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    QSqlDatabase Db;
    bool Done = false;
};

} // namespace vorda
