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
        error_ = std::string(NginxBinary) + " is missing (scripts/setup installs it)";
        return false;
    }
    folder_ = ChildProcess::TemporaryFolder("vorda-nginx");
    if (folder_.empty()) {
        error_ = "cannot make a temporary folder";
        return false;
    }
    const std::string log = folder_ + "/nginx.out";
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = ChildProcess::FreePort();
        const std::string config = folder_ + "/nginx.conf";
        std::ofstream(config) << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                              << "pid " << folder_ << "/nginx.pid;\nerror_log " << folder_ << "/error.log;\n"
                              << "events { worker_connections 64; }\n"
                              << "http {\n  access_log off;\n"
                              << "  client_body_temp_path " << folder_ << "/body;\n"
                              << "  proxy_temp_path " << folder_ << "/proxy;\n"
                              << "  fastcgi_temp_path " << folder_ << "/fastcgi;\n"
                              << "  uwsgi_temp_path " << folder_ << "/uwsgi;\n"
                              << "  scgi_temp_path " << folder_
                              << "/scgi;\n"
                              // The server block of the README, on loopback.
                              << "  server {\n    listen 127.0.0.1:" << port_ << " ssl;\n"
                              << "    server_name 127.0.0.1;\n"
                              << "    ssl_certificate " << certificate << ";\n"
                              << "    ssl_certificate_key " << key << ";\n"
                              << "    client_max_body_size 2m;\n"
                              << "    location / {\n      proxy_pass http://127.0.0.1:" << upstreamPort << ";\n"
                              << "      proxy_set_header X-Real-IP $remote_addr;\n    }\n  }\n}\n";
        pid_ = ChildProcess::Spawn({NginxBinary, "-e", folder_ + "/error.log", "-p", folder_, "-c", config}, log);
        if (pid_ < 0) {
            error_ = "cannot start nginx";
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ChildProcess::Accepts(port_))
                return true;
            if (ChildProcess::WaitEnd(pid_, std::chrono::milliseconds(0)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ChildProcess::Stop(pid_);
        pid_ = -1;
    }
    error_ = "nginx did not come up: " + ChildProcess::ReadFile(log) + ChildProcess::ReadFile(folder_ + "/error.log");
    return false;
}

void NginxProxy::Stop() {
    ChildProcess::Stop(pid_, std::chrono::seconds(5));
    pid_ = -1;
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}

} // namespace vorda
