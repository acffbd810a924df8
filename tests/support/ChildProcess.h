#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vorda {

// Starting the real servers that tests talk to: a child process with its
// output in a log file, and bounded waits for it.
namespace ChildProcess {

// Runs args[0] (a path) with stdin from input (by default /dev/null) and stdout
// and stderr appended to log; extraEnvironment entries ("NAME=value") are added.
// The pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& extraEnvironment = {}, const std::string& input = "/dev/null");
// Waits for pid to end within limit; true (with its status) when it did.
bool WaitEnd(pid_t pid, std::chrono::milliseconds limit, int* status = nullptr);
// SIGTERM, then SIGKILL when it has not ended within limit.
void Stop(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Runs a program to its end (bounded); its exit code, or -1. Output goes to
// log; stdin comes from the file input.
int Run(const std::vector<std::string>& args, const std::string& log,
        std::chrono::milliseconds limit = std::chrono::seconds(60), const std::string& input = "/dev/null");

std::string ReadFile(const std::string& path);
// A fresh folder under the temporary folder, or empty.
std::string TemporaryFolder(const std::string& prefix);
// A loopback port that was free a moment ago.
int FreePort();
// Something on 127.0.0.1 takes connections on port.
bool Accepts(int port);

} // namespace ChildProcess

} // namespace vorda
