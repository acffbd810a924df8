#pragma once

#include "service/Database.h"
#include "service/ServiceServer.h"

#include <optional>
#include <string>
#include <vector>

namespace vorda {

// The command line of vorda-service.
struct ServiceOptions {
    enum class Command { Serve, NewId, History, Help };
    Command Run = Command::Serve;
    int Count = 1;             // new-id
    std::string ReleaseFolder; // serve: where the update check's release files are
    ServerOptions Server;
    DatabaseConfig Data;
};

inline constexpr const char* kServiceUsage =
    "usage: vorda-service [serve] [--listen ADDRESS] [--port N] [--db FILE | --database-url URL] [--trust-proxy]\n"
    "                     [--releases DIR]\n"
    "       vorda-service new-id [--count N] [--db FILE | --database-url URL]\n"
    "       vorda-service history [--db FILE | --database-url URL] < ID-FILE\n"
    "\n"
    "serve    answer on ADDRESS:N (default 127.0.0.1:8080; port 0 picks a free one)\n"
    "new-id   issue new service IDs (one, or N) and print them, one a line\n"
    "history  list the stored copies of the ID read from standard input, newest first\n"
    "\n"
    "--db FILE          SQLite file, created on first start (default: settings.sqlite in\n"
    "                   $STATE_DIRECTORY, else vorda-service.sqlite in the working folder)\n"
    "--database-url URL PostgreSQL, postgresql://user:password@host:port/database; also read\n"
    "                   from VORDA_SERVICE_DATABASE_URL, which keeps the password off the command line\n"
    "--trust-proxy      take the client's address from X-Real-IP when a proxy on loopback sends it\n"
    "--releases DIR     answer the update check from DIR: the releases program/ and cities/ that\n"
    "                   tools/release/publish puts there; without it every client is up to date\n";

// Reads argv (without the program name) and the environment. nullopt with the
// problem in error when the line is wrong.
std::optional<ServiceOptions> ReadServiceOptions(const std::vector<std::string>& args, std::string& error);

} // namespace vorda
