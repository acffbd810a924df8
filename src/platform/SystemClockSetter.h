#pragma once

#include "platform/ClockSetter.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorda {

// Asks systemd-timedated over D-Bus (polkit may ask the user); when that is
// not there or fails, sets the clock directly (clock_settime, which needs the
// privilege). The D-Bus call does not block the program; the direct setting
// adds the time its answer took.
class SystemClockSetter final : public QObject, public ClockSetter {
    Q_OBJECT
public:
    // Microseconds since 1970 UTC; true when the clock was set.
    using DirectSetter = std::function<bool(std::int64_t)>;

    // Connects to the system bus when the clock is first set: most sessions never set it.
    SystemClockSetter();
    SystemClockSetter(QDBusConnection bus, DirectSetter direct, QObject* parent = nullptr);

    void SetUtc(DateTime utc, Done done) override;

    // clock_settime(CLOCK_REALTIME).
    static bool SetRealtimeClock(std::int64_t usecUtc);

private:
    void Report(bool set, const Done& done);

    QDBusConnection& TheBus();

    std::optional<QDBusConnection> Bus;
    DirectSetter Direct = SetRealtimeClock;
};

} // namespace vorda
