#pragma once

// A private X server for end-to-end tests: Xvfb on a free display, optionally
// icewm (which has a system tray), helpers to run the real program and the X
// tools against it, and screenshots kept under the build folder. Every process
// it starts is ended when the session goes.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

struct Rect {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct CommandResult {
    int ExitCode = -1;
    std::string Output; // standard output, trailing newlines removed
};

// Runs a shell command line: its exit code (-1 when it did not end normally) and standard output.
CommandResult RunShellCommand(const std::string& commandLine);

// Starts a program of a test as XSession::Start does (own process group, output to logFile, the
// clock setter only recording, every service a closed loopback port), with the variables in
// unset removed and those in env set; the pid, or -1. For sessions of other display servers.
pid_t StartTestProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       const std::vector<std::string>& unset, const std::string& logFile,
                       const std::string& workingFolder = {});

// The processes a test session started, stopped in reverse order (the display server last).
// WaitExit reaps one: its exit code (128 + signal when killed), nullopt while it runs after timeout.
struct StartedPrograms {
    std::vector<pid_t> Pids;
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);
    void StopAll(std::chrono::milliseconds grace);
};

class XSession {
public:
    enum class Desktop { WithTray, BareServer };

    explicit XSession(Desktop desktop = Desktop::WithTray);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The server (and window manager) came up.
    bool Ok() const { return Ready; }
    const std::string& Display() const { return DisplayName; }

    // Starts a program with DISPLAY set and the extra variables; output goes to logFile. The
    // program's clock setter only records (VORDA_CLOCK_SETTER_LOG, logFile + ".clock" unless env names one),
    // and every service endpoint (VORDA_*_HOST) is a closed loopback port unless env names one.
    pid_t Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& logFile, const std::string& workingFolder = {});
    // Exit code of a started program, or nullopt when it did not end in time.
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);
    bool IsRunning(pid_t pid);
    void Signal(pid_t pid, int number);

    // A shell command with DISPLAY set.
    CommandResult Run(const std::string& command) const;

    // Polls until the condition holds; false after the timeout.
    static bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds poll = std::chrono::milliseconds(100));

    // Screen position of a window of that WM_CLASS docked in the tray, if any.
    std::optional<Rect> TrayIconOf(const std::string& wmClass) const;
    // Top-level windows (ids) of that WM_CLASS that are mapped.
    std::vector<std::string> VisibleWindows(const std::string& wmClass) const;
    // Name of a window (WM_NAME).
    std::string WindowName(const std::string& id) const;

    // Saves the screen as <build>/e2e-artifacts/<name>.png; the path.
    std::string Screenshot(const std::string& name) const;
    // Standard deviation of the grey levels of a part of a screenshot (0 = one flat colour).
    double Contrast(const std::string& picture, const Rect& area) const;

    // Folder for a test's files under <build>/e2e-artifacts, made empty.
    static std::string FreshFolder(const std::string& name);

private:
    void StopAll();
    // Starts Xvfb on a free display; number is empty when it did not come up.
    pid_t StartServer(std::string& number);

    bool Ready = false;
    std::string DisplayName;
    StartedPrograms Started;
};

} // namespace vorda
