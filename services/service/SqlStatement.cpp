/*
 * Runs SQL for the service and turns failures into DatabaseError. Statement goes through Qt, while
 * Query calls SQLite or libpq directly and picks the branch by whether its prepared statement has
 * an SQLite handle. A Query is used in the order bind, Run, Next, then the column readers, and its
 * destructor makes the prepared statement available again. Transaction sends its BEGIN, COMMIT and
 * ROLLBACK through Query on SQLite and straight to libpq on PostgreSQL.
 */
#include "service/SqlStatement.h"

#include <QSqlError>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace vorda {

QString SqlText(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

Statement::Statement(QSqlDatabase db, const char* sql)
    : Query(db) {
    // Must be set before the statement is executed; it spares Qt from caching rows already passed.
    Query.setForwardOnly(true);
    if (!Query.prepare(QString::fromLatin1(sql)))
        Fail();
}

QSqlQuery& Statement::Run() {
    // Reset before executing, so the next Bind starts at the first value again even if this run
    // throws.
    Bound = 0;
    if (!Query.exec())
        Fail();
    return Query;
}

void Statement::Fail() {
    throw DatabaseError(Query.lastError().text().toStdString());
}

Query::Query(Database& database, const char* sql)
    : Kept(database.Prepared(sql)) {
    // With no kept statement to be had, as in a nested use, this object prepares and owns one.
    if (Kept == nullptr) {
        Own = database.PrepareOwn(sql);
        Kept = Own.get();
    }
    Kept->InUse = true;
}

Query::~Query() {
    if (Sqlite()) {
        sqlite3_reset(Kept->Sqlite);
        sqlite3_clear_bindings(Kept->Sqlite); // no blob left pointing at bytes that go
    }
    // Rows is still null on SQLite or when Run was never called; PQclear accepts that.
    PQclear(Rows);
    Kept->InUse = false;
}

Query& Query::Bind(std::string_view text) {
    // SQLite numbers parameters from 1, so the count goes up before it is used.
    ++Bound;
    if (Sqlite()) {
        if (sqlite3_bind_text(Kept->Sqlite, Bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail(sqlite3_errmsg(static_cast<sqlite3*>(Kept->Handle)));
        return *this;
    }
    Values.push_back({std::string(text), {}, false});
    return *this;
}

Query& Query::Bind(int64_t value) {
    if (Sqlite()) {
        // Counted only in this branch, because the text overload called below for PostgreSQL
        // counts for itself.
        ++Bound;
        if (sqlite3_bind_int64(Kept->Sqlite, Bound, value) != SQLITE_OK)
            Fail(sqlite3_errmsg(static_cast<sqlite3*>(Kept->Handle)));
        return *this;
    }
    return Bind(std::to_string(value));
}

Query& Query::BindBlob(std::string_view bytes) {
    ++Bound;
    if (bytes.data() == nullptr)
        bytes = std::string_view("", 0); // no bytes, which both libraries would take for NULL
    if (Sqlite()) {
        // SQLITE_STATIC keeps the pointer without copying, which is why the bytes must outlive the
        // call to Run.
        if (sqlite3_bind_blob(Kept->Sqlite, Bound, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC) !=
            SQLITE_OK)
            Fail(sqlite3_errmsg(static_cast<sqlite3*>(Kept->Handle)));
        return *this;
    }
    Values.push_back({{}, bytes, true});
    return *this;
}

Query& Query::Run() {
    if (Sqlite()) {
        // The first step is taken here so that a statement without rows takes effect, and its
        // errors show, without a call to Next.
        SqliteStep = sqlite3_step(Kept->Sqlite);
        if (SqliteStep != SQLITE_ROW && SqliteStep != SQLITE_DONE)
            Fail(sqlite3_errmsg(static_cast<sqlite3*>(Kept->Handle)));
        RowWaiting = SqliteStep == SQLITE_ROW;
        return *this;
    }
    auto* db = static_cast<PGconn*>(Kept->Handle);
    // Texts go as texts, blobs as their bytes; results come in binary form: integers as their
    // bytes, the file as it is.
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Value& value : Values) {
        // These pointers lead into Values, which must not change until libpq has returned.
        values.push_back(value.IsBlob ? value.Blob.data() : value.Text.c_str());
        // libpq ignores the length of a text parameter and reads to its terminating zero, so 0
        // will do.
        lengths.push_back(value.IsBlob ? static_cast<int>(value.Blob.size()) : 0);
        formats.push_back(value.IsBlob ? 1 : 0);
    }
    const int count = static_cast<int>(values.size());
    // Without a name the statement is parsed for this call alone. The final 1 asks for binary
    // results, which Integer relies on.
    Rows = Kept->PostgresName.empty() ? PQexecParams(db, Kept->PostgresText.c_str(), count, nullptr, values.data(),
                                                     lengths.data(), formats.data(), 1)
                                      : PQexecPrepared(db, Kept->PostgresName.c_str(), count, values.data(),
                                                       lengths.data(), formats.data(), 1);
    const ExecStatusType status = PQresultStatus(Rows);
    // A null result also counts as a failure here, and its message is then found on the
    // connection.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail(Rows != nullptr ? PQresultErrorMessage(Rows) : PQerrorMessage(db));
    return *this;
}

bool Query::Next() {
    if (Sqlite()) {
        // With two rows, the first Next reports the row Run reached, the second steps to the
        // other, and the third steps to the end and returns false.
        if (RowWaiting) {
            RowWaiting = false;
            return true;
        }
        if (SqliteStep != SQLITE_ROW)
            return false;
        SqliteStep = sqlite3_step(Kept->Sqlite);
        if (SqliteStep != SQLITE_ROW && SqliteStep != SQLITE_DONE)
            Fail(sqlite3_errmsg(static_cast<sqlite3*>(Kept->Handle)));
        return SqliteStep == SQLITE_ROW;
    }
    // Row starts at -1, so the first call moves to row 0.
    return Rows != nullptr && ++Row < PQntuples(Rows);
}

bool Query::IsNull(int column) const {
    if (Sqlite())
        return sqlite3_column_type(Kept->Sqlite, column) == SQLITE_NULL;
    return PQgetisnull(Rows, Row, column) != 0;
}

int64_t Query::Integer(int column) const {
    if (Sqlite())
        return sqlite3_column_int64(Kept->Sqlite, column);
    // smallint, integer or bigint, most significant byte first
    const char* bytes = PQgetvalue(Rows, Row, column);
    const int length = PQgetlength(Rows, Row, column);
    // Starting from all ones extends the sign of a short negative: the bytes FF FE give -2, while
    // 01 02 give 258. A NULL has length 0 and reads as 0.
    uint64_t value = length > 0 && (static_cast<unsigned char>(bytes[0]) & 0x80) != 0 ? ~uint64_t{0} : 0;
    for (int i = 0; i < length; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<int64_t>(value);
}

std::string Query::Bytes(int column) const {
    if (Sqlite()) {
        const void* bytes = sqlite3_column_blob(Kept->Sqlite, column);
        const int length = sqlite3_column_bytes(Kept->Sqlite, column);
        // SQLite gives a null pointer for an empty blob as well as for NULL; only IsNull tells
        // them apart.
        return bytes != nullptr ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(length))
                                : std::string();
    }
    return std::string(PQgetvalue(Rows, Row, column), static_cast<size_t>(PQgetlength(Rows, Row, column)));
}

void Query::Fail(const std::string& problem) {
    throw DatabaseError(problem);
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
        // An exception leaving a destructor would end the process.
        try {
            Run("ROLLBACK");
        } catch (const DatabaseError&) {
            // the connection is dropped and opened afresh by the caller's retry
        }
    }
}

void Transaction::Commit() {
    Run("COMMIT");
    // Set only after COMMIT succeeded, so a failed commit is still followed by a ROLLBACK.
    Done = true;
}

void Transaction::Run(const char* sql) {
    if (Db.IsSqlite()) {
        // The temporary Query ends with this line, which resets the statement for the next
        // transaction.
        Query(Db, sql).Run();
        return;
    }
    auto* db = static_cast<PGconn*>(Db.Handle());
    PGresult* result = PQexec(db, sql);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied before PQclear, which frees the result's message.
    const std::string problem = ok                  ? std::string()
                                : result != nullptr ? PQresultErrorMessage(result)
                                                    : PQerrorMessage(db);
    PQclear(result);
    if (!ok)
        throw DatabaseError(problem);
}

} // namespace vorda
