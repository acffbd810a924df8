#include "platform/DisplayCheck.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const size_t end = text.find(separator);
        if (end != 0)
            parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// The value of the toolkit option -name (or --name) in args; empty when it is not given.
std::string ToolkitOption(const std::vector<std::string>& args, std::string_view name) {
    std::string value;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name)
            value = args[i + 1];
    }
    return value;
}

// What the check holds of the X server until the toolkit has its own connection: a server with
// no other client resets when its last one leaves (even one that never got past connecting),
// and refuses connections for that moment. On this machine that is the bare socket; a display
// elsewhere gets a full connection, the way the toolkit will reach it.
int HeldSocket = -1;
xcb_connection_t* HeldConnection = nullptr;

void ReleaseHeld() {
    if (HeldSocket >= 0)
        ::close(std::exchange(HeldSocket, -1));
    if (HeldConnection != nullptr)
        xcb_disconnect(std::exchange(HeldConnection, nullptr));
}

// A connected socket to address (size bytes of it), or -1.
int ConnectedSocket(const sockaddr_un& address, socklen_t size) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// The number of a display on this machine (":0", ":1.0", "unix:2"); nothing for any other name.
std::optional<int> LocalDisplayNumber(const std::string& display) {
    if (!display.starts_with(':') && !display.starts_with("unix:"))
        return std::nullopt;
    char* host = nullptr;
    int number = 0;
    int screen = 0;
    const bool parsed = xcb_parse_display(display.c_str(), &host, &number, &screen) != 0;
    std::free(host);
    return parsed ? std::optional<int>(number) : std::nullopt;
}

// A socket connected to the local X server with that number, where the X library looks for it:
// the abstract name first, then the file; -1 when neither takes the connection.
int LocalXServerSocket(int number) {
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t start = abstract ? 1 : 0; // an abstract name starts with a NUL
        const int length =
            std::snprintf(address.sun_path + start, sizeof address.sun_path - start, "/tmp/.X11-unix/X%d", number);
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + static_cast<size_t>(length));
        if (const int fd = ConnectedSocket(address, size); fd >= 0)
            return fd;
    }
    return -1;
}

// A local server counts when its socket takes a connection; whether it then lets the toolkit in
// is the toolkit's to find out (a refusal ends in NoDisplayExit's line). The handshake is left out:
// it costs a round trip to the server, and the toolkit makes its own right after.
bool X11Reachable(const std::string& display) {
    if (display.empty())
        return false;
    if (const std::optional<int> number = LocalDisplayNumber(display)) {
        const int fd = LocalXServerSocket(*number);
        if (fd < 0)
            return false;
        ReleaseHeld();
        HeldSocket = fd;
        return true;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    ReleaseHeld();
    HeldConnection = connection;
    return true;
}

bool SocketListening(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ConnectedSocket(address, sizeof address);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool WaylandPluginInstalled(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
            const std::string name = file->path().filename().string();
            if (name.starts_with("libqwayland") && name.ends_with(".so"))
                return true;
        }
    }
    return false;
}

// pluginFolders() gives the folders when they are needed.
template <typename Folders>
bool WaylandReachable(const DisplayRequest& request, const Folders& pluginFolders) {
    return (request.WaylandConnectionGiven || SocketListening(request.WaylandSocket)) &&
           WaylandPluginInstalled(pluginFolders());
}

template <typename Folders>
bool Usable(const DisplayRequest& request, const Folders& pluginFolders) {
    if (request.Platforms.empty())
        return X11Reachable(request.X11Display) || WaylandReachable(request, pluginFolders);
    for (const std::string& platform : request.Platforms) {
        const std::string_view name = std::string_view(platform).substr(0, platform.find(':'));
        if (name == "xcb") {
            if (X11Reachable(request.X11Display))
                return true;
        } else if (name.starts_with("wayland")) {
            if (WaylandReachable(request, pluginFolders))
                return true;
        } else {
            return true; // offscreen, minimal, vnc, eglfs, ...: not a desktop this check knows
        }
    }
    return false;
}

