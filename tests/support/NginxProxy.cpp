/*
 * Runs nginx as a child process that ends TLS and forwards to a local port. Start writes a
 * configuration into a fresh temporary folder, spawns nginx and polls until its port takes
 * connections, trying up to three ports. Folder and Pid describe the one running instance; Stop
 * gives up both, and Start calls it first, so an object can be started again. Problem is set only
 * on failure, so Error() has meaning only after Start returned false.
 */
#include "support/NginxProxy.h"

#include "support/ChildProcess.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vorda {

namespace {

constexpr const char* NginxBinary = "/usr/sbin/nginx";

} // namespace

bool NginxProxy::Start(const std::string& certificate, const std::string& key, int upstreamPort) {
    Stop();
    if (::access(NginxBinary, X_OK) != 0) {
        Problem = std::string(NginxBinary) + " is missing (scripts/setup --test installs it)";
        return false;
    }
    Folder = ChildProcess::TemporaryFolder("vorda-nginx");
    if (Folder.empty()) {
        Problem = "cannot make a temporary folder";
        return false;
    }
    const std::string log = Folder + "/nginx.out";
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The port is free only at the moment of asking and another process may take it before
        // nginx binds, so each attempt asks for a new one and rewrites the configuration.
        ListeningPort = ChildProcess::FreePort();
        const std::string config = Folder + "/nginx.conf";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before nginx reads it. "daemon off" keeps nginx in the spawned process;
        // otherwise Pid would name a parent that exits at once.
        std::ofstream(config) << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                              << "pid " << Folder << "/nginx.pid;\nerror_log " << Folder << "/error.log;\n"
                              << "events { worker_connections 64; }\n"
                              << "http {\n  access_log off;\n"
                              << "  client_body_temp_path " << Folder << "/body;\n"
                              << "  proxy_temp_path " << Folder << "/proxy;\n"
                              << "  fastcgi_temp_path " << Folder << "/fastcgi;\n"
                              << "  uwsgi_temp_path " << Folder << "/uwsgi;\n"
                              << "  scgi_temp_path " << Folder
                              << "/scgi;\n"
                              // The server block of the README, on loopback.
                              << "  server {\n    listen 127.0.0.1:" << ListeningPort << " ssl;\n"
                              << "    server_name 127.0.0.1;\n"
                              << "    ssl_certificate " << certificate << ";\n"
                              << "    ssl_certificate_key " << key << ";\n"
                              << "    client_max_body_size 2m;\n"
                              << "    location / {\n      proxy_pass http://127.0.0.1:" << upstreamPort << ";\n"
                              << "      proxy_set_header X-Real-IP $remote_addr;\n    }\n  }\n}\n";
        // -e names the error log for the time before the configuration is read, and -p makes the
        // folder the base of relative paths.
        Pid = ChildProcess::Spawn({NginxBinary, "-e", Folder + "/error.log", "-p", Folder, "-c", config}, log);
        if (Pid < 0) {
            Problem = "cannot start nginx";
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ChildProcess::Accepts(ListeningPort))
                return true;
            // A zero limit only asks whether nginx has ended, for instance because the port was
            // taken; then the next attempt starts without waiting out the 15 seconds.
            if (ChildProcess::WaitEnd(Pid, std::chrono::milliseconds(0)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ChildProcess::Stop(Pid);
        Pid = -1;
    }
    // Read while the folder still exists: a failed Start leaves it to the next Stop, Start or the
    // destructor.
    Problem = "nginx did not come up: " + ChildProcess::ReadFile(log) + ChildProcess::ReadFile(Folder + "/error.log");
    return false;
}

void NginxProxy::Stop() {
    // The process goes first, as it could still write into the folder being removed. The
    // error_code overload of remove_all reports failures without throwing, which matters because
    // the destructor calls this.
    ChildProcess::Stop(Pid, std::chrono::seconds(5));
    Pid = -1;
    if (!Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Folder.clear();
    }
}

} // namespace vorda
