/*
 * Keeps the copies of each service ID in two tables: service_ids says which IDs exist, layouts
 * holds their files. The sequence number seq decides which copy is newest, not the change time.
 * Writers take the writer turn, then open a transaction, and commit only when they changed
 * something. Each query body sits wholly inside the WithReconnect callback, so a repeated run
 * starts from fresh reads.
 */
#include "settings/SettingsStore.h"

#include "service/SqlStatement.h"
#include "settings/SettingsSchema.h"
#include "settings/SyncForm.h"

#include <algorithm>

namespace vorda {

void SettingsStore::PrepareSchema() {
    PrepareSettingsSchema(Db);
}

bool SettingsStore::AddId(const std::string& idHash, int64_t now) {
    return Db.WithReconnect([&](QSqlDatabase) {
        const auto turn = Db.WriterTurn();
        Transaction transaction(Db);
        // Looked up within the same transaction as the insert, so a known ID ends as false, not as
        // a primary key error.
        if (Query(Db, "SELECT 1 FROM service_ids WHERE id_hash = ?").Bind(idHash).Run().Next())
            return false;
        Query(Db, "INSERT INTO service_ids (id_hash, created) VALUES (?, ?)").Bind(idHash).Bind(now).Run();
        transaction.Commit();
        return true;
    });
}

std::optional<SettingsStore::Copy> SettingsStore::Latest(const std::string& idHash, bool withFile) {
    return Db.WithReconnect([&](QSqlDatabase) -> std::optional<Copy> {
        // The left join separates two cases: an unknown ID gives no row, while a known ID without
        // copies gives one row with nulls. The first becomes nullopt, the second a Copy with
        // Changed 0.
        Query latest(Db, withFile ? "SELECT l.changed, l.file FROM service_ids i LEFT JOIN layouts l "
                                    "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1"
                                  : "SELECT l.changed FROM service_ids i LEFT JOIN layouts l "
                                    "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1");
        if (!latest.Bind(idHash).Run().Next())
            return std::nullopt;
        Copy copy;
        if (!latest.IsNull(0)) {
            copy.Changed = latest.Integer(0);
            if (withFile)
                copy.File = latest.Bytes(1);
        }
        return copy;
    });
}

std::optional<int64_t> SettingsStore::Put(const std::string& idHash, std::string_view installationId,
                                          std::string_view file, int64_t now) {
    const std::string serial = SerialText(installationId);
    return Db.WithReconnect([&](QSqlDatabase) -> std::optional<int64_t> {
        const auto turn = Db.WriterTurn();
        Transaction transaction(Db);
        // The ID's row is locked until the commit, so two puts of one ID take their times in turn.
        if (!Query(Db, Db.IsSqlite() ? "SELECT 1 FROM service_ids WHERE id_hash = ?"
                                     : "SELECT 1 FROM service_ids WHERE id_hash = ? FOR UPDATE")
                 .Bind(idHash)
                 .Run()
                 .Next())
            return std::nullopt;
        int64_t changed = now;
        {
            // Finished before the commit: on SQLite a statement still open at the commit keeps its read
            // snapshot past the checkpoint that follows, so the journal is never wholly copied back and
            // grows with every put instead of starting over.
            Query last(Db, "SELECT changed FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT 1");
            // With a last time of 1000, a put at 1000 or at 990 gets 1001, and one at 1005 keeps
            // 1005. Times of one ID therefore keep rising even when the wall clock is set back.
            if (last.Bind(idHash).Run().Next())
                changed = std::max<int64_t>(now, last.Integer(0) + 1);
        }
        Query(Db, "INSERT INTO layouts (id_hash, changed, serial, file) VALUES (?, ?, ?, ?)")
            .Bind(idHash)
            .Bind(changed)
            .Bind(serial)
            .BindBlob(file)
            .Run();
        // Runs after the insert, so the new copy counts among those kept: with 11 stored, the put
        // makes 12 and the oldest goes. The hash is bound twice because the outer condition
        // confines the delete to this ID; without it, the copies of other IDs would go too.
        Query(Db, "DELETE FROM layouts WHERE id_hash = ? AND seq NOT IN "
                  "(SELECT seq FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT ?)")
            .Bind(idHash)
            .Bind(idHash)
            .Bind(int64_t{KeptCopies})
            .Run();
        transaction.Commit();
        return changed;
    });
}

std::vector<SettingsStore::CopyInfo> SettingsStore::History(const std::string& idHash) {
    return Db.WithReconnect([&](QSqlDatabase) {
        // The database works out the size, so no file is loaded for the list. An unknown ID and
        // one without copies both give an empty list.
        Query rows(Db, "SELECT seq, changed, serial, length(file) FROM layouts WHERE id_hash = ? ORDER BY seq DESC");
        rows.Bind(idHash).Run();
        std::vector<CopyInfo> history;
        while (rows.Next())
            history.push_back({rows.Integer(0), rows.Integer(1), SerialText(rows.Bytes(2)), rows.Integer(3)});
        return history;
    });
}

} // namespace vorda
