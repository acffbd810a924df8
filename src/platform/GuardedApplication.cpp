/*
 * Keeps exceptions from escaping event delivery, and sets two environment variables that Qt's xcb
 * platform reads at start-up. Both variables have to be set before the application object exists,
 * and ToolkitConnected is called after it.
 */
#include "platform/GuardedApplication.h"

#include <cstdlib>
#include <utility>

namespace vorda {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Later start-up exceptions do not replace the first, and those caught while Running is
        // true are not stored at all.
        if (!Running && !StartupError)
            StartupError = std::current_exception();
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

std::exception_ptr GuardedApplication::TakeStartupError() {
    std::exception_ptr error = StartupError;
    StartupError = nullptr;
    return error;
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        // Dropped on purpose: one failing handler must not end the program.
    }
}

void PreferX11OnWayland() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // Without XWayland (no DISPLAY) the native platform is better than none.
    if (set("WAYLAND_DISPLAY") && set("DISPLAY") && !set("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

namespace {

constexpr const char* kNoSharedImages = "QT_XCB_NO_MITSHM";

} // namespace

PlainImageTransfer::PlainImageTransfer()
    : SetHere(std::getenv(kNoSharedImages) == nullptr) {
    if (SetHere)
        setenv(kNoSharedImages, "1", 0);
}

void PlainImageTransfer::ToolkitConnected() {
    // The exchange makes a second call do nothing, and a value found in the environment beforehand
    // is left alone.
    if (std::exchange(SetHere, false))
        unsetenv(kNoSharedImages);
}

} // namespace vorda
