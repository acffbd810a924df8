/*
 * Keeps layouts in two tables: service_ids says which hashes are known, layouts holds their
 * copies, numbered by seq. Small helpers turn SQL failures into DatabaseError and tie a
 * transaction to a scope. Writers take the writer turn first, then begin the transaction, check
 * the ID, change rows and commit; leaving earlier in any way rolls back. Reading the newest copy
 * and the history needs neither turn nor transaction.
 */
#include "settings/SettingsStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A statement with its values bound in order; throws DatabaseError on failure.
class Statement final {
public:
    Statement(QSqlDatabase db, const char* sql)
        : Query(db) {
        // Set before the query is prepared and run, so rows are read once from first to last and
        // the driver need not cache them.
        Query.setForwardOnly(true);
        if (!Query.prepare(QString::fromLatin1(sql)))
            Fail();
    }
    Statement& Bind(const QVariant& value) {
        Query.addBindValue(value);
        return *this;
    }
    // The returned query belongs to this Statement. In a chain on a temporary it may be used only
    // until the end of that expression; to loop over rows, keep the Statement in a variable, as
    // History does.
    QSqlQuery& Run() {
        if (!Query.exec())
            Fail();
        return Query;
    }

private:
    [[noreturn]] void Fail() { throw DatabaseError(Query.lastError().text().toStdString()); }
    QSqlQuery Query;
};

// A statement without values (schema, transactions): not prepared, as
// PostgreSQL prepares only queries and changes of rows.
void Execute(QSqlDatabase db, const char* sql) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(sql)))
        throw DatabaseError(query.lastError().text().toStdString());
}

// BEGIN (IMMEDIATE for SQLite, so two writers never deadlock on the upgrade
// from reading to writing) ... COMMIT; rolled back when left by an exception.
class Transaction final {
public:
    Transaction(QSqlDatabase db, bool sqlite)
        : Db(db) {
        Execute(Db, sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    // A failed ROLLBACK is ignored: exec reports it by its result and does not throw, which
    // matters because this may run while another exception is unwinding.
    ~Transaction() {
        if (!Done) {
            QSqlQuery rollback(Db);
            rollback.exec("ROLLBACK");
        }
    }
    void Commit() {
        Execute(Db, "COMMIT");
        // Reached only when COMMIT succeeded; after a failed one Done stays false and the
        // destructor still rolls back.
        Done = true;
    }

private:
    QSqlDatabase Db;
    bool Done = false;
};

} // namespace

void SettingsStore::CreateSchema() {
    QSqlDatabase db = Db.Connection();
    const bool sqlite = Db.IsSqlite();
    // Has to come first, because layouts refers to this table.
    Execute(db, "CREATE TABLE IF NOT EXISTS service_ids (id_hash TEXT PRIMARY KEY, created BIGINT NOT NULL)");
    Execute(db, sqlite ? "CREATE TABLE IF NOT EXISTS layouts (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                         "serial TEXT NOT NULL, file BLOB NOT NULL)"
                       : "CREATE TABLE IF NOT EXISTS layouts (seq BIGSERIAL PRIMARY KEY, "
                         "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                         "serial TEXT NOT NULL, file BYTEA NOT NULL)");
    Execute(db, "CREATE INDEX IF NOT EXISTS layouts_by_id ON layouts (id_hash, seq)");
}

bool SettingsStore::AddId(const std::string& idHash, int64_t now) {
    QSqlDatabase db = Db.Connection();
    // Declared before the transaction and therefore destroyed after it, so the turn is held until
    // the commit or rollback is over.
    const auto turn = Db.WriterTurn();
    Transaction transaction(db, Db.IsSqlite());
    // The temporary statement is gone once the condition is evaluated, so no read is still open
    // when the early return rolls back.
    if (Statement(db, "SELECT 1 FROM service_ids WHERE id_hash = ?").Bind(Text(idHash)).Run().next())
        return false;
    Statement(db, "INSERT INTO service_ids (id_hash, created) VALUES (?, ?)")
        .Bind(Text(idHash))
        .Bind(QVariant::fromValue<qint64>(now))
        .Run();
    transaction.Commit();
    return true;
}

// The LEFT JOIN separates two cases in one query: an unknown ID gives no row, while a known ID
// without layouts gives one row whose changed is NULL. The second becomes a Copy with Changed 0
// and an empty file. Leaving l.file out of the short query spares a check from loading the layout.
std::optional<SettingsStore::Copy> SettingsStore::Latest(const std::string& idHash, bool withFile) {
    try {
        QSqlDatabase db = Db.Connection();
        Statement latest(db, withFile ? "SELECT l.changed, l.file FROM service_ids i LEFT JOIN layouts l "
                                        "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1"
                                      : "SELECT l.changed FROM service_ids i LEFT JOIN layouts l "
                                        "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1");
        QSqlQuery& row = latest.Bind(Text(idHash)).Run();
        if (!row.next())
            return std::nullopt;
        Copy copy;
        if (!row.isNull(0)) {
            copy.Changed = row.value(0).toLongLong();
            if (withFile)
                copy.File = row.value(1).toByteArray().toStdString();
        }
        return copy;
    } catch (const DatabaseError&) {
        // Unwinding has already destroyed the statements, the transaction and the turn of the try
        // block, so none of them still uses the connection when it is reset.
        Db.Reset();
        throw;
    }
}

bool SettingsStore::Put(const std::string& idHash, std::string_view installationId, std::string_view file,
                        int64_t now) {
    try {
        QSqlDatabase db = Db.Connection();
        const auto turn = Db.WriterTurn();
        Transaction transaction(db, Db.IsSqlite());
        if (!Statement(db, "SELECT 1 FROM service_ids WHERE id_hash = ?").Bind(Text(idHash)).Run().next())
            return false;
        Statement(db, "INSERT INTO layouts (id_hash, changed, serial, file) VALUES (?, ?, ?, ?)")
            .Bind(Text(idHash))
            .Bind(QVariant::fromValue<qint64>(now))
            .Bind(Text(installationId))
            .Bind(QByteArray(file.data(), static_cast<qsizetype>(file.size())))
            .Run();
        // Runs in the same transaction as the insert, so the new row is already among the newest
        // 11: a twelfth put removes the copy with the lowest seq. Ordering by seq instead of
        // changed keeps the right copies even when the clock was set back. The hash is bound twice
        // because each question mark takes its own value.
        Statement(db, "DELETE FROM layouts WHERE id_hash = ? AND seq NOT IN "
                      "(SELECT seq FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT ?)")
            .Bind(Text(idHash))
            .Bind(Text(idHash))
            .Bind(KeptCopies)
            .Run();
        transaction.Commit();
        return true;
    } catch (const DatabaseError&) {
        Db.Reset();
        throw;
    }
}

std::vector<SettingsStore::CopyInfo> SettingsStore::History(const std::string& idHash) {
    QSqlDatabase db = Db.Connection();
    // Asks the database for the length, so the files themselves are not fetched.
    Statement statement(db,
                        "SELECT seq, changed, serial, length(file) FROM layouts WHERE id_hash = ? ORDER BY seq DESC");
    QSqlQuery& rows = statement.Bind(Text(idHash)).Run();
    std::vector<CopyInfo> history;
    while (rows.next())
        history.push_back({rows.value(0).toLongLong(), rows.value(1).toLongLong(),
                           rows.value(2).toString().toStdString(), rows.value(3).toLongLong()});
    return history;
}
