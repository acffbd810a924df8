#pragma once

// Whether there is a graphical desktop to start on. The toolkit, finding none, aborts inside
// the application object's constructor; start-up asks here first and ends with a message.
// The check is cheap: a connection to the local X server's socket, with no handshake (a display
// on another machine gets a full X connection), or to the Wayland socket. What it holds of the X
// server stays open until the application object is made (NoDisplayExit ends it): an X server
// with no other client resets when its last client leaves, and would refuse the toolkit's
// connection for that moment.

#include <QString>

class QTranslator;

#include <string>
#include <vector>

namespace vorda {

// What the toolkit is asked to start on, from its own options and the environment.
struct DisplayRequest {
    std::vector<std::string> Platforms;  // -platform, else QT_QPA_PLATFORM, split at ';'; empty: the toolkit chooses
    std::string X11Display;              // -display, else DISPLAY
    std::string WaylandSocket;           // the socket WAYLAND_DISPLAY names (a bare name lies in XDG_RUNTIME_DIR)
    bool WaylandConnectionGiven = false; // WAYLAND_SOCKET: the starter handed over a connection
};

// args: the program's arguments after its name, the toolkit's own among them.
DisplayRequest DisplayRequestOf(const std::vector<std::string>& args);

// The folders the toolkit loads its platform plugins from.
std::vector<std::string> PlatformPluginFolders();

// True when a platform the toolkit may choose can start: an X server that takes a connection,
// a Wayland compositor listening with the toolkit's Wayland plugin installed, or a platform
// that needs no desktop (offscreen, vnc, ...).
bool DisplayUsable(const DisplayRequest& request, const std::vector<std::string>& pluginFolders);
// The same with PlatformPluginFolders, looked up only when a Wayland display is tried.
bool DisplayUsable(const DisplayRequest& request);

// The one line a start without a desktop prints. Before the application object exists no
// translator is installed: early, when given, translates it instead.
QString NoDisplayText(const QTranslator* early = nullptr);

// While one lives, a fatal message of the toolkit ends the program with NoDisplayText on
// standard error and exit code 1 instead of an abort: made around the application object's
// construction, for a desktop the check above let through but the platform plugin could not use
// (an X server that turns the program away, a plugin that loads but cannot start). The toolkit's
// other messages meanwhile are passed on at its end, so such a start prints that one line only.
// Its end also lets go of what the check holds of the X server.
class NoDisplayExit final {
public:
    NoDisplayExit();
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;
};

} // namespace vorda
