/*
 * Runs an Xvfb for one test, on request with icewm and its tray, and offers helpers that start
 * programs, read the window tree and take pictures. The constructor tries display numbers until a
 * server answers, then keeps the name in DisplayName, which Start and Run hand on. Started lists
 * the process ids in order of starting; its StopAll goes through them backwards and relies on
 * WaitExit to reap each one. StartTestProgram, RunShellCommand, WaitFor and FreshFolder need no X
 * session and serve the Wayland one too.
 */
#include "support/XSession.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ArtifactsFolder() {
#ifdef VORDA_BINARY_DIR
    const fs::path folder = fs::path(VORDA_BINARY_DIR) / "e2e-artifacts";
#else
    const fs::path folder = fs::temp_directory_path() / "vorda-e2e-artifacts";
#endif
    fs::create_directories(folder);
    return folder.string();
}

// xwininfo shows the depth of a window by leading spaces, so this number tells a child from a
// sibling. A blank line counts as 0.
int Indent(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? 0 : static_cast<int>(first);
}

// "... 24x24+0+0  +1095+775" -> width, height and the absolute position.
std::optional<Rect> AbsoluteGeometry(const std::string& line) {
    // Reading starts after the last ')' because names and classes may hold digits and brackets of
    // their own.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    Rect r;
    int relX = 0, relY = 0;
    // %d takes the sign along, so "+1095" and "-5" both parse. In the example above W and H become
    // 24, X 1095 and Y 775; with fewer than six numbers there is no position.
    if (std::sscanf(line.c_str() + close + 1, " %dx%d%d%d %d%d", &r.W, &r.H, &relX, &relY, &r.X, &r.Y) != 6)
        return std::nullopt;
    return r;
}

} // namespace

namespace {

// A display number of our own: many test programs start and stop servers at once, and a number
// that another server has just given up can lose its socket to that server's clean-up.
int RandomDisplayNumber() {
    // Being static, the generator carries on between attempts, so a retry does not begin the same
    // sequence again. The pid in the seed keeps programs started at the same moment apart.
    static std::mt19937 random(static_cast<unsigned>(::getpid()) ^
                               static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(200, 30000)(random);
}

} // namespace

// Returns -1 only when the pipe or the fork fails. Otherwise the pid comes back even if number
// stayed empty, and the caller has to stop that process.
pid_t XSession::StartServer(std::string& number) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const std::string display = ":" + std::to_string(RandomDisplayNumber());
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(fds[0]);
        ::setpgid(0, 0);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        // The write end stays open across exec, so Xvfb can be told its descriptor number as text.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // With the parent's write end closed, the server holds the last one: if it dies, the pipe ends
    // and the loop below stops early instead of waiting out the 30 s.
    if (server < 0) {
        ::close(fds[0]);
        return -1;
    }
    // The server writes its display number once it accepts clients; it ends at once when the
    // number is taken.
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // poll returns at least every 200 ms, so the deadline is checked even while the server stays
    // silent.
    while (std::chrono::steady_clock::now() < deadline && ::poll(&p, 1, 200) >= 0) {
        char c = 0;
        // After a poll that merely timed out revents is 0; reading then would block past the
        // deadline.
        if ((p.revents & (POLLIN | POLLHUP)) != 0) {
            // "742" and a newline make number "742"; end of file before any digit leaves it empty.
            if (::read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
    }
    ::close(fds[0]);
    return server;
}

XSession::XSession(Desktop desktop) {
    for (int attempt = 0; attempt < 5 && DisplayName.empty(); ++attempt) {
        std::string number;
        const pid_t server = StartServer(number);
        if (server < 0)
            return;
        // Listed before the check, so that StopAll below can end a server that failed it.
        Started.Pids.push_back(server);
        DisplayName = number.empty() ? std::string() : ":" + number;
        if (!DisplayName.empty() && Run("xdpyinfo >/dev/null 2>&1").ExitCode == 0)
            break;
        // An empty name is what makes the loop try again.
        DisplayName.clear();
        StopAll();
    }
    if (DisplayName.empty())
        return;
    const std::string number = DisplayName.substr(1);
    if (desktop == Desktop::WithTray) {
        Start({"icewm"}, {}, ArtifactsFolder() + "/icewm-" + number + ".log");
        // Ready once the window manager owns the tray selection's proxy window.
        if (!WaitFor([this] { return Run("xwininfo -root -tree | grep -q '\"SystemTray\"'").ExitCode == 0; }, 30s))
            return;
    }
    Ready = true;
}

XSession::~XSession() {
    StopAll();
}

pid_t StartTestProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                       const std::vector<std::string>& unset, const std::string& logFile,
                       const std::string& workingFolder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        // The order decides who wins: inherited variables go first, then the defaults are set, and
        // env comes last so that it can replace both.
        for (const std::string& name : unset)
            ::unsetenv(name.c_str());
        // Tests run as root: a program started here never sets the machine's clock, it records
        // the moment instead (a test that wants to see them names its own file).
        ::setenv("VORDA_CLOCK_SETTER_LOG", (logFile + ".clock").c_str(), 1);
        // Nothing a test starts talks to the outside: every service the program knows is a closed
        // port on loopback unless the test names its own server.
        for (const char* name : {"VORDA_WEB_HOST", "VORDA_SYNC_HOST", "VORDA_UPDATE_HOST", "VORDA_RATES_HOST"})
            ::setenv(name, "http://127.0.0.1:9", 1);
        ::setenv("VORDA_DAYTIME_HOSTS", "127.0.0.1:9", 1);
        for (const auto& [name, value] : env)
            ::setenv(name.c_str(), value.c_str(), 1);
        // The log was opened before this change of folder, so a relative logFile counts from the
        // test's own folder. The exit codes 126 (no such folder) and 127 (program not run) reach
        // the test through WaitExit.
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        // execvp needs the closing null. The pointers lead into argv, which must hold at least the
        // program's name.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

pid_t XSession::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                      const std::string& logFile, const std::string& workingFolder) {
    std::map<std::string, std::string> all = env;
    all.emplace("DISPLAY", DisplayName);
    // Without WAYLAND_DISPLAY and a preset Qt platform, the program falls back to the X display
    // given here.
    const pid_t pid = StartTestProgram(argv, all, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, logFile, workingFolder);
    if (pid > 0)
        Started.Pids.push_back(pid);
    return pid;
}

std::optional<int> StartedPrograms::WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // A reaped pid may be given to another process, so it leaves the list and StopAll does
            // not signal it.
            std::erase(Pids, pid);
            // A program ended by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // waitpid fails for a pid that is no longer a child; that ends the wait at once with the
        // same nullopt as a timeout.
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

void StartedPrograms::StopAll(std::chrono::milliseconds grace) {
    // Programs first, the server last.
    const std::vector<pid_t> running(Pids.rbegin(), Pids.rend());
    // The loop runs over a copy, since WaitExit erases from Pids.
    for (const pid_t pid : running) {
        // The negative pid reaches the whole process group, children of the program included. The
        // single pid is the fallback for when there is no such group.
        if (::kill(-pid, SIGTERM) != 0)
            ::kill(pid, SIGTERM);
        if (!WaitExit(pid, grace)) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            WaitExit(pid, 2s);
        }
    }
    Pids.clear();
}

