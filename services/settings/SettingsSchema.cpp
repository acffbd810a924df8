/*
 * Brings the settings database to the current schema. The stored version is read first, then each
 * missing step runs in order, and the new version number is written last, all before a single
 * commit. A database that is already current is left untouched, and a newer one is refused.
 */
#include "settings/SettingsSchema.h"

#include "service/SqlStatement.h"
#include "settings/SyncForm.h"

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace vorda {

namespace {

// The version a database holds: 0 for an empty one, 1 for one made before versions were kept.
int StoredVersion(QSqlDatabase db) {
    const QStringList tables = db.tables();
    // Version 1 had no version table, so the presence of layouts is what tells it from an empty
    // database.
    if (!tables.contains("schema_version"))
        return tables.contains("layouts") ? 1 : 0;
    Statement select(db, "SELECT version FROM schema_version");
    QSqlQuery& rows = select.Run();
    if (!rows.next())
        throw SchemaError("the database's schema_version table is empty; the database is left as it is");
    const int version = rows.value(0).toInt();
    if (rows.next())
        throw SchemaError("the database's schema_version table holds more than one row; the database is left as it is");
    return version;
}

void CreateTables(QSqlDatabase db, bool sqlite) {
    // Made before layouts, whose id_hash refers to it.
    Execute(db, "CREATE TABLE IF NOT EXISTS service_ids (id_hash TEXT PRIMARY KEY, created BIGINT NOT NULL)");
    Execute(db, sqlite ? "CREATE TABLE IF NOT EXISTS layouts (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                         "serial TEXT NOT NULL, file BLOB NOT NULL)"
                       : "CREATE TABLE IF NOT EXISTS layouts (seq BIGSERIAL PRIMARY KEY, "
                         "id_hash TEXT NOT NULL REFERENCES service_ids(id_hash), changed BIGINT NOT NULL, "
                         "serial TEXT NOT NULL, file BYTEA NOT NULL)");
    // Serves the lookups that take one ID's copies in order of seq.
    Execute(db, "CREATE INDEX IF NOT EXISTS layouts_by_id ON layouts (id_hash, seq)");
}

// Version 2: serials of the first releases were stored as they came.
void CleanSerials(QSqlDatabase db) {
    // The changes are gathered first, so no row is updated while the select is still stepping
    // through the table. Rows whose serial is already in its kept form are not written.
    std::vector<std::pair<qint64, std::string>> cleaned;
    Statement select(db, "SELECT seq, serial FROM layouts");
    QSqlQuery& rows = select.Run();
    while (rows.next()) {
        const std::string serial = rows.value(1).toString().toStdString();
        if (SerialText(serial) != serial)
            cleaned.emplace_back(rows.value(0).toLongLong(), SerialText(serial));
    }
    for (const auto& [seq, serial] : cleaned)
        Statement(db, "UPDATE layouts SET serial = ? WHERE seq = ?")
            .Bind(SqlText(serial))
            .Bind(QVariant::fromValue<qint64>(seq))
            .Run();
}

} // namespace

void PrepareSettingsSchema(Database& database) {
    database.WithReconnect([&](QSqlDatabase db) {
        const bool sqlite = database.IsSqlite();
        const auto turn = database.WriterTurn();
        Transaction transaction(database);
        // The lock lasts until the transaction ends. It must come before the version is read: a
        // service that waited here then sees the finished schema and returns, instead of repeating
        // the upgrade.
        if (!sqlite)
            Execute(db, "SELECT pg_advisory_xact_lock(53716)"); // services starting together prepare in turn
        const int version = StoredVersion(db);
        if (version > kSettingsSchemaVersion)
            throw SchemaError("the database has schema version " + std::to_string(version) +
                              ", newer than this vorda-service knows (" + std::to_string(kSettingsSchemaVersion) +
                              "): use the newer vorda-service that made it; the database is left as it is");
        if (version == kSettingsSchemaVersion)
            return;
        // An empty database (0) runs both steps, and CleanSerials then finds no rows; a version 1
        // database runs only the second.
        if (version < 1)
            CreateTables(db, sqlite);
        if (version < 2) {
            Execute(db, "CREATE TABLE schema_version (version INTEGER NOT NULL)");
            CleanSerials(db);
        }
        // Clearing the table first leaves exactly one row after the insert, which StoredVersion
        // insists on.
        Execute(db, "DELETE FROM schema_version");
        Statement(db, "INSERT INTO schema_version (version) VALUES (?)").Bind(kSettingsSchemaVersion).Run();
        transaction.Commit();
    });
}

} // namespace vorda
