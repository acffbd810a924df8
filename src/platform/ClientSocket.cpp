#include "platform/ClientSocket.h"

#include "base/HostPort.h"
#include "platform/ConnectionFactory.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslSocket>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace {

QString Seconds(std::chrono::milliseconds limit) {
    return QString::number((limit.count() + 999) / 1000);
}

} // namespace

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
    case ClientSocket::SilenceTimeoutError:
    case ClientSocket::TotalTimeoutError:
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
    : QObject(parent) {
    bound_.setSingleShot(true);
    connect(&bound_, &QTimer::timeout, this, &ClientSocket::OnBound);
}

ClientSocket::~ClientSocket() {
    Drop();
}

void ClientSocket::Open() {
    Drop();
    if (spare_.capacity() > received_.capacity())
        received_.swap(spare_);
    received_.clear();
    certificateProblem_.clear();
    const HostPort target = SplitHostPort(Host, Port);
    if (target.Host.empty())
        throw SocketError("No host name");
    if (target.Port <= 0 || target.Port > 65535)
        throw SocketError("Invalid port " + std::to_string(target.Port));

    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    Wire(socket);
    connect(socket, &QTcpSocket::connected, this, &ClientSocket::OnConnected);

    const ConnectionOptions& options = ConnectionFactory::Options();
    silenceLimit_ = options.SilenceLimit;
    totalLimit_ = options.TotalLimit;
    sinceOpen_.start();
    sinceActivity_.start();
    if (TimeBounded)
        ArmBound();
    active_ = true;
    handshaking_ = Tls;
    upgradeWhenSent_ = false;
    const QString host = QString::fromStdString(target.Host);
    verifyName_ = PeerName.empty() ? host : QString::fromStdString(PeerName);
    socket->connectToHost(host, static_cast<quint16>(target.Port));
}

void ClientSocket::Wire(QTcpSocket* socket) {
    socket->setProxy(QNetworkProxy::NoProxy); // the program chooses its proxy itself
    connect(socket, &QTcpSocket::readyRead, this, &ClientSocket::OnReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &ClientSocket::OnSent);
    connect(socket, &QTcpSocket::disconnected, this, &ClientSocket::OnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError code) { OnError(static_cast<int>(code)); });
}

void ClientSocket::StartTls(const std::string& peerName) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        throw SocketError("Socket is not connected");
    certificateProblem_.clear();
    handshaking_ = true;
    verifyName_ = QString::fromStdString(peerName);
    // The handshake must follow everything already written in the clear.
    socket_->flush();
    if (socket_->bytesToWrite() > 0)
        upgradeWhenSent_ = true;
    else
        Upgrade();
}

void ClientSocket::OnSent() {
    sinceActivity_.start();
    if (upgradeWhenSent_ && socket_ && socket_->bytesToWrite() == 0) {
        upgradeWhenSent_ = false;
        Upgrade();
    }
}

bool ClientSocket::Upgrade() {
    QTcpSocket* plain = socket_;
    // Bytes the plain socket has read but nobody has taken yet stay received.
    const QByteArray early = plain->readAll();
    received_.append(early.constData(), static_cast<size_t>(early.size()));

    // The TLS socket gets its own descriptor of the same connection, so that
    // dropping the plain socket (which closes its descriptor) keeps it open.
    const int descriptor = ::dup(static_cast<int>(plain->socketDescriptor()));
    if (descriptor < 0) {
        Fail(QAbstractSocket::SocketResourceError, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    plain->disconnect(this);
    plain->abort();
    plain->deleteLater();

    auto* tls = new QSslSocket(this);
    socket_ = tls;
    Wire(tls);
    connect(tls, &QSslSocket::encrypted, this, &ClientSocket::OnEncrypted);
    connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& error : errors)
            if (!reasons.contains(error.errorString()))
                reasons << error.errorString();
        certificateProblem_ = reasons.join(QStringLiteral("; "));
    });
    if (!tls->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState)) {
        ::close(descriptor);
        Fail(static_cast<int>(tls->error()), tls->errorString());
        return false;
    }
    tls->setSslConfiguration(ConnectionFactory::TlsConfiguration());
    // The name for SNI and the certificate check.
    tls->setPeerVerifyName(verifyName_);
    tls->startClientEncryption();
    return true;
}