void XSession::StopAll() {
    Started.StopAll(3s);
}

std::optional<int> XSession::WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    return Started.WaitExit(pid, timeout);
}

// waitpid gives 0 only while the child runs. For an ended one this call takes the exit status, so
// a test that wants the code asks WaitExit instead.
bool XSession::IsRunning(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

// Signals this one process, not its group as StopAll does.
void XSession::Signal(pid_t pid, int number) {
    ::kill(pid, number);
}

CommandResult RunShellCommand(const std::string& full) {
    CommandResult result;
    FILE* pipe = ::popen(full.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n = 0;
    // Output is read to its end before pclose; a command stuck on a full pipe would never finish.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!result.Output.empty() && result.Output.back() == '\n')
        result.Output.pop_back();
    return result;
}

CommandResult XSession::Run(const std::string& command) const {
    // The assignment holds for the first command of a pipe only: in "xwininfo ... | grep ..." it
    // is xwininfo that gets DISPLAY.
    const std::string full = "DISPLAY=" + DisplayName + " " + command + " 2>/dev/null";
    return RunShellCommand(full);
}

bool XSession::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                       std::chrono::milliseconds poll) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Checked before the deadline, so the condition gets one try even with a timeout of zero.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(poll);
    }
}

std::optional<Rect> XSession::TrayIconOf(const std::string& wmClass) const {
    std::istringstream tree(Run("xwininfo -root -tree").Output);
    std::string line;
    // -1 means the line is outside the tray's part of the tree.
    int trayIndent = -1;
    // xwininfo prints the class as ("instance" "Class"); with the bracket in front, the text
    // matches the instance name alone.
    const std::string wanted = "(\"" + wmClass + "\"";
    while (std::getline(tree, line)) {
        const int indent = Indent(line);
        if (line.find("\"SystemTray\"") != std::string::npos) {
            trayIndent = indent;
            continue;
        }
        // With the tray at indent 8, windows at 12 lie inside it and the next one at 8 or less
        // ends it. The "0x" test keeps blank lines, which have indent 0, from ending it too early.
        if (trayIndent >= 0 && indent <= trayIndent && line.find("0x") != std::string::npos)
            trayIndent = -1;
        if (trayIndent >= 0 && line.find(wanted) != std::string::npos)
            return AbsoluteGeometry(line);
    }
    return std::nullopt;
}

std::vector<std::string> XSession::VisibleWindows(const std::string& wmClass) const {
    std::vector<std::string> ids;
    // The anchors ask for the whole class name, so "vorda" does not find "vorda-x". No match
    // leaves the output and the list empty.
    std::istringstream out(Run("xdotool search --onlyvisible --class '^" + wmClass + "$'").Output);
    for (std::string id; std::getline(out, id);) {
        if (!id.empty())
            ids.push_back(id);
    }
    return ids;
}

std::string XSession::WindowName(const std::string& id) const {
    return Run("xdotool getwindowname " + id).Output;
}

std::string XSession::Screenshot(const std::string& name) const {
    const std::string path = ArtifactsFolder() + "/" + name + ".png";
    Run("import -window root '" + path + "'");
    return path;
}

double XSession::Contrast(const std::string& picture, const Rect& area) const {
    std::ostringstream command;
    // A 24 by 24 area at 1095, 775 becomes "24x24+1095+775".
    command << "convert '" << picture << "' -crop " << area.W << "x" << area.H << "+" << area.X << "+" << area.Y
            << " -colorspace Gray -format '%[fx:standard_deviation]' info:";
    const CommandResult result = Run(command.str());
    // A failed convert counts as 0.0, one flat colour, so a test that expects something drawn
    // fails.
    return result.ExitCode == 0 ? std::atof(result.Output.c_str()) : 0.0;
}

std::string XSession::FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(ArtifactsFolder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

} // namespace vorda
