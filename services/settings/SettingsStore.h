#pragma once

#include "service/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stored layouts: per service ID (by its hash) the newest copy and the
// ones before it. Every statement binds its values; nothing from a request
// becomes part of SQL text.
class SettingsStore final {
public:
    static constexpr int KeptCopies = 11; // the current copy and the previous 10

    explicit SettingsStore(Database& database)
        : Db(database) {}

    // Creates the tables when they are missing.
    void CreateSchema();

    // Records a new ID; false when it is already known.
    bool AddId(const std::string& idHash, int64_t now);

    struct Copy {
        int64_t Changed = 0; // 0 when nothing is stored yet
        std::string File;
    };
    // The newest copy of a known ID (the file only when asked for); nullopt for an unknown ID.
    std::optional<Copy> Latest(const std::string& idHash, bool withFile);
    // Stores a new copy changed at now and drops all but the newest KeptCopies;
    // false for an unknown ID.
    bool Put(const std::string& idHash, std::string_view installationId, std::string_view file, int64_t now);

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
