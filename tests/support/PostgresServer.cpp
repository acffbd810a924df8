#include "support/PostgresServer.h"

#include "support/ChildProcess.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace vorda {

namespace {

// The newest installed server's tools, e.g. /usr/lib/postgresql/15/bin.
std::string PostgresBin() {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
        if (::access((entry.path() / "bin/pg_ctl").c_str(), X_OK) == 0)
            found.push_back(entry.path() / "bin");
    if (found.empty())
        return {};
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

} // namespace

std::string PostgresServer::Url() const {
    return "postgresql://vorda@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

int PostgresServer::RunAsOwner(std::vector<std::string> args, const std::string& log) {
    if (asNobody_)
        args.insert(args.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
    return ChildProcess::Run(args, log, std::chrono::seconds(60));
}

bool PostgresServer::Start(const std::vector<std::string>& settings) {
    Stop();
    bin_ = PostgresBin();
    if (bin_.empty()) {
        error_ = "PostgreSQL is not installed (scripts/setup installs it)";
        return false;
    }
    folder_ = ChildProcess::TemporaryFolder("vorda-postgres");
    if (folder_.empty()) {
        error_ = "cannot make a temporary folder";
        return false;
    }
    asNobody_ = ::geteuid() == 0;
    if (asNobody_) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "cannot hand the folder to the user nobody";
            return false;
        }
    }
    const std::string data = folder_ + "/data";
    const std::string log = folder_ + "/setup.log";
    if (RunAsOwner(
            {bin_ + "/initdb", "-D", data, "-U", "vorda", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"},
            log) != 0) {
        error_ = "initdb failed: " + ChildProcess::ReadFile(log);
        return false;
    }
    options_.clear();
    for (const std::string& setting : settings)
        options_ += " -c " + setting;
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = ChildProcess::FreePort();
        running_ = StartServer();
    }
    return running_;
}

bool PostgresServer::StartServer() {
    const std::string log = folder_ + "/setup.log";
    const std::string options = "-h 127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_ + options_;
    if (RunAsOwner({bin_ + "/pg_ctl", "start", "-D", folder_ + "/data", "-w", "-t", "30", "-l", folder_ + "/server.log",
                    "-o", options},
                   log) == 0)
        return true;
    error_ =
        "PostgreSQL did not start: " + ChildProcess::ReadFile(log) + ChildProcess::ReadFile(folder_ + "/server.log");
    return false;
}

void PostgresServer::Halt() {
    if (!running_)
        return;
    RunAsOwner({bin_ + "/pg_ctl", "stop", "-D", folder_ + "/data", "-m", "immediate", "-w", "-t", "20"},
               folder_ + "/setup.log");
    running_ = false;
    halted_ = true;
}

bool PostgresServer::Resume() {
    if (!halted_)
        return running_;
    running_ = StartServer();
    halted_ = !running_;
    return running_;
}

void PostgresServer::Stop() {
    if (running_) {
        RunAsOwner({bin_ + "/pg_ctl", "stop", "-D", folder_ + "/data", "-m", "immediate", "-w", "-t", "20"},
                   folder_ + "/setup.log");
        running_ = false;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
    halted_ = false;
}

} // namespace vorda
