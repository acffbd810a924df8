#pragma once

#include "service/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// The stored layouts: per service ID (by its hash) the newest copy and the
// ones before it. Every statement binds its values; nothing from a request
// becomes part of SQL text. A statement that fails on a dropped connection is
// tried once more on a new one.
class SettingsStore final {
public:
    static constexpr int KeptCopies = 11; // the current copy and the previous 10

    explicit SettingsStore(Database& database)
        : Db(database) {}

    // Creates the tables, or upgrades them from an older schema. Throws
    // SchemaError for a database of a newer schema than this program knows.
    void PrepareSchema();

    // Records a new ID; false when it is already known.
    bool AddId(const std::string& idHash, int64_t now);

    struct Copy {
        int64_t Changed = 0; // 0 when nothing is stored yet
        std::string File;
    };
    // The newest copy of a known ID (the file only when asked for); nullopt for an unknown ID.
    std::optional<Copy> Latest(const std::string& idHash, bool withFile);
    // Stores a new copy and drops all but the newest KeptCopies. Its change time
    // is now, or one second after the ID's last one when that is not earlier,
    // so every copy of an ID has its own time. The time given; nullopt for an unknown ID.
    std::optional<int64_t> Put(const std::string& idHash, std::string_view installationId, std::string_view file,
                               int64_t now);

    struct CopyInfo {
        int64_t Sequence = 0;
        int64_t Changed = 0;
        std::string InstallationId;
        int64_t Size = 0;
    };
    // Newest first.
    std::vector<CopyInfo> History(const std::string& idHash);

private:
    Database& Db;
};

} // namespace vorda
