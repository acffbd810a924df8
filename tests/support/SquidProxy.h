#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace vorda {

// A real HTTP proxy for tests: squid with Basic authentication on an
// ephemeral port of 127.0.0.1, started in the foreground with its own config,
// password file, pid and logs in a temporary folder that is removed on stop.
// Start and stop are bounded in time.
class SquidProxy final {
public:
    SquidProxy() = default;
    ~SquidProxy() { Stop(); }
    SquidProxy(const SquidProxy&) = delete;
    SquidProxy& operator=(const SquidProxy&) = delete;

    // Starts squid accepting one user. CONNECT tunnels are allowed only to the
    // given ports, as squid installations allow them only to 443. Host names in
    // localNames resolve to 127.0.0.1 for squid (its own hosts file), so a test
    // can fetch a "remote" name that reaches its loopback server. False (with
    // Error() saying why) when it cannot run.
    bool Start(const std::string& user, const std::string& password, const std::vector<int>& tunnelPorts = {},
               const std::vector<std::string>& localNames = {});
    void Stop();

    int Port() const { return ListeningPort; }
    const std::string& Error() const { return Problem; }

private:
    bool TryStart(const std::string& config);

    std::string Folder;
    std::string Problem;
    pid_t Pid = -1;
    int ListeningPort = 0;
};

} // namespace vorda
