// A stand-in for the desktop's notification service, for end-to-end tests: it
// owns org.freedesktop.Notifications on the session bus it is started on,
// appends each call to the file named by its argument, one per line
// ("Notify ID REPLACES SUMMARY|BODY|ACTIONS", "Close ID"), and, when asked on
// its /control object (org.vorda.StandIn.Invoke), sends ActionInvoked for the
// last notification as a desktop does on a click.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace {

// Writes each line in one piece and flushes it, so a test can read the file while this program
// still runs.
class Recorder {
public:
    explicit Recorder(const QString& path)
        : File(path) {
        (void)File.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    void Line(const QString& text) {
        File.write((text + QLatin1Char('\n')).toUtf8());
        File.flush();
    }

private:
    QFile File;
};

// The slots are the D-Bus methods and the signals go out on the bus, both through the registration
// in main. The class info sets the interface name that clients call; Qt would otherwise derive one
// from the class name.
class Notifications final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Notifications(Recorder& log)
        : Log(log) {}
    uint LastId = 0;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout) {
        (void)app, (void)icon, (void)hints, (void)timeout;
        // A replacement keeps its id: with LastId 3, a new notification (replaces 0) gets 4, and
        // one that replaces 4 gets 4 again. The first new id is 1, since 0 means nothing to
        // replace.
        LastId = replaces != 0 ? replaces : LastId + 1;
        // Line breaks in the body become a backslash and an n to keep it on one line. The three
        // texts go in through one arg call, so a "%1" inside them is not taken for a placeholder.
        Log.Line(QStringLiteral("Notify %1 %2 %3|%4|%5")
                     .arg(LastId)
                     .arg(replaces)
                     .arg(summary, QString(body).replace(QLatin1Char('\n'), QLatin1String("\\n")),
                          actions.join(QLatin1Char(','))));
        return LastId;
    }
    void CloseNotification(uint id) {
        // Logged and signalled for any id, whether or not it was ever given out.
        Log.Line(QStringLiteral("Close %1").arg(id));
        emit NotificationClosed(id, 3);
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    // Qt D-Bus sends the non-const reference parameters back as further output values after the
    // returned name.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("test"), version = QStringLiteral("1"), specVersion = QStringLiteral("1.2");
        return QStringLiteral("stand-in");
    }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString& actionKey);

private:
    Recorder& Log;
};

class Control final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vorda.StandIn")
public:
    explicit Control(Notifications& service)
        : Service(service) {}

public slots:
    // Emitted on the Notifications object, so it reaches the bus from that object's path and
    // interface, where clients listen. Before the first Notify the id is 0.
    void Invoke() { emit Service.ActionInvoked(Service.LastId, QStringLiteral("default")); }

private:
    Notifications& Service;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: vorda-notification-stand-in LOG\n", stderr);
        return 2;
    }
    // Each object keeps a reference to the one before it, so this order also makes them end in the
    // right sequence.
    Recorder log(QString::fromLocal8Bit(argv[1]));
    Notifications service(log);
    Control control(service);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name is claimed last: a client that waits for it to appear finds both objects already in
    // place.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerObject(QStringLiteral("/control"), &control, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fputs("vorda-notification-stand-in: no session bus, or the name is taken\n", stderr);
        return 1;
    }
    return QCoreApplication::exec();
}

#include "NotificationStandIn.moc"
