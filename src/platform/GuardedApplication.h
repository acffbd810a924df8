#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <type_traits>

namespace vorda {

// The application object. Once the program runs, an exception that escapes an
// event handler is dropped and the program goes on; during start-up the first
// one is kept, so start-up can report it and end.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // From now on escaping exceptions are dropped silently.
    void SetRunning(bool running) { Running = running; }
    bool IsRunning() const { return Running; }
    // The first exception caught while not running (null when none); clears it.
    std::exception_ptr TakeStartupError();

private:
    bool Running = false;
    std::exception_ptr StartupError;
};

// Runs fn and drops any exception it raises. Handlers connected to signals use
// it, so no exception ever unwinds through the toolkit's own frames.
void RunGuarded(const std::function<void()>& fn);

// Wraps a handler in RunGuarded, for connect(). A handler that takes none of
// the signal's arguments is called without them.
template <typename Fn>
auto Guarded(Fn fn) {
    return [fn = std::move(fn)](auto&&... args) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<const Fn&, decltype(args)...>)
                fn(args...);
            else
                fn();
        });
    };
}

// Item windows need absolute positions, so Wayland sessions run through
// XWayland: sets QT_QPA_PLATFORM=xcb when WAYLAND_DISPLAY and DISPLAY are set
// and the variable is not. Call before the application object exists.
void PreferX11OnWayland();

// The item windows are small and change a few digits a second. Through the X server's
// shared-memory images each repaint of each window costs a round trip (the toolkit waits
// for the server to finish reading before it paints again) and a wake-up of its reader
// thread; sent in the request itself, a changed digit is a few kilobytes and no wait.
// Sets QT_XCB_NO_MITSHM when it is not set, before the application object exists;
// ToolkitConnected takes it out again, so that programs started from here keep their
// own default.
class PlainImageTransfer {
public:
    PlainImageTransfer();
    void ToolkitConnected();

private:
    bool SetHere = false;
};

} // namespace vorda
