#pragma once

#include <string>
#include <sys/types.h>

namespace vorda {

// A real TLS-terminating reverse proxy for tests: nginx on an ephemeral port
// of 127.0.0.1 with the given certificate, passing every request to a plain
// HTTP server on loopback, the way the settings service is deployed. One
// process (no workers to switch users), config, logs and temporary files in a
// temporary folder that is removed on stop.
class NginxProxy final {
public:
    NginxProxy() = default;
    ~NginxProxy() { Stop(); }
    NginxProxy(const NginxProxy&) = delete;
    NginxProxy& operator=(const NginxProxy&) = delete;

    // False (with Error()) when nginx is missing or does not come up.
    bool Start(const std::string& certificate, const std::string& key, int upstreamPort);
    void Stop();

    int Port() const { return ListeningPort; }
    const std::string& Error() const { return Problem; }

private:
    std::string Folder;
    std::string Problem;
    pid_t Pid = -1;
    int ListeningPort = 0;
};

} // namespace vorda
