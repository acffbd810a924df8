/*
 * Sets the computer's clock to a UTC moment, through the time service on the system bus or else
 * through the Direct function. SetUtc turns the date into microseconds once and both ways use that
 * number. Without a bus, done runs before SetUtc returns; otherwise it runs later from the event
 * loop.
 */
#include "platform/SystemClockSetter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <cmath>
#include <ctime>

namespace vorda {

namespace {

constexpr double kUnixEpochDays = 25569.0; // 1970-01-01 as days since 1899-12-30
constexpr int kAnswerTimeoutMs = 120000;   // polkit may wait for the user

// Rounds, because a fraction of a day in a double is seldom exact: 25570.5 days is 1.5 days after
// the epoch, 129600000000 microseconds.
std::int64_t UsecOf(DateTime utc) {
    return std::llround((utc.Days() - kUnixEpochDays) * 86400.0 * 1e6);
}

} // namespace

SystemClockSetter::SystemClockSetter() = default;

SystemClockSetter::SystemClockSetter(QDBusConnection bus, DirectSetter direct, QObject* parent)
    : QObject(parent)
    , Bus(std::move(bus))
    , Direct(std::move(direct)) {}

bool SystemClockSetter::SetRealtimeClock(std::int64_t usecUtc) {
    timespec target{};
    target.tv_sec = static_cast<time_t>(usecUtc / 1000000);
    target.tv_nsec = static_cast<long>((usecUtc % 1000000) * 1000);
    // Division cuts toward zero, but tv_nsec may not be negative: -1 microsecond gives 0 s and
    // -1000 ns, which becomes -1 s and 999999000 ns.
    if (target.tv_nsec < 0) {
        target.tv_sec -= 1;
        target.tv_nsec += 1000000000L;
    }
    return clock_settime(CLOCK_REALTIME, &target) == 0;
}

QDBusConnection& SystemClockSetter::TheBus() {
    if (!Bus)
        Bus = QDBusConnection::systemBus();
    return *Bus;
}

void SystemClockSetter::Report(bool set, const Done& done) {
    if (done)
        done(set);
}

void SystemClockSetter::SetUtc(DateTime utc, Done done) {
    const std::int64_t usec = UsecOf(utc);
    QDBusConnection& bus = TheBus();
    if (!bus.isConnected()) {
        Report(Direct && Direct(usec), done);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    // Absolute time, and the user may be asked for permission.
    call << QVariant::fromValue<qlonglong>(usec) << false << true;
    QElapsedTimer waited;
    waited.start();
    // The watcher belongs to this object, so if the setter is destroyed before the answer, done is
    // not called.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, usec, waited, done](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (!w->isError()) {
            Report(true, done);
            return;
        }
        // The moment has moved on while the answer came.
        Report(Direct && Direct(usec + waited.nsecsElapsed() / 1000), done);
    });
}

} // namespace vorda
