#include "platform/ClientSocket.h"

#include "net/Endpoints.h"

#include <QTcpSocket>

#include <cerrno>

int SystemErrorNumber(int failureCode) {
    switch (failureCode) {
    case QAbstractSocket::ConnectionRefusedError:
        return ECONNREFUSED;
    case QAbstractSocket::RemoteHostClosedError:
        return ECONNRESET;
    case QAbstractSocket::HostNotFoundError:
        return EHOSTUNREACH;
    case QAbstractSocket::SocketAccessError:
        return EACCES;
    case QAbstractSocket::SocketResourceError:
        return EMFILE;
    case QAbstractSocket::SocketTimeoutError:
        return ETIMEDOUT;
    case QAbstractSocket::NetworkError:
        return ENETUNREACH;
    case QAbstractSocket::AddressInUseError:
        return EADDRINUSE;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return EADDRNOTAVAIL;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return EAFNOSUPPORT;
    case ClientSocket::ReplyTooLargeError:
        return EMSGSIZE;
    default:
        return EIO;
    }
}

ClientSocket::ClientSocket(QObject* parent)
    : QObject(parent) {}

ClientSocket::~ClientSocket() {
    Drop();
}

void ClientSocket::Open() {
    Drop();
    received_.clear();
    const HostPort target = SplitHostPort(Host, Port);
    if (target.Host.empty())
        throw SocketError("No host name");
    if (target.Port <= 0 || target.Port > 65535)
        throw SocketError("Invalid port " + std::to_string(target.Port));

    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, &ClientSocket::OnConnected);
    connect(socket, &QTcpSocket::readyRead, this, &ClientSocket::OnReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &ClientSocket::OnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError code) { OnError(static_cast<int>(code)); });
    active_ = true;
    socket->connectToHost(QString::fromStdString(target.Host), static_cast<quint16>(target.Port));
}

void ClientSocket::Close() {
    Drop();
}

void ClientSocket::Drop() {
    active_ = false;
    if (!socket_)
        return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void ClientSocket::Write(std::string_view data) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        throw SocketError("Socket is not connected");
    const qint64 written = socket_->write(data.data(), static_cast<qint64>(data.size()));
    if (written != static_cast<qint64>(data.size()))
        throw SocketError(socket_->errorString().toStdString());
}

std::string ClientSocket::TakeReceived() {
    std::string out;
    out.swap(received_);
    return out;
}

template <typename Emit>
void ClientSocket::Raise(Emit emitSignal) {
    try {
        emitSignal();
    } catch (...) {
        // A handler's failure must not unwind through the socket's event dispatch.
    }
}

void ClientSocket::OnConnected() {
    if (!active_)
        return;
    QPointer<ClientSocket> self(this);
    QTcpSocket* socket = socket_;
    Raise([this] { emit connected(); });
    // A handler may have closed or reopened the connection, or deleted us.
    if (self && active_ && socket_ == socket)
        Raise([this] { emit writable(); });
}

bool ClientSocket::ReadPending() {
    const qint64 available = socket_->bytesAvailable();
    if (available <= 0)
        return true;
    if (static_cast<qint64>(received_.size()) + available > limit_) {
        Fail(ReplyTooLargeError, QStringLiteral("Reply too large"));
        return false;
    }
    const size_t old = received_.size();
    received_.resize(old + static_cast<size_t>(available));
    const qint64 got = socket_->read(received_.data() + old, available);
    received_.resize(old + static_cast<size_t>(got > 0 ? got : 0));
    return true;
}

void ClientSocket::OnReadyRead() {
    if (!active_ || !socket_)
        return;
    const size_t before = received_.size();
    if (!ReadPending())
        return;
    const qint64 added = static_cast<qint64>(received_.size() - before);
    if (added > 0)
        Raise([this, added] { emit dataAvailable(added); });
}

void ClientSocket::OnDisconnected() {
    if (!active_ || !socket_)
        return;
    if (!ReadPending())
        return;
    Drop();
    Raise([this] { emit closedByPeer(); });
}

void ClientSocket::OnError(int code) {
    // The peer's close arrives as disconnected; everything else is a failure.
    if (!active_ || !socket_ || code == QAbstractSocket::RemoteHostClosedError)
        return;
    Fail(code, socket_->errorString());
}

void ClientSocket::Fail(int code, const QString& message) {
    Drop();
    Raise([this, code, message] { emit failed(code, message); });
}
