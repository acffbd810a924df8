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
        if (Statement(Db, "SELECT 1 FROM service_ids WHERE id_hash = ?").Bind(SqlText(idHash)).Run().next())
            return false;
        Statement(Db, "INSERT INTO service_ids (id_hash, created) VALUES (?, ?)")
            .Bind(SqlText(idHash))
            .Bind(QVariant::fromValue<qint64>(now))
            .Run();
        transaction.Commit();
        return true;
    });
}

std::optional<SettingsStore::Copy> SettingsStore::Latest(const std::string& idHash, bool withFile) {
    return Db.WithReconnect([&](QSqlDatabase) -> std::optional<Copy> {
        Statement latest(Db, withFile ? "SELECT l.changed, l.file FROM service_ids i LEFT JOIN layouts l "
                                        "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1"
                                      : "SELECT l.changed FROM service_ids i LEFT JOIN layouts l "
                                        "ON l.id_hash = i.id_hash WHERE i.id_hash = ? ORDER BY l.seq DESC LIMIT 1");
        QSqlQuery& row = latest.Bind(SqlText(idHash)).Run();
        if (!row.next())
            return std::nullopt;
        Copy copy;
        if (!row.isNull(0)) {
            copy.Changed = row.value(0).toLongLong();
            if (withFile)
                copy.File = row.value(1).toByteArray().toStdString();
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
        if (!Statement(Db, Db.IsSqlite() ? "SELECT 1 FROM service_ids WHERE id_hash = ?"
                                         : "SELECT 1 FROM service_ids WHERE id_hash = ? FOR UPDATE")
                 .Bind(SqlText(idHash))
                 .Run()
                 .next())
            return std::nullopt;
        int64_t changed = now;
        {
            // Finished before the commit: on SQLite a statement still open at the commit keeps its read
            // snapshot past the checkpoint that follows, so the journal is never wholly copied back and
            // grows with every put instead of starting over.
            Statement last(Db, "SELECT changed FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT 1");
            QSqlQuery& lastRow = last.Bind(SqlText(idHash)).Run();
            if (lastRow.next())
                changed = std::max<int64_t>(now, lastRow.value(0).toLongLong() + 1);
        }
        Statement(Db, "INSERT INTO layouts (id_hash, changed, serial, file) VALUES (?, ?, ?, ?)")
            .Bind(SqlText(idHash))
            .Bind(QVariant::fromValue<qint64>(changed))
            .Bind(SqlText(serial))
            .Bind(QByteArray(file.data(), static_cast<qsizetype>(file.size())))
            .Run();
        Statement(Db, "DELETE FROM layouts WHERE id_hash = ? AND seq NOT IN "
                      "(SELECT seq FROM layouts WHERE id_hash = ? ORDER BY seq DESC LIMIT ?)")
            .Bind(SqlText(idHash))
            .Bind(SqlText(idHash))
            .Bind(KeptCopies)
            .Run();
        transaction.Commit();
        return changed;
    });
}

std::vector<SettingsStore::CopyInfo> SettingsStore::History(const std::string& idHash) {
    return Db.WithReconnect([&](QSqlDatabase) {
        Statement statement(
            Db, "SELECT seq, changed, serial, length(file) FROM layouts WHERE id_hash = ? ORDER BY seq DESC");
        QSqlQuery& rows = statement.Bind(SqlText(idHash)).Run();
        std::vector<CopyInfo> history;
        while (rows.next())
            history.push_back({rows.value(0).toLongLong(), rows.value(1).toLongLong(),
                               SerialText(rows.value(2).toString().toStdString()), rows.value(3).toLongLong()});
        return history;
    });
}

} // namespace vorda