QtMessageHandler PreviousMessageHandler = nullptr;

// The toolkit's other messages while the application object is made, passed on once it is: a
// start that ends in a fatal one prints only the no-display line.
struct HeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};
std::mutex HeldMessagesLock;
std::vector<HeldMessage> HeldMessages;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (PreviousMessageHandler != nullptr)
        PreviousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void ExitWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        const auto text = [](const char* part) { return part != nullptr ? std::string(part) : std::string(); };
        const std::lock_guard lock(HeldMessagesLock);
        HeldMessages.push_back(
            {type, text(context.file), context.line, text(context.function), text(context.category), message});
        return;
    }
    std::fprintf(stderr, "%s\n", NoDisplayText().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void PassOnHeldMessages() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(HeldMessagesLock);
        held.swap(HeldMessages);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.File.empty() ? nullptr : m.File.c_str(), m.Line,
                                         m.Function.empty() ? nullptr : m.Function.c_str(),
                                         m.Category.empty() ? nullptr : m.Category.c_str());
        PassOn(m.Type, context, m.Text);
    }
}

} // namespace

DisplayRequest DisplayRequestOf(const std::vector<std::string>& args) {
    DisplayRequest request;
    std::string platforms = ToolkitOption(args, "platform");
    if (platforms.empty())
        platforms = EnvOrEmpty("QT_QPA_PLATFORM");
    request.Platforms = SplitAt(platforms, ';');
    request.X11Display = ToolkitOption(args, "display");
    if (request.X11Display.empty())
        request.X11Display = EnvOrEmpty("DISPLAY");
    const std::string wayland = EnvOrEmpty("WAYLAND_DISPLAY");
    if (!wayland.empty()) {
        const std::string runtime = EnvOrEmpty("XDG_RUNTIME_DIR");
        if (wayland.front() == '/')
            request.WaylandSocket = wayland;
        else if (!runtime.empty())
            request.WaylandSocket = runtime + "/" + wayland;
    }
    request.WaylandConnectionGiven = !EnvOrEmpty("WAYLAND_SOCKET").empty();
    return request;
}

std::vector<std::string> PlatformPluginFolders() {
    std::vector<std::string> folders;
    if (const std::string own = EnvOrEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty())
        folders.push_back(own);
    for (const std::string& folder : SplitAt(EnvOrEmpty("QT_PLUGIN_PATH"), ':'))
        folders.push_back(folder + "/platforms");
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    if (const std::string program = ProgramFolder(); !program.empty())
        folders.push_back(program + "/platforms");
    return folders;
}

bool DisplayUsable(const DisplayRequest& request, const std::vector<std::string>& pluginFolders) {
    return Usable(request, [&pluginFolders] { return pluginFolders; });
}

bool DisplayUsable(const DisplayRequest& request) {
    return Usable(request, PlatformPluginFolders);
}

QString NoDisplayText(const QTranslator* early) {
    static constexpr char kContext[] = "vorda::DisplayCheck";
    static const char* const kLine = QT_TRANSLATE_NOOP(
        "vorda::DisplayCheck", "Vorda needs a graphical desktop: no X11 or Wayland display was found.");
    if (early != nullptr) {
        if (const QString translated = early->translate(kContext, kLine); !translated.isEmpty())
            return translated;
    }
    return QCoreApplication::translate(kContext, kLine);
}

NoDisplayExit::NoDisplayExit() {
    PreviousMessageHandler = qInstallMessageHandler(ExitWithoutDisplay);
}

NoDisplayExit::~NoDisplayExit() {
    qInstallMessageHandler(PreviousMessageHandler);
    PassOnHeldMessages();
    PreviousMessageHandler = nullptr;
    ReleaseHeld();
}

} // namespace vorda
