#pragma once

// A session bus of a test's own: a dbus-daemon started for the test, with no
// services to start on demand, so only what the test puts on it answers.
// Needs dbus-daemon.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <fstream>

namespace vorda {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        if (!Folder.isValid())
            return;
        const QString config = Folder.filePath(QStringLiteral("bus.conf"));
        std::ofstream(config.toStdString())
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><keep_umask/><listen>unix:dir="
            << Folder.path().toStdString()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
               "</policy></busconfig>\n";
        Daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                     QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (Daemon.waitForStarted(5000) && Daemon.waitForReadyRead(5000))
            Address = QString::fromUtf8(Daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        Daemon.kill();
        Daemon.waitForFinished(5000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool Ok() const { return !Address.isEmpty(); }
    // A connection of its own, by that name (QDBusConnection::disconnectFromBus ends it).
    QDBusConnection Connect(const QString& name) const { return QDBusConnection::connectToBus(Address, name); }

    QString Address;

private:
    QTemporaryDir Folder;
    QProcess Daemon;
};

} // namespace vorda
