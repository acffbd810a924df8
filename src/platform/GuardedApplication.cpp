#include "platform/GuardedApplication.h"

#include <cstdlib>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!Running && !StartupError)
            StartupError = std::current_exception();
    }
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
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (wayland != nullptr && *wayland != '\0' && (platform == nullptr || *platform == '\0'))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}