void ClientSocket::Close() {
    Drop();
}

void ClientSocket::Drop() {
    active_ = false;
    handshaking_ = false;
    upgradeWhenSent_ = false;
    bound_.stop();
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
    if (RefuseLoopbackPeer) {
        const QHostAddress peer = socket_->peerAddress();
        if (peer.isLoopback() || peer == QHostAddress::AnyIPv4 || peer == QHostAddress::AnyIPv6) {
            Fail(LoopbackRefusedError, QStringLiteral("Redirect to a local address refused"));
            return;
        }
    }
    // TLS from the start: the handshake begins before a handler can write.
    if (handshaking_ && !Upgrade())
        return;
    QPointer<ClientSocket> self(this);
    QTcpSocket* socket = socket_;
    Raise([this] { emit connected(); });
    // A handler may have closed or reopened the connection, or deleted us.
    if (self && active_ && socket_ == socket && !handshaking_)
        Raise([this] { emit writable(); });
}

void ClientSocket::OnEncrypted() {
    if (!active_ || !socket_)
        return;
    handshaking_ = false;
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
    const size_t need = old + static_cast<size_t>(available);
    if (received_.capacity() < need)
        received_.reserve(std::max({need, 2 * received_.capacity(), size_t{16 * 1024}}));
    received_.resize(need);
    const qint64 got = socket_->read(received_.data() + old, available);
    received_.resize(old + static_cast<size_t>(got > 0 ? got : 0));
    return true;
}

void ClientSocket::OnReadyRead() {
    if (!active_ || !socket_)
        return;
    sinceActivity_.start();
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
    if (handshaking_) {
        FailHandshake();
        return;
    }
    if (!ReadPending())
        return;
    Drop();
    Raise([this] { emit closedByPeer(); });
}

void ClientSocket::OnError(int code) {
    // The peer's close arrives as disconnected; everything else is a failure.
    if (!active_ || !socket_ || (code == QAbstractSocket::RemoteHostClosedError && !handshaking_))
        return;
    if (handshaking_ &&
        (code == QAbstractSocket::SslHandshakeFailedError || code == QAbstractSocket::RemoteHostClosedError)) {
        FailHandshake();
        return;
    }
    Fail(code, socket_->errorString());
}

void ClientSocket::FailHandshake() {
    if (!certificateProblem_.isEmpty()) {
        Fail(CertificateError, QStringLiteral("Certificate error: ") + certificateProblem_);
        return;
    }
    const QString reason = socket_ ? socket_->errorString() : QString();
    Fail(QAbstractSocket::SslHandshakeFailedError, QStringLiteral("Secure connection failed: ") + reason);
}

void ClientSocket::ArmBound() {
    // One timer serves both limits; reading only notes the time, so a fast
    // reply does not restart a timer for every block.
    const auto silence = silenceLimit_.count() - sinceActivity_.elapsed();
    const auto total = totalLimit_.count() - sinceOpen_.elapsed();
    bound_.start(static_cast<int>(std::clamp<qint64>(std::min(silence, total), 0, INT_MAX)));
}

void ClientSocket::OnBound() {
    if (!active_)
        return;
    if (sinceOpen_.elapsed() >= totalLimit_.count())
        Fail(TotalTimeoutError,
             QStringLiteral("Timed out: no complete reply after %1 seconds").arg(Seconds(totalLimit_)));
    else if (sinceActivity_.elapsed() >= silenceLimit_.count())
        Fail(SilenceTimeoutError,
             QStringLiteral("Timed out: nothing received for %1 seconds").arg(Seconds(silenceLimit_)));
    else
        ArmBound();
}

void ClientSocket::Recycle(std::string buffer) {
    if (buffer.capacity() > spare_.capacity())
        spare_ = std::move(buffer);
}

void ClientSocket::Fail(int code, const QString& message) {
    Drop();
    Raise([this, code, message] { emit failed(code, message); });
}
