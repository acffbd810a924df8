/*
 * Keeps one desktop notification in step with what its owner last asked for, over asynchronous
 * D-Bus calls. Show sends a Notify call, and its answer brings the id that replacing, closing and
 * matching the service's signals depend on. While an answer is pending no second call goes out;
 * Show and Close only change flags, which Answered then acts on.
 */
#include "platform/DesktopNotification.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>

namespace vorda {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The reasons NotificationClosed gives.
constexpr uint kDismissedByUser = 2;

} // namespace

QDBusConnection DesktopNotification::SessionBus() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Either the address variable or the bus file in the runtime folder is enough to try the
    // session bus. Otherwise a name under which no connection was made gives an unconnected
    // object, which the other methods check for.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo(runtime + QStringLiteral("/bus")).exists()))
        return QDBusConnection(QStringLiteral("vorda-no-session-bus"));
    return QDBusConnection::sessionBus();
}

DesktopNotification::DesktopNotification(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , Bus(bus) {
    if (!Bus.isConnected())
        return;
    Bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));
    Bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(OnAction(uint, QString)));
}

void DesktopNotification::Show(const QString& summary, const QString& body, const QString& actionLabel) {
    Summary = summary;
    Body = body;
    ActionLabel = actionLabel;
    Wanted = true;
    ActedOn = false;
    if (!Bus.isConnected())
        return;
    // A second Notify now would not know the id yet and would put up another notification beside
    // the first. Several calls to Show while waiting end in one resend with the latest texts.
    if (Asking)
        Resend = true;
    else
        Send();
}

void DesktopNotification::Send() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)); // critical: it stays until dismissed
    hints.insert(QStringLiteral("suppress-sound"), true);                   // the owner plays its own sound
    hints.insert(QStringLiteral("category"), QStringLiteral("x-vorda.alarm"));
    // Services may read the body as markup: plain text is escaped.
    const QStringList actions{QStringLiteral("default"), ActionLabel};
    // An id of 0 asks for a new notification; any other id replaces the one shown.
    call << QStringLiteral("Vorda") << uint(Id) << QString() << Summary << Body.toHtmlEscaped() << actions << hints
         << int(0); // never expires
    Asking = true;
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopNotification::Answered);
}

void DesktopNotification::Answered(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    Asking = false;
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        Resend = false; // no service: the owner's window alone
        return;
    }
    Id = reply.value();
    // Close was called while the id was still unknown. Now that it is stored and Asking is false,
    // Close can send its call.
    if (!Wanted) {
        Close();
    } else if (Resend) {
        Resend = false;
        Send();
    }
}

void DesktopNotification::Close() {
    Wanted = false;
    Resend = false;
    if (Asking || Id == 0 || !Bus.isConnected())
        return; // when asking, the answer closes it
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << uint(Id);
    Bus.asyncCall(call);
    // Clearing the id at once makes OnClosed ignore the service's signal for this closing, so no
    // Dismissed follows.
    Id = 0;
}

void DesktopNotification::OnClosed(uint id, uint reason) {
    // The service's signals also concern other programs' notifications, so only the stored id
    // counts, and 0 never matches.
    if (id == 0 || id != Id)
        return;
    Id = 0;
    const bool byUser = Wanted && !ActedOn && reason == kDismissedByUser;
    // The state is settled before the signal goes out, so a handler may call Show again at once.
    Wanted = false;
    if (byUser)
        emit Dismissed();
}

void DesktopNotification::OnAction(uint id, const QString& actionKey) {
    (void)actionKey; // its only action
    if (id == 0 || id != Id)
        return;
    // Set before the signal, so that a closing that follows the click is not reported as a
    // dismissal too.
    ActedOn = true;
    emit ActionInvoked();
}

} // namespace vorda
