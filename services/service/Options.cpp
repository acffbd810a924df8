#include "service/Options.h"

#include <charconv>
#include <cstdlib>

namespace vorda {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string DefaultSqliteFile() {
    const std::string state = Environment("STATE_DIRECTORY"); // set by systemd's StateDirectory=
    if (!state.empty())
        return state.substr(0, state.find(':')) + "/settings.sqlite";
    return "vorda-service.sqlite";
}

} // namespace

std::optional<ServiceOptions> ReadServiceOptions(const std::vector<std::string>& args, std::string& error) {
    ServiceOptions options;
    std::string sqlite;
    std::string url = Environment("VORDA_SERVICE_DATABASE_URL");
    bool urlGiven = false;
    size_t i = 0;
    if (i < args.size() && !args[i].starts_with("-")) {
        const std::string& command = args[i++];
        if (command == "serve") {
            options.Run = ServiceOptions::Command::Serve;
        } else if (command == "new-id") {
            options.Run = ServiceOptions::Command::NewId;
        } else if (command == "history") {
            options.Run = ServiceOptions::Command::History;
            if (i < args.size() && !args[i].starts_with("-")) {
                error = "history reads the ID from standard input, not from the command line (where the process "
                        "list shows it)";
                return std::nullopt;
            }
        } else {
            error = "unknown command: " + command;
            return std::nullopt;
        }
    }
    for (; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.Run = ServiceOptions::Command::Help;
            return options;
        }
        if (flag == "--trust-proxy") {
            options.Server.TrustProxy = true;
            continue;
        }
        if (flag != "--listen" && flag != "--port" && flag != "--db" && flag != "--database-url" && flag != "--count" &&
            flag != "--releases") {
            error = "unknown option: " + flag;
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--listen") {
            options.Server.ListenAddress = value;
        } else if (flag == "--port") {
            int port = -1;
            const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (problem != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            options.Server.Port = port;
        } else if (flag == "--count") {
            int count = 0;
            const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (problem != std::errc() || end != value.data() + value.size() || count < 1 || count > 100000) {
                error = "--count needs a number from 1 to 100000";
                return std::nullopt;
            }
            options.Count = count;
        } else if (flag == "--releases") {
            options.ReleaseFolder = value;
        } else if (flag == "--db") {
            sqlite = value;
        } else {
            url = value;
            urlGiven = true;
        }
    }
    if (!sqlite.empty() && urlGiven) {
        error = "--db and --database-url exclude each other";
        return std::nullopt;
    }
    if (sqlite.empty() && !url.empty()) {
        if (const std::optional<std::string> problem = PostgresUrlProblem(url)) {
            error = *problem;
            return std::nullopt;
        }
        options.Data.Type = DatabaseConfig::Kind::Postgres;
        options.Data.Url = url;
    } else {
        options.Data.SqliteFile = sqlite.empty() ? DefaultSqliteFile() : sqlite;
    }
    return options;
}

} // namespace vorda
