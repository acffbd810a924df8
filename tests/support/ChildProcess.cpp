/*
 * Starts programs for tests, waits for them with a time limit and ends them, with small helpers
 * for their log files, folders and local ports. Spawn returns at once with a process id, which the
 * caller later hands to WaitEnd or Stop so that the child is reaped. Run joins these steps into
 * one blocking call.
 */
#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace vorda {

namespace ChildProcess {

// The program in args[0] must be given as a path, since posix_spawn does not search PATH. Returns
// -1 when the start fails.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& extraEnvironment, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the opening of descriptor 1, so that errors land in the same log as the output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    for (const std::string& e : extraEnvironment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Polls every 10 ms, and at least once even with a limit of zero. True means the child has been
// reaped, so its id must not be used again; status is written only then.
bool WaitEnd(pid_t pid, std::chrono::milliseconds limit, int* status) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int s = 0;
    do {
        if (::waitpid(pid, &s, WNOHANG) == pid) {
            if (status)
                *status = s;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void Stop(pid_t pid, std::chrono::milliseconds limit) {
    // Lets a failed Spawn's -1 be passed in: kill would take -1 as every process it may signal,
    // and 0 as its own group.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    if (!WaitEnd(pid, limit)) {
        ::kill(pid, SIGKILL);
        // Reaps the killed child, which would otherwise stay as a zombie.
        WaitEnd(pid, std::chrono::seconds(5));
    }
}

int Run(const std::vector<std::string>& args, const std::string& log, std::chrono::milliseconds limit,
        const std::string& input) {
    const pid_t pid = Spawn(args, log, {}, input);
    if (pid < 0)
        return -1;
    int status = 0;
    if (!WaitEnd(pid, limit, &status)) {
        ::kill(pid, SIGKILL);
        WaitEnd(pid, std::chrono::seconds(5));
        return -1;
    }
    // An exit code of 3 gives 3; death by a signal gives -1, as do a failed start and a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port is still zero here, which makes the system pick a free one; getsockname then reads
    // which.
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

} // namespace ChildProcess

} // namespace vorda
