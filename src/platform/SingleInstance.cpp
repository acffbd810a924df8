#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const QByteArray kMenuRequest = "menu\n";
const QByteArray kAnswer = "ok\n";
constexpr qint64 kMaxRequest = 64;

// The user's runtime folder (only its owner may enter it), else the temporary folder.
QDir PrivateFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime.isEmpty() ? QDir::tempPath() : runtime);
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , Key(PrivateFolder().filePath(key))
    , Lock(PrivateFolder().filePath(key + QStringLiteral(".lock"))) {
    // Never stale by age: only a lock whose process is gone is taken over.
    Lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::KeyFor(const QString& dataFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("vorda-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::Claim() {
    // A lock whose process is gone counts as stale and is taken over here.
    if (!Lock.tryLock(200))
        return false;
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a program that died would block the name.
    QLocalServer::removeServer(Key);
    connect(Server, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    Server->listen(Key);
    return true;
}

bool SingleInstance::HandOver(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(Key);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kMenuRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kMaxRequest && socket.waitForReadyRead(timeoutMs))
        answer += socket.read(kMaxRequest - answer.size());
    return answer == kAnswer;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard)
                return;
            // One short line is all a later start sends; anything else is dropped.
            const QByteArray request = guard->peek(kMaxRequest);
            if (!request.contains('\n') && request.size() < kMaxRequest)
                return; // wait for the rest of the line
            guard->readAll();
            if (request == kMenuRequest) {
                guard->write(kAnswer);
                guard->flush();
                emit MenuRequested();
            }
            guard->disconnectFromServer();
        });
    }
}
