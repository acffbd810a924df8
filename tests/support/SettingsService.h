#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace vorda {

// The real settings service (the built vorda-service) for tests: started on
// an ephemeral port of 127.0.0.1 with the database flags given, stopped with
// SIGTERM. Its output goes to the file service.log in the folder given, new at each start.
class SettingsService final {
public:
    SettingsService() = default;
    ~SettingsService() { Stop(); }
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    // database: "--db", file or "--database-url", url. False (with Error()) when it does not come up.
    bool Start(const std::vector<std::string>& database, const std::string& folder,
               const std::vector<std::string>& extra = {});
    void Stop();

    int Port() const { return ListeningPort; }
    pid_t Pid() const { return ProcessId; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(ListeningPort); }
    const std::string& Error() const { return Problem; }

    // vorda-service new-id / history on the same database; the printed text
    // (empty when the command fails). history is given the ID on standard input.
    std::string NewId() const;
    std::vector<std::string> NewIds(int count) const;
    std::string History(const std::string& id) const;

    static std::string Program();

private:
    std::string Command(std::vector<std::string> args, const std::string& input = {}) const;

    std::vector<std::string> Database;
    std::string Folder;
    std::string Problem;
    pid_t ProcessId = -1;
    int ListeningPort = 0;
};

// Sends request to 127.0.0.1:port and returns everything the server sends
// until it closes (bounded by limitSeconds). Empty when it cannot connect.
std::string LoopbackExchange(int port, const std::string& request, int limitSeconds = 20);

} // namespace vorda
