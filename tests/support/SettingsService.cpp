/*
 * Runs the service program as a child process and talks to it in two ways. Start launches "serve"
 * and learns the port by polling the log for the line that announces it; Command runs the program
 * again for a single subcommand, with the database flags Start stored, and returns its output.
 * NewId, NewIds and History are thin layers over Command, so they need an earlier Start but not a
 * serving process. LoopbackExchange is independent of the class and exchanges raw bytes over TCP.
 */
#include "support/SettingsService.h"

#include "support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vorda {

std::string SettingsService::Program() {
    return VORDA_SERVICE_PROGRAM;
}

bool SettingsService::Start(const std::vector<std::string>& database, const std::string& folder,
                            const std::vector<std::string>& extra) {
    Stop();
    Database = database;
    Folder = folder;
    const std::string log = Folder + "/service.log";
    ::unlink(log.c_str()); // the port is read from this start's own first line
    // Port 0 lets the system choose, so the log is the only place the chosen port can be learned
    // from.
    std::vector<std::string> args = {Program(), "serve", "--port", "0"};
    args.insert(args.end(), database.begin(), database.end());
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessId = ChildProcess::Spawn(args, log);
    if (ProcessId < 0) {
        Problem = "cannot start " + Program();
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string marker = "listening on http://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = ChildProcess::ReadFile(log);
        const size_t at = text.find(marker);
        if (at != std::string::npos) {
            ListeningPort = std::stoi(text.substr(at + marker.size()));
            return true;
        }
        // A zero wait only polls. Forgetting the id keeps a later Stop from acting on a process
        // that has already ended.
        if (ChildProcess::WaitEnd(ProcessId, std::chrono::milliseconds(0))) {
            ProcessId = -1;
            Problem = "the service ended: " + text;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Problem = "the service did not start listening: " + ChildProcess::ReadFile(log);
    Stop();
    return false;
}

void SettingsService::Stop() {
    ChildProcess::Stop(ProcessId);
    ProcessId = -1;
}

// Each call reuses the same two files in Folder, so calls must not overlap. A failed command and
// one that prints nothing both return an empty string.
std::string SettingsService::Command(std::vector<std::string> args, const std::string& input) const {
    args.insert(args.begin(), Program());
    args.insert(args.end(), Database.begin(), Database.end());
    const std::string log = Folder + "/command.out";
    const std::string inputFile = Folder + "/command.in";
    ::unlink(log.c_str());
    std::ofstream(inputFile, std::ios::binary | std::ios::trunc) << input;
    if (ChildProcess::Run(args, log, std::chrono::seconds(60), inputFile) != 0)
        return {};
    return ChildProcess::ReadFile(log);
}

std::string SettingsService::NewId() const {
    std::string id = Command({"new-id"});
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    return id;
}

std::vector<std::string> SettingsService::NewIds(int count) const {
    const std::string text = Command({"new-id", "--count", std::to_string(count)});
    std::vector<std::string> ids;
    // Only text ended by a newline counts as an ID: "a\nb\n" gives "a" and "b", and an unfinished
    // last line is dropped.
    for (size_t at = 0; at < text.size();) {
        const size_t lf = text.find('\n', at);
        if (lf == std::string::npos)
            break;
        ids.push_back(text.substr(at, lf - at));
        at = lf + 1;
    }
    return ids;
}

std::string SettingsService::History(const std::string& id) const {
    return Command({"history"}, id + "\n");
}

// The reply ends when the server closes, or when a receive fails or times out; what arrived until
// then is returned. A request should therefore ask the server to close, or the last receive waits
// out the limit.
std::string LoopbackExchange(int port, const std::string& request, int limitSeconds) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    timeval limit{limitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < request.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the test program.
            const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return reply;
}

} // namespace vorda
