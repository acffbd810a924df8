#pragma once

#include "service/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_result;

namespace vorda {

// Small helpers over Qt SQL that turn every failure into a DatabaseError.

QString SqlText(std::string_view s);

// A statement with its values bound in order, prepared for this use only (schema changes,
// tools, tests).
class Statement final {
public:
    Statement(QSqlDatabase db, const char* sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const QVariant& value) {
        Query.bindValue(Bound++, value);
        return *this;
    }
    QSqlQuery& Run();

private:
    [[noreturn]] void Fail();
    QSqlQuery Query;
    int Bound = 0;
};

// A statement of the requests' own: the one this thread's connection prepared at its first use,
// run by the database library itself (PostgreSQL with the file's bytes as they are, both
// ways), and finished (its rows and locks given back) when this object goes. Values are bound
// in order; a text is copied, a blob's bytes must stay until Run.
class Query final {
public:
    Query(Database& database, const char* sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(std::string_view text);
    Query& Bind(int64_t value);
    Query& BindBlob(std::string_view bytes);
    Query& Run();

    // Steps to the next row of the result; false after the last.
    bool Next();
    bool IsNull(int column) const;
    int64_t Integer(int column) const;
    std::string Bytes(int column) const; // a text's or a blob's

private:
    [[noreturn]] void Fail(const std::string& problem);
    bool Sqlite() const { return Kept->Sqlite != nullptr; }

    std::unique_ptr<Database::PreparedStatement> Own; // prepared for this use only (a nested use)
    Database::PreparedStatement* Kept = nullptr;
    int Bound = 0;
    int SqliteStep = 0;      // the last step's result
    bool RowWaiting = false; // Run stepped onto the first row
    // PostgreSQL: the values in order, and the rows.
    struct Value {
        std::string Text;
        std::string_view Blob;
        bool IsBlob = false;
    };
    std::vector<Value> Values;
    pg_result* Rows = nullptr;
    int Row = -1;
};

// A statement without values (schema, transactions): not prepared, as
// PostgreSQL prepares only queries and changes of rows.
void Execute(QSqlDatabase db, const char* sql);

// BEGIN (IMMEDIATE for SQLite, so two writers never deadlock on the upgrade
// from reading to writing) ... COMMIT; rolled back when left by an exception.
// On SQLite the three are prepared once per connection like any statement; PostgreSQL
// is sent them as they are.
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
