#include "service/HealthRoute.h"

#include "service/SqlStatement.h"

#include <cstdio>

namespace vorda {

void AddHealthRoute(ServiceServer& server, Database& database) {
    server.Http().Get("/healthz", [&database](const httplib::Request&, httplib::Response& response) {
        try {
            database.WithReconnect([](QSqlDatabase db) { Execute(db, "SELECT 1"); });
            Answer(response, 200, "OK");
        } catch (const DatabaseError& e) {
            std::fprintf(stderr, "vorda-service: database: %s\n", e.what());
            Answer(response, 503, "Database unavailable");
        }
    });
}

} // namespace vorda
