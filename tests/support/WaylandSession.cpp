/*
 * Brings up a compositor in a runtime folder of its own and lets tests run programs and shell
 * commands against it. The constructor launches sway or weston, then polls for what shows up in
 * that folder: the socket and, for sway, the display name its config writes out. Ready is set only
 * after the last of these steps, so a test checks Ok() before going on. The names found are then
 * passed to programs by Start and to shell commands by Run. Process ids collect in Started with
 * the compositor first, which makes it the last to be stopped.
 */
#include "support/WaylandSession.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A file that is missing or still empty gives an empty string, which the constructor's polling
// takes as "not yet".
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The compositor's socket in the runtime folder ("wayland-N"), once it is there.
std::string SocketIn(const std::string& folder) {
    std::error_code error;
    // With the error_code form an unreadable folder ends the loop instead of throwing, so the
    // caller can poll again.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The dot test passes over the lock file beside the socket: "wayland-1" is taken,
        // "wayland-1.lock" is not.
        if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos)
            return name;
    }
    return {};
}

// Gives the full path, as SWAYSOCK needs it, where SocketIn gives a bare name.
std::string SwaySocketIn(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sway-ipc.", 0) == 0)
            return entry.path().string();
    }
    return {};
}

} // namespace

// An early return leaves Ready false; whatever was started by then is in Started, so the
// destructor still ends it.
WaylandSession::WaylandSession(Compositor compositor)
    : Which(compositor) {
    // The folder is emptied first, so a socket or x-display left by an earlier run cannot pass for
    // this one's.
    const std::string artifacts = XSession::FreshFolder(compositor == Compositor::Sway ? "sway" : "weston");
    RuntimeFolder = artifacts + "/runtime";
    fs::create_directories(RuntimeFolder);
    fs::permissions(RuntimeFolder, fs::perms::owner_all);
    const std::string log = artifacts + "/compositor.log";
    std::vector<std::string> command;
    std::map<std::string, std::string> env{{"XDG_RUNTIME_DIR", RuntimeFolder}, {"HOME", artifacts}};
    if (compositor == Compositor::Sway) {
        // sway will not run as root: the tests do, so it runs as nobody, and XWayland lets
        // root's clients in. The display XWayland took is written where the test finds it.
        const std::string config = artifacts + "/sway.config";
        // The stream is a temporary, so the file is closed at the end of the statement, before
        // sway reads it. The backslash leaves $DISPLAY to the inner sh.
        std::ofstream(config) << "xwayland enable\n"
                              << "exec sh -c \"xhost +si:localuser:root >/dev/null; echo \\$DISPLAY > " << RuntimeFolder
                              << "/x-display\"\n";
        if (::geteuid() == 0) {
            if (const passwd* nobody = ::getpwnam("nobody")) {
                // As nobody, sway must be able to create its socket and x-display here. The log
                // needs no change of owner: it is opened before setpriv gives up root.
                for (const std::string& path : {RuntimeFolder, artifacts, config}) {
                    if (::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                        return;
                }
                // setpriv replaces itself with the command that follows, so CompositorPid is
                // sway's own pid.
                command = {"setpriv", "--reuid=nobody", "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"};
            }
        }
        command.insert(command.end(), {"sway", "-c", config});
        env.insert({{"WLR_BACKENDS", "headless"},
                    {"WLR_HEADLESS_OUTPUTS", "2"},
                    {"WLR_LIBINPUT_NO_DEVICES", "1"},
                    {"WLR_RENDERER", "pixman"}});
    } else {
        // Pixman draws the outputs (the headless default draws nothing), so screenshots show them.
        command = {
            "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280", "--height=800", "--idle-time=0",
            "--debug"};
    }
    CompositorPid = StartTestProgram(command, env, {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"}, log);
    if (CompositorPid < 0)
        return;
    Started.Pids.push_back(CompositorPid);
    if (!XSession::WaitFor([this] { return !(SocketName = SocketIn(RuntimeFolder)).empty(); }, 30s))
        return;
    if (compositor == Compositor::Sway) {
        const std::string written = RuntimeFolder + "/x-display";
        // The shell creates x-display before echo fills it, so an empty first line means another
        // round.
        if (!XSession::WaitFor([&] { return !(XDisplayName = FirstLine(written)).empty(); }, 30s))
            return;
        SwaySocket = SwaySocketIn(RuntimeFolder);
        if (!XSession::WaitFor([this] { return Run("xdpyinfo >/dev/null").ExitCode == 0; }, 30s))
            return;
    }
    Ready = true;
}

WaylandSession::~WaylandSession() {
    StopAll();
}

void WaylandSession::StopAll() {
    // Programs first, the compositor last.
    Started.StopAll(5s);
}

pid_t WaylandSession::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                            const std::string& logFile, bool withX) {
    std::map<std::string, std::string> all = env;
    // emplace keeps an entry that is already there, so a value the test put in env wins over the
    // session's.
    all.emplace("WAYLAND_DISPLAY", SocketName);
    all.emplace("XDG_RUNTIME_DIR", RuntimeFolder);
    // StartTestProgram removes these before it sets the variables in all, so the DISPLAY added for
    // withX survives.
    std::vector<std::string> unset{"QT_QPA_PLATFORM", "DISPLAY"};
    if (withX)
        all.emplace("DISPLAY", XDisplayName);
    const pid_t pid = StartTestProgram(argv, all, unset, logFile);
    if (pid > 0)
        Started.Pids.push_back(pid);
    return pid;
}

std::optional<int> WaylandSession::WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    return Started.WaitExit(pid, timeout);
}

void WaylandSession::Signal(pid_t pid, int number) {
    ::kill(pid, number);
}

CommandResult WaylandSession::Run(const std::string& command) const {
    std::string full = "env XDG_RUNTIME_DIR='" + RuntimeFolder + "' WAYLAND_DISPLAY='" + SocketName + "'";
    if (!XDisplayName.empty())
        full += " DISPLAY='" + XDisplayName + "'";
    if (!SwaySocket.empty())
        full += " SWAYSOCK='" + SwaySocket + "'";
    // The inner sh gives the variables to every part of a pipe or "&&" chain. As command stands in
    // single quotes, it must not contain one itself.
    full += " sh -c '" + command + "' 2>/dev/null";
    return RunShellCommand(full);
}

std::string WaylandSession::Screenshot(const std::string& name) const {
    // The name "tray" gives screenshots-tray/tray.png. The path comes back whether or not a
    // picture was made.
    const fs::path path = fs::path(XSession::FreshFolder("screenshots-" + name)) / (name + ".png");
    if (Which == Compositor::Sway) {
        Run("grim " + path.string());
    } else {
        // weston's screenshooter writes wayland-screenshot-*.png into the working folder.
        const fs::path folder = path.parent_path();
        Run("cd " + folder.string() + " && timeout 20 weston-screenshooter");
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().filename().string().rfind("wayland-screenshot", 0) == 0)
                fs::rename(entry.path(), path, error);
        }
    }
    return path.string();
}

} // namespace vorda
