#include "support/SquidProxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* SquidBinary = "/usr/sbin/squid";
constexpr const char* AuthHelper = "/usr/lib/squid/basic_ncsa_auth";
constexpr const char* Htpasswd = "/usr/bin/htpasswd";

using Clock = std::chrono::steady_clock;

// A port that was free a moment ago (squid needs the number in its config).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Runs a program with stdin from /dev/null and stdout/stderr into log; returns its pid or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for pid to end within the limit; true when it did.
bool WaitEnd(pid_t pid, std::chrono::milliseconds limit, int* status = nullptr) {
    const auto deadline = Clock::now() + limit;
    int s = 0;
    do {
        if (::waitpid(pid, &s, WNOHANG) == pid) {
            if (status)
                *status = s;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool SquidProxy::Start(const std::string& user, const std::string& password, const std::vector<int>& tunnelPorts,
                       const std::vector<std::string>& localNames) {
    Stop();
    for (const char* tool : {SquidBinary, AuthHelper, Htpasswd})
        if (::access(tool, X_OK) != 0) {
            error_ = std::string(tool) + " is missing (scripts/setup installs it)";
            return false;
        }
    std::string pattern = (std::filesystem::temp_directory_path() / "vorda-squid-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a temporary folder";
        return false;
    }
    folder_ = pattern;
    // As root squid drops to the proxy user, which must reach its files.
    const passwd* proxyUser = ::geteuid() == 0 ? ::getpwnam("proxy") : nullptr;
    ::chmod(folder_.c_str(), 0755);
    if (proxyUser && ::chown(folder_.c_str(), proxyUser->pw_uid, proxyUser->pw_gid) != 0) {
        error_ = "cannot hand the folder to the proxy user";
        return false;
    }

    const std::string passwords = folder_ + "/passwd";
    const pid_t maker = Spawn({Htpasswd, "-b", "-c", "-m", passwords, user, password}, folder_ + "/htpasswd.log");
    int status = 0;
    if (maker < 0 || !WaitEnd(maker, std::chrono::seconds(10), &status) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error_ = "htpasswd failed: " + ReadFile(folder_ + "/htpasswd.log");
        return false;
    }
    ::chmod(passwords.c_str(), 0644);
    {
        std::ofstream hosts(folder_ + "/hosts");
        hosts << "127.0.0.1 localhost\n";
        for (const std::string& name : localNames)
            hosts << "127.0.0.1 " << name << "\n";
    }
    ::chmod((folder_ + "/hosts").c_str(), 0644);

    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreePort();
        std::ostringstream config;
        config << "http_port 127.0.0.1:" << port_ << "\n"
               << "pid_filename " << folder_ << "/squid.pid\n"
               << "cache_log " << folder_ << "/cache.log\n"
               << "access_log " << folder_ << "/access.log\n"
               << "cache_store_log none\n"
               << "netdb_filename none\n"
               << "coredump_dir " << folder_ << "\n"
               << "cache deny all\n"
               << "cache_mem 4 MB\n"
               << "visible_hostname vorda-test\n"
               << "shutdown_lifetime 0 seconds\n"
               << "dns_nameservers 127.0.0.1\n"
               << "hosts_file " << folder_ << "/hosts\n"
               << "auth_param basic program " << AuthHelper << " " << passwords << "\n"
               << "auth_param basic children 1 startup=1\n"
               << "auth_param basic realm vorda-test\n"
               << "acl CONNECT method CONNECT\n";
        if (tunnelPorts.empty()) {
            config << "http_access deny CONNECT\n";
        } else {
            config << "acl tunnel_ports port";
            for (const int tunnelPort : tunnelPorts)
                config << " " << tunnelPort;
            config << "\nhttp_access deny CONNECT !tunnel_ports\n";
        }
        config << "acl authenticated proxy_auth REQUIRED\n"
               << "http_access allow authenticated\n"
               << "http_access deny all\n";
        if (proxyUser)
            config << "cache_effective_user proxy\n";
        if (TryStart(config.str()))
            return true;
    }
    return false;
}

bool SquidProxy::TryStart(const std::string& config) {
    const std::string configPath = folder_ + "/squid.conf";
    std::ofstream(configPath) << config;
    const std::string log = folder_ + "/squid.out";
    pid_ = Spawn({SquidBinary, "-N", "-f", configPath}, log);
    if (pid_ < 0) {
        error_ = "cannot start squid";
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (Accepts(port_))
            return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "squid ended: " + ReadFile(log) + ReadFile(folder_ + "/cache.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "squid did not start listening: " + ReadFile(folder_ + "/cache.log");
    ::kill(pid_, SIGKILL);
    WaitEnd(pid_, std::chrono::seconds(5));
    pid_ = -1;
    return false;
}

void SquidProxy::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!WaitEnd(pid_, std::chrono::seconds(10))) {
            ::kill(pid_, SIGKILL);
            WaitEnd(pid_, std::chrono::seconds(5));
        }
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
    port_ = 0;
}
