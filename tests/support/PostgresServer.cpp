/*
 * Builds a throwaway PostgreSQL cluster and drives it with initdb and pg_ctl. Start picks the
 * tools, makes the folder, settles its owner, runs initdb and then tries ports through
 * StartServer. The tools go through RunAsOwner, so the user that created the data directory also
 * starts and stops the server. Halt and Resume reuse the folder, port and options that Start
 * stored, while Stop deletes the folder and the data with it.
 */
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
    // With an error code, a missing directory gives an empty range instead of an exception, and
    // the result is then an empty path.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
        if (::access((entry.path() / "bin/pg_ctl").c_str(), X_OK) == 0)
            found.push_back(entry.path() / "bin");
    if (found.empty())
        return {};
    // Versions compare as numbers, since as text "9" would sort after "15". The name is taken from
    // the parent because each path ends in "bin".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

} // namespace

std::string PostgresServer::Url() const {
    return "postgresql://vorda@127.0.0.1:" + std::to_string(ListeningPort) + "/postgres";
}

int PostgresServer::RunAsOwner(std::vector<std::string> args, const std::string& log) {
    // The "--" ends runuser's own options, so flags such as -D reach the tool.
    if (AsNobody)
        args.insert(args.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
    return ChildProcess::Run(args, log, std::chrono::seconds(60));
}

bool PostgresServer::Start(const std::vector<std::string>& settings) {
    Stop();
    Bin = PostgresBin();
    if (Bin.empty()) {
        Problem = "PostgreSQL is not installed (scripts/setup --test installs it)";
        return false;
    }
    Folder = ChildProcess::TemporaryFolder("vorda-postgres");
    if (Folder.empty()) {
        Problem = "cannot make a temporary folder";
        return false;
    }
    AsNobody = ::geteuid() == 0;
    if (AsNobody) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(Folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            Problem = "cannot hand the folder to the user nobody";
            return false;
        }
    }
    const std::string data = Folder + "/data";
    const std::string log = Folder + "/setup.log";
    if (RunAsOwner({Bin + "/initdb", "-D", data, "-U", "vorda", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"},
                   log) != 0) {
        Problem = "initdb failed: " + ChildProcess::ReadFile(log);
        return false;
    }
    // {"a=1", "b=2"} becomes " -c a=1 -c b=2"; the leading space lets StartServer append it
    // directly.
    Options.clear();
    for (const std::string& setting : settings)
        Options += " -c " + setting;
    // Another process can take the free port before the server binds it, so each attempt asks for
    // a new one.
    for (int attempt = 0; attempt < 3 && !Running; ++attempt) {
        ListeningPort = ChildProcess::FreePort();
        Running = StartServer();
    }
    return Running;
}

bool PostgresServer::StartServer() {
    const std::string log = Folder + "/setup.log";
    // -k puts the Unix socket in the cluster's own folder, which its owner can write.
    const std::string options = "-h 127.0.0.1 -p " + std::to_string(ListeningPort) + " -k " + Folder + Options;
    if (RunAsOwner({Bin + "/pg_ctl", "start", "-D", Folder + "/data", "-w", "-t", "30", "-l", Folder + "/server.log",
                    "-o", options},
                   log) == 0)
        return true;
    Problem =
        "PostgreSQL did not start: " + ChildProcess::ReadFile(log) + ChildProcess::ReadFile(Folder + "/server.log");
    return false;
}

void PostgresServer::Halt() {
    if (!Running)
        return;
    RunAsOwner({Bin + "/pg_ctl", "stop", "-D", Folder + "/data", "-m", "immediate", "-w", "-t", "20"},
               Folder + "/setup.log");
    Running = false;
    Halted = true;
}

// A failed resume leaves Halted set, so it can be tried again on the same data.
bool PostgresServer::Resume() {
    if (!Halted)
        return Running;
    Running = StartServer();
    Halted = !Running;
    return Running;
}

void PostgresServer::Stop() {
    if (Running) {
        RunAsOwner({Bin + "/pg_ctl", "stop", "-D", Folder + "/data", "-m", "immediate", "-w", "-t", "20"},
                   Folder + "/setup.log");
        Running = false;
    }
    // Also reached when nothing runs, to remove what a failed Start left.
    if (!Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Folder.clear();
    }
    Halted = false;
}

} // namespace vorda
