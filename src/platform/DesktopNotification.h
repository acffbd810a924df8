#pragma once

// One notification of the desktop's notification service
// (org.freedesktop.Notifications on the session bus), owned by a window that
// shows the same thing: shown again in place, and taken off when the window
// is done with it. A click on its action and its dismissal by the user come
// back as signals. Every call is asynchronous: where no session bus or no
// service answers, nothing is shown, nothing waits and no error is raised.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>

class QDBusPendingCallWatcher;

namespace vorda {

class DesktopNotification final : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotification(const QDBusConnection& bus = SessionBus(), QObject* parent = nullptr);

    // The user's session bus; not connected where there is none, without starting one
    // (no bus address and no bus in the runtime folder).
    static QDBusConnection SessionBus();

    // Summary and body are plain text; the action's label names what a click does.
    // A notification of this object still shown is replaced.
    void Show(const QString& summary, const QString& body, const QString& actionLabel);
    // Takes it off the desktop; no Dismissed follows.
    void Close();

signals:
    void ActionInvoked();
    void Dismissed(); // closed on the desktop by the user

private slots:
    void OnClosed(uint id, uint reason);
    void OnAction(uint id, const QString& actionKey);

private:
    void Send();
    void Answered(QDBusPendingCallWatcher* call);

    QDBusConnection Bus;
    uint32_t Id = 0;      // the service's number for the one shown; 0: none
    bool Asking = false;  // a Notify call has not been answered yet
    bool Wanted = false;  // shown, as far as the owner is concerned
    bool Resend = false;  // new texts came while asking
    bool ActedOn = false; // its action was taken: the service's closing it is no dismissal
    QString Summary, Body, ActionLabel;
};

} // namespace vorda
