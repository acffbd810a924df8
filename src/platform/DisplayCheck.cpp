#include "platform/DisplayCheck.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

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

// The check's connection to the X server, kept until the toolkit has its own: a server with no
// other client resets when its last one leaves, and refuses connections for that moment.
xcb_connection_t* HeldConnection = nullptr;

void ReleaseHeldConnection() {
    if (HeldConnection != nullptr)
        xcb_disconnect(std::exchange(HeldConnection, nullptr));
}

bool X11Reachable(const std::string& display) {
    if (display.empty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    ReleaseHeldConnection();
    HeldConnection = connection;
    return true;
}

bool SocketListening(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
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

void ExitWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (PreviousMessageHandler != nullptr)
            PreviousMessageHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    std::fprintf(stderr, "%s\n", NoDisplayText().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

DisplayRequest DisplayRequestOf(const std::vector<std::string>& args) {
    DisplayRequest request;
    std::string platforms = ToolkitOption(args, "platform");
    if (platforms.empty())
        platforms = Env("QT_QPA_PLATFORM");
    request.Platforms = SplitAt(platforms, ';');
    request.X11Display = ToolkitOption(args, "display");
    if (request.X11Display.empty())
        request.X11Display = Env("DISPLAY");
    const std::string wayland = Env("WAYLAND_DISPLAY");
    if (!wayland.empty()) {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (wayland.front() == '/')
            request.WaylandSocket = wayland;
        else if (!runtime.empty())
            request.WaylandSocket = runtime + "/" + wayland;
    }
    request.WaylandConnectionGiven = !Env("WAYLAND_SOCKET").empty();
    return request;
}

std::vector<std::string> PlatformPluginFolders() {
    std::vector<std::string> folders;
    if (const std::string own = Env("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.empty())
        folders.push_back(own);
    for (const std::string& folder : SplitAt(Env("QT_PLUGIN_PATH"), ':'))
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
    PreviousMessageHandler = nullptr;
    ReleaseHeldConnection();
}

} // namespace vorda
