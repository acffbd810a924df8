#pragma once

// Runs the event loop until a condition holds (sockets and timers of the code
// under test get their events meanwhile); false after the timeout.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace vorda {

inline bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace vorda
