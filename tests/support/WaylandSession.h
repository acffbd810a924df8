#pragma once

// A private headless Wayland compositor for end-to-end tests: sway (wlroots' headless
// backend, two outputs side by side, XWayland) or weston (its headless backend, no
// XWayland). Programs start with WAYLAND_DISPLAY set, and with the XWayland display when
// asked; X tools, swaymsg and screenshots run against the session. Everything it starts
// ends when the session goes.

#include "support/XSession.h"

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

class WaylandSession {
public:
    enum class Compositor { Sway, Weston };

    explicit WaylandSession(Compositor compositor);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // The compositor came up (and, for sway, its XWayland display).
    bool Ok() const { return Ready; }
    // XWayland's display (sway only).
    const std::string& XDisplay() const { return XDisplayName; }

    // Starts a program in the session; DISPLAY is XWayland's when withX, else unset.
    pid_t Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& logFile, bool withX);
    std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout);
    void Signal(pid_t pid, int number);

    // A shell command with the session's variables (DISPLAY, WAYLAND_DISPLAY, SWAYSOCK).
    CommandResult Run(const std::string& command) const;
    // Saves the outputs as <build>/e2e-artifacts/<name>.png; the path.
    std::string Screenshot(const std::string& name) const;

private:
    void StopAll();

    Compositor Which;
    bool Ready = false;
    std::string RuntimeFolder; // XDG_RUNTIME_DIR of the session
    std::string SocketName;    // WAYLAND_DISPLAY
    std::string XDisplayName;
    std::string SwaySocket;
    pid_t CompositorPid = -1;
    StartedPrograms Started;
};

} // namespace vorda
