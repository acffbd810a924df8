#pragma once

// The two databases the settings service runs on, for parameterised tests:
// SQLite in the test's folder and one real PostgreSQL for the whole program,
// started when first needed and stopped at its end.
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vorda {

enum class Backend { Sqlite, Postgres };

inline PostgresServer* SharedPostgres() {
    static std::unique_ptr<PostgresServer> server;
    static bool tried = false;
    if (!tried) {
        tried = true;
        server = std::make_unique<PostgresServer>();
        if (!server->Start({"fsync=off"})) {
            ADD_FAILURE() << server->Error();
            server.reset();
        }
    }
    return server.get();
}

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

} // namespace vorda
