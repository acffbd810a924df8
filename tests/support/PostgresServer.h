#pragma once

#include <string>
#include <vector>

namespace vorda {

// A real PostgreSQL for tests and benchmarks: a new cluster in a temporary
// folder, listening on an ephemeral port of 127.0.0.1, with a user "vorda"
// that needs no password there. PostgreSQL refuses to run as root, so as root
// the cluster belongs to the ordinary user "nobody" (through runuser). Start
// and stop are bounded; the folder is removed on stop.
class PostgresServer final {
public:
    PostgresServer() = default;
    ~PostgresServer() { Stop(); }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // settings: extra "name=value" server settings. False (with Error()) when it cannot run.
    bool Start(const std::vector<std::string>& settings = {});
    void Stop();
    // Ends the server at once, as a crash would (its clients' connections drop).
    void Halt();
    // Starts a halted server again on the same port with the same data. False (with Error()) when it does not come
    // back.
    bool Resume();
    bool Restart() {
        Halt();
        return Resume();
    }

    int Port() const { return ListeningPort; }
    // postgresql://vorda@127.0.0.1:port/postgres
    std::string Url() const;
    const std::string& Error() const { return Problem; }

private:
    // Runs a PostgreSQL tool as the cluster's owner; its exit code.
    int RunAsOwner(std::vector<std::string> args, const std::string& log);

    // pg_ctl start on port_ with options_; true when it runs.
    bool StartServer();

    std::string Bin;
    std::string Options;
    std::string Folder;
    std::string Problem;
    bool AsNobody = false;
    bool Running = false;
    bool Halted = false;
    int ListeningPort = 0;
};

} // namespace vorda
