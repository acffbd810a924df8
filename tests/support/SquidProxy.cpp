/*
 * Runs squid on a loopback port with a generated configuration, password file and hosts file.
 * Start checks the tools, prepares the folder and the files that stay the same, then builds a
 * configuration for each port it tries and passes it to TryStart. TryStart launches squid and
 * waits until the port accepts connections, the process ends or time runs out. Pid is -1 whenever
 * no process is held, and Folder stays set after a failure until Stop removes it, which the next
 * Start or the destructor does.
 */
#include "support/SquidProxy.h"

#include "support/ChildProcess.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace vorda {

namespace {

constexpr const char* SquidBinary = "/usr/sbin/squid";
constexpr const char* AuthHelper = "/usr/lib/squid/basic_ncsa_auth";
constexpr const char* Htpasswd = "/usr/bin/htpasswd";

using Clock = std::chrono::steady_clock;

} // namespace

bool SquidProxy::Start(const std::string& user, const std::string& password, const std::vector<int>& tunnelPorts,
                       const std::vector<std::string>& localNames) {
    Stop();
    // Checked before anything is created, so a missing tool is reported by its path and leaves no
    // folder behind.
    for (const char* tool : {SquidBinary, AuthHelper, Htpasswd})
        if (::access(tool, X_OK) != 0) {
            Problem = std::string(tool) + " is missing (scripts/setup --test installs it)";
            return false;
        }
    Folder = ChildProcess::TemporaryFolder("vorda-squid");
    if (Folder.empty()) {
        Problem = "cannot make a temporary folder";
        return false;
    }
    // As root squid drops to the proxy user, which must reach its files.
    const passwd* proxyUser = ::geteuid() == 0 ? ::getpwnam("proxy") : nullptr;
    ::chmod(Folder.c_str(), 0755);
    if (proxyUser && ::chown(Folder.c_str(), proxyUser->pw_uid, proxyUser->pw_gid) != 0) {
        Problem = "cannot hand the folder to the proxy user";
        return false;
    }

    const std::string passwords = Folder + "/passwd";
    // -c creates the file and -b takes the password from the arguments, so htpasswd does not
    // prompt for it.
    if (ChildProcess::Run({Htpasswd, "-b", "-c", "-m", passwords, user, password}, Folder + "/htpasswd.log",
                          std::chrono::seconds(10)) != 0) {
        Problem = "htpasswd failed: " + ChildProcess::ReadFile(Folder + "/htpasswd.log");
        return false;
    }
    ::chmod(passwords.c_str(), 0644);
    {
        // The block closes the stream, so the names are written out before squid can read the
        // file.
        std::ofstream hosts(Folder + "/hosts");
        hosts << "127.0.0.1 localhost\n";
        for (const std::string& name : localNames)
            hosts << "127.0.0.1 " << name << "\n";
    }
    ::chmod((Folder + "/hosts").c_str(), 0644);

    // The free port may be taken before squid binds it. The port is part of the configuration, so
    // each attempt writes a new one; after three failures Problem holds the last reason.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ListeningPort = ChildProcess::FreePort();
        std::ostringstream config;
        config << "http_port 127.0.0.1:" << ListeningPort << "\n"
               << "pid_filename " << Folder << "/squid.pid\n"
               << "cache_log " << Folder << "/cache.log\n"
               << "access_log " << Folder << "/access.log\n"
               << "cache_store_log none\n"
               << "netdb_filename none\n"
               << "coredump_dir " << Folder << "\n"
               << "cache deny all\n"
               << "cache_mem 4 MB\n"
               << "visible_hostname vorda-test\n"
               << "shutdown_lifetime 0 seconds\n"
               << "dns_nameservers 127.0.0.1\n"
               << "hosts_file " << Folder << "/hosts\n"
               << "auth_param basic program " << AuthHelper << " " << passwords << "\n"
               << "auth_param basic children 1 startup=1\n"
               << "auth_param basic realm vorda-test\n"
               << "acl CONNECT method CONNECT\n";
        // Squid applies the first http_access rule that matches, so the CONNECT denials must stand
        // before the rule that allows authenticated users. With tunnelPorts {8443}, a CONNECT to
        // 8443 passes on to the password check, while one to 443 is refused even with the right
        // password. An empty list refuses every tunnel.
        if (tunnelPorts.empty()) {
            config << "http_access deny CONNECT\n";
        } else {
            config << "acl tunnel_ports port";
            for (const int tunnelPort : tunnelPorts)
                config << " " << tunnelPort;
            config << "\nhttp_access deny CONNECT !tunnel_ports\n";
        }
        // REQUIRED accepts any user the password helper confirms; the final deny turns away
        // whatever is left.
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
    const std::string configPath = Folder + "/squid.conf";
    std::ofstream(configPath) << config;
    const std::string log = Folder + "/squid.out";
    // -N keeps squid in the foreground instead of detaching, so Pid is the process to poll and
    // stop.
    Pid = ChildProcess::Spawn({SquidBinary, "-N", "-f", configPath}, log);
    if (Pid < 0) {
        Problem = "cannot start squid";
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        // A process that exists may still be reading its configuration, so success means that the
        // port accepts a connection.
        if (ChildProcess::Accepts(ListeningPort))
            return true;
        if (ChildProcess::WaitEnd(Pid, std::chrono::milliseconds(0))) {
            Pid = -1;
            Problem = "squid ended: " + ChildProcess::ReadFile(log) + ChildProcess::ReadFile(Folder + "/cache.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Problem = "squid did not start listening: " + ChildProcess::ReadFile(Folder + "/cache.log");
    // The process must be gone before the next attempt, which uses the same folder, pid file and
    // logs.
    ChildProcess::Stop(Pid, std::chrono::milliseconds(0));
    Pid = -1;
    return false;
}

void SquidProxy::Stop() {
    // Nothing of a test proxy is worth squid's orderly shutdown, which takes it a second or two;
    // its helpers end with their input.
    ChildProcess::Stop(Pid, std::chrono::milliseconds(0));
    Pid = -1;
    // The folder goes only after the process has been stopped, since squid keeps its logs and pid
    // file there.
    if (!Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Folder.clear();
    }
    ListeningPort = 0;
}

} // namespace vorda
