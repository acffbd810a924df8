/*
 * Checks that the clock is set through timedated over D-Bus, and directly when the service refuses
 * or no bus is connected. A private dbus-daemon carries the calls between two connections of this
 * process, one for the setter and one for the fake service. The fake answers from the same thread,
 * so a call only completes while RunUntilFinished turns the event loop. Neither path touches the
 * real clock: the fake and the Direct function just record what they were given.
 */
#include "platform/SystemClockSetter.h"
#include "support/QtTestApp.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace vorda {

namespace {

// A stand-in for systemd-timedated on a private bus.
class FakeTimedated final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
public:
    // When set, SetTime answers with an access error and leaves the recorded values alone.
    bool Refuse = false;
    std::optional<qlonglong> Usec;
    // Relative and Interactive start out opposite to what the test expects, so a call that never
    // arrives cannot pass for a right one.
    bool Relative = true;
    bool Interactive = false;

public slots:
    // The slot's name and argument types form the D-Bus method, a 64-bit integer and two booleans
    // as in the real interface. Renaming it or changing a type would make the setter's call miss
    // it.
    void SetTime(qlonglong usec, bool relative, bool interactive) {
        if (Refuse) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
            return;
        }
        Usec = usec;
        Relative = relative;
        Interactive = interactive;
    }
};

class ClockSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(Daemon.waitForStarted(5000)) << "dbus-daemon is missing";
        // The daemon prints its address on standard output, which is what the next line reads;
        // before that there is nothing to connect to.
        ASSERT_TRUE(Daemon.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(Daemon.readLine()).trimmed();
        // Two connection names give two separate connections, so the call really travels through
        // the daemon.
        Service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("service")));
        Client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("client")));
        ASSERT_TRUE(Service->isConnected() && Client->isConnected());
        ASSERT_TRUE(Service->registerService(QStringLiteral("org.freedesktop.timedate1")));
        // The slot is not marked scriptable, so it is visible on the bus only because slots are
        // exported explicitly.
        ASSERT_TRUE(Service->registerObject(QStringLiteral("/org/freedesktop/timedate1"), &Timedated,
                                            QDBusConnection::ExportAllSlots));
    }
    // The connection objects go first, since a connection stays open while a copy of it exists.
    // Dropping the names lets the next test open them again on its own new daemon, and the daemon
    // is stopped last.
    void TearDown() override {
        Client.reset();
        Service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        Daemon.kill();
        Daemon.waitForFinished(5000);
    }

    // Runs the loop until the setter reports; the result.
    static std::optional<bool> RunUntilFinished(SystemClockSetter& setter, DateTime utc) {
        // Empty means that no report came within ten seconds, which is different from false, a
        // reported failure.
        std::optional<bool> result;
        setter.SetUtc(utc, [&result](bool set) { result = set; });
        QElapsedTimer waited;
        waited.start();
        while (!result && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return result;
    }

    QProcess Daemon;
    std::unique_ptr<QDBusConnection> Service;
    std::unique_ptr<QDBusConnection> Client;
    FakeTimedated Timedated;
    std::optional<std::int64_t> DirectUsec;
    SystemClockSetter::DirectSetter Direct = [this](std::int64_t usec) {
        DirectUsec = usec;
        return true;
    };
};

// 2011-03-27 01:00:00 UTC.
constexpr DateTime kMoment(40629.0 + 1.0 / 24);
// Day 40629 is 15060 days after 1970-01-01 (day 25569): 15060 * 86400 + 3600 = 1301187600 seconds,
// here in microseconds.
constexpr std::int64_t kMomentUsec = 1301187600LL * 1000000;

TEST_F(ClockSetterTest, AsksTimedatedForAnAbsoluteInteractiveSetting) {
    SystemClockSetter setter(*Client, Direct);
    EXPECT_EQ(RunUntilFinished(setter, kMoment), std::optional<bool>(true));
    ASSERT_TRUE(Timedated.Usec.has_value());
    EXPECT_EQ(*Timedated.Usec, kMomentUsec);
    EXPECT_FALSE(Timedated.Relative);
    // Interactive allows the system to ask the user for authorization instead of refusing at once.
    EXPECT_TRUE(Timedated.Interactive);
    EXPECT_FALSE(DirectUsec) << "nothing set directly when timedated did it";
}

TEST_F(ClockSetterTest, RefusalFallsBackToTheDirectSettingLaterByTheWait) {
    Timedated.Refuse = true;
    SystemClockSetter setter(*Client, Direct);
    EXPECT_EQ(RunUntilFinished(setter, kMoment), std::optional<bool>(true));
    ASSERT_TRUE(DirectUsec.has_value());
    // The moment was right when SetUtc was called, so the time spent waiting for the refusal is
    // added. The upper bound equals the waiting limit of RunUntilFinished.
    EXPECT_GE(*DirectUsec, kMomentUsec);
    EXPECT_LT(*DirectUsec, kMomentUsec + 10'000'000) << "only the time the answer took is added";

    SystemClockSetter refused(*Client, [](std::int64_t) { return false; });
    EXPECT_EQ(RunUntilFinished(refused, kMoment), std::optional<bool>(false)) << "a refusal is reported, not raised";
}

TEST_F(ClockSetterTest, WithoutABusTheClockIsSetDirectly) {
    // A connection made from an unknown name is not connected. With no answer to wait for, nothing
    // is added and the value must match exactly.
    SystemClockSetter setter(QDBusConnection(QStringLiteral("not-connected")), Direct);
    EXPECT_EQ(RunUntilFinished(setter, kMoment), std::optional<bool>(true));
    EXPECT_EQ(DirectUsec, std::optional<std::int64_t>(kMomentUsec));
}

} // namespace

} // namespace vorda

#include "ClockSetterTest.moc"
