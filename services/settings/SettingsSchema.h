#pragma once

#include "service/Database.h"

#include <stdexcept>

namespace vorda {

// The settings store's tables and their version, which the database keeps
// (table schema_version, one row). Version 1 is the schema of the first
// releases, which kept no version; version 2 keeps it and holds only the
// characters of a serial.
inline constexpr int kSettingsSchemaVersion = 2;

// The database cannot be used by this program; the message says why.
class SchemaError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates the tables in an empty database, or upgrades an older schema to the
// current one, in one transaction: a failed upgrade leaves the database as it
// was. Throws SchemaError for a database of a newer schema, DatabaseError when
// the database fails.
void PrepareSettingsSchema(Database& database);

} // namespace vorda
