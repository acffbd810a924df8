/*
 * Carries one TCP connection at a time, plain or under TLS, and reports its progress to a
 * ClientConnectionEvents. Open starts the connection, the socket's signals drive the rest, and
 * received bytes gather in ReceivedBytes until the next Open clears them. TLS, from the start or
 * later through StartTls, replaces the plain socket by a TLS one on the same connection, and
 * OnWritable then waits until the certificate has passed. Every failure after Open has started
 * ends in Fail, which drops the socket before it tells the handler. ConnectionActive and Socket
 * decide whether a signal still counts.
 */
#include "platform/TcpClient.h"

#include "base/AddressKinds.h"
#include "base/CertificateNames.h"
#include "base/HostPort.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace vorda {

// Failure codes from Qt and from ClientFailure travel through the same int to OnFailed, so the
// value they share must be equal.
static_assert(ClientFailure::HandshakeFailed == QAbstractSocket::SslHandshakeFailedError);

namespace {

// This module's texts in the user's language: it runs inside the program, whose translations are
// installed.
QString Text(const char* text) {
    return QCoreApplication::translate("vorda::NetworkText", text);
}

// Rounds up, so that a limit below one second does not read as 0: 1500 ms gives 2, 1 ms gives 1.
QString Seconds(std::chrono::milliseconds limit) {
    return QString::number((limit.count() + 999) / 1000);
}

// Why the TLS library refused a certificate where the toolkit has no words for
// it ("Unknown error"): a key or a signature below the system's security level.
QString WeakCertificateReason(const QSslError& error, const QList<QSslCertificate>& chain) {
    // The certificate the error names comes first, then the whole chain, since the weak one may be
    // an issuer further up. The first weakness found gives the text.
    QList<QSslCertificate> suspects{error.certificate()};
    suspects += chain;
    for (const QSslCertificate& certificate : suspects) {
        if (certificate.isNull())
            continue;
        const QSslKey key = certificate.publicKey();
        if ((key.algorithm() == QSsl::Rsa || key.algorithm() == QSsl::Dsa || key.algorithm() == QSsl::Dh) &&
            key.length() < 2048)
            return Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "The certificate's key is too weak (%1 bits)"))
                .arg(key.length());
        if (key.algorithm() == QSsl::Ec && key.length() < 224)
            return Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "The certificate's key is too weak (%1 bits)"))
                .arg(key.length());
        // A root's signature on itself is not checked; every other one is.
        if (certificate.isSelfSigned())
            continue;
        // QSslCertificate has no call for the signature algorithm, so it is taken from the first
        // such line of the text dump. Without that line the name stays empty and the loop goes on
        // to the next certificate.
        const QString text = certificate.toText();
        const qsizetype at = text.indexOf(QStringLiteral("Signature Algorithm:"));
        const QString algorithm = at < 0 ? QString() : text.mid(at, text.indexOf(u'\n', at) - at).toLower();
        if (algorithm.contains(QStringLiteral("sha1")))
            return Text(
                QT_TRANSLATE_NOOP("vorda::NetworkText", "The certificate is signed with SHA-1, which is too weak"));
        if (algorithm.contains(QStringLiteral("md5")))
            return Text(
                QT_TRANSLATE_NOOP("vorda::NetworkText", "The certificate is signed with MD5, which is too weak"));
    }
    return Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "The certificate breaks the system's security policy"));
}

QStringList AltNames(const QSslCertificate& certificate, QSsl::AlternativeNameEntryType type) {
    return certificate.subjectAlternativeNames().values(type);
}

// The system's certificates, host-name verification, TLS 1.2 at least, and the
// authorities the options add.
QSslConfiguration TlsConfiguration(const ConnectionOptions& options) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Added to the system's authorities, not put in their place. fromData reads PEM when no format
    // is given.
    if (!options.ExtraAuthorities.empty())
        configuration.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(options.ExtraAuthorities)));
    return configuration;
}

std::vector<std::string> Texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& item : list)
        out.push_back(item.toStdString());
    return out;
}

} // namespace

// Takes both Qt's socket errors and the ClientFailure codes. What has no case here, such as a
// failed handshake or a refused certificate, becomes EIO.
int TcpSystemErrorNumber(int failureCode) {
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
    case ClientFailure::SilenceTimeout:
    case ClientFailure::TotalTimeout:
        return ETIMEDOUT;
    case QAbstractSocket::NetworkError:
        return ENETUNREACH;
    case QAbstractSocket::AddressInUseError:
        return EADDRINUSE;
    case QAbstractSocket::SocketAddressNotAvailableError:
        return EADDRNOTAVAIL;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return EAFNOSUPPORT;
    case ClientFailure::ReplyTooLarge:
        return EMSGSIZE;
    default:
        return EIO;
    }
}

TcpClient::TcpClient(ClientConnectionEvents& events)
    : Events(events) {
    // Single shot, because OnBound works out the next wait itself and arms the timer again.
    Bound.setSingleShot(true);
    connect(&Bound, &QTimer::timeout, this, &TcpClient::OnBound);
}

TcpClient::~TcpClient() {
    Drop();
}

// Returns a text only when the target cannot be tried at all. An empty result means the attempt
// has begun; its outcome comes through the events. A connection still open is dropped first,
// without an event.
std::string TcpClient::Open(const ClientTarget& target) {
    Drop();
    Target = target;
    // Takes the larger of the two buffers, and the smaller one stays in Spare, so a big reply's
    // memory can serve the next connection.
    if (Spare.capacity() > ReceivedBytes.capacity())
        ReceivedBytes.swap(Spare);
    ReceivedBytes.clear();
    CertificateProblem.clear();
    CloseNotice = false;
    const HostPort place = SplitHostPort(target.Host, target.Port);
    // QT_TRANSLATE_NOOP only marks the text for translation; the caller receives it untranslated.
    if (place.Host.empty())
        return QT_TRANSLATE_NOOP("vorda::NetworkText", "No host name");
    if (place.Port <= 0 || place.Port > 65535)
        return "Invalid port " + std::to_string(place.Port);

    auto* socket = new QTcpSocket(this);
    Socket = socket;
    Wire(socket);
    connect(socket, &QTcpSocket::connected, this, &TcpClient::OnConnected);

    SilenceLimit = target.Options.SilenceLimit;
    TotalLimit = target.Options.TotalLimit;
    SinceOpen.start();
    SinceActivity.start();
    // Needs the limits and both clocks set above, as ArmBound computes the wait from them.
    if (target.TimeBounded)
        ArmBound();
    // Set before connectToHost, because the slots ignore every signal while ConnectionActive is
    // false.
    ConnectionActive = true;
    Handshaking = target.Tls;
    UpgradeWhenSent = false;
    const QString host = QString::fromStdString(place.Host);
    // The certificate must name PeerName when one is given, otherwise the host being connected to.
    VerifyName = target.PeerName.empty() ? host : QString::fromStdString(target.PeerName);
    socket->connectToHost(host, static_cast<quint16>(place.Port));
    return {};
}

// Serves the plain socket and the TLS one that replaces it. The connected signal is wired in Open
// alone, since the TLS socket receives a connection that is already up.
void TcpClient::Wire(QTcpSocket* socket) {
    socket->setProxy(QNetworkProxy::NoProxy); // the program chooses its proxy itself
    connect(socket, &QTcpSocket::readyRead, this, &TcpClient::OnReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &TcpClient::OnSent);
    connect(socket, &QTcpSocket::disconnected, this, &TcpClient::OnDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError code) { OnError(static_cast<int>(code)); });
}

// Turns an open plain connection into a TLS one. An empty result means only that the change has
// begun: OnWritable tells when the certificate has passed, and OnFailed tells of a failure.
std::string TcpClient::StartTls(const std::string& peerName) {
    if (!Socket || Socket->state() != QAbstractSocket::ConnectedState)
        return QT_TRANSLATE_NOOP("vorda::NetworkText", "Socket is not connected");
    CertificateProblem.clear();
    Handshaking = true;
    VerifyName = QString::fromStdString(peerName);
    // The handshake must follow everything already written in the clear.
    Socket->flush();
    // Bytes the system has not taken yet would be lost with the plain socket, so OnSent does the
    // upgrade once the last of them is out.
    if (Socket->bytesToWrite() > 0)
        UpgradeWhenSent = true;
    else
        Upgrade();
    return {};
}

void TcpClient::OnSent() {
    // Sending counts as activity too, so a long upload does not run into the silence limit.
    SinceActivity.start();
    if (UpgradeWhenSent && Socket && Socket->bytesToWrite() == 0) {
        UpgradeWhenSent = false;
        Upgrade();
    }
}

// Swaps the plain socket for a TLS socket and starts the handshake. On false, Fail has already
// dropped the connection and told the handler, so the caller just returns.
bool TcpClient::Upgrade() {
    QTcpSocket* plain = Socket;
    // Bytes the plain socket has read but nobody has taken yet stay received.
    const QByteArray early = plain->readAll();
    ReceivedBytes.append(early.constData(), static_cast<size_t>(early.size()));

    // The TLS socket gets its own descriptor of the same connection, so that
    // dropping the plain socket (which closes its descriptor) keeps it open.
    const int descriptor = ::dup(static_cast<int>(plain->socketDescriptor()));
    if (descriptor < 0) {
        Fail(QAbstractSocket::SocketResourceError, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Disconnected first, or the signal abort raises would reach OnDisconnected and look like the
    // peer closing. deleteLater is needed because this can run inside a signal of that same
    // socket.
    plain->disconnect(this);
    plain->abort();
    plain->deleteLater();

    auto* tls = new QSslSocket(this);
    Socket = tls;
    Wire(tls);
    connect(tls, &QSslSocket::encrypted, this, &TcpClient::OnEncrypted);
    // The peer's close_notify marks an orderly end of its data, which a bare TCP close does not
    // show. Open clears the note.
    connect(tls, &QSslSocket::alertReceived, this, [this](QSsl::AlertLevel, QSsl::AlertType type, const QString&) {
        if (type == QSsl::AlertType::CloseNotify)
            CloseNotice = true;
    });
    // Only collects the reasons, each text once. As nothing here tells the socket to ignore the
    // errors, the handshake then fails and FailHandshake reports what was collected.
    connect(tls, &QSslSocket::sslErrors, this, [this, tls](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& error : errors) {
            const QString reason = error.error() == QSslError::UnspecifiedError
                                       ? WeakCertificateReason(error, tls->peerCertificateChain())
                                       : error.errorString();
            if (!reasons.contains(reason))
                reasons << reason;
        }
        CertificateProblem = reasons.join(QStringLiteral("; "));
    });
    // A descriptor the TLS socket did not take is still ours to close.
    if (!tls->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState)) {
        ::close(descriptor);
        Fail(static_cast<int>(tls->error()), tls->errorString());
        return false;
    }
    // The configuration is kept between connections and built again only when the extra
    // authorities differ, the one option TlsConfiguration reads.
    if (!Tls || TlsFor != Target.Options.ExtraAuthorities) {
        Tls = TlsConfiguration(Target.Options);
        TlsFor = Target.Options.ExtraAuthorities;
    }
    tls->setSslConfiguration(*Tls);
    // The name for SNI and the certificate check.
    tls->setPeerVerifyName(VerifyName);
    tls->startClientEncryption();
    return true;
}

void TcpClient::Close() {
    Drop();
}

// Ends the connection without an event. Socket is cleared and its signals are cut before abort, so
// nothing that abort raises comes back here. Deletion waits for the event loop, since the caller
// may be a slot of this very socket. ReceivedBytes is left as it is.
void TcpClient::Drop() {
    ConnectionActive = false;
    Handshaking = false;
    UpgradeWhenSent = false;
    Bound.stop();
    if (!Socket)
        return;
    QTcpSocket* socket = Socket;
    Socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

std::string TcpClient::Write(std::string_view data) {
    if (!Socket || Socket->state() != QAbstractSocket::ConnectedState)
        return QT_TRANSLATE_NOOP("vorda::NetworkText", "Socket is not connected");
    // Queues the bytes and returns; OnSent follows as they leave. A short count gives the socket's
    // error text, but the connection is not dropped here.
    const qint64 written = Socket->write(data.data(), static_cast<qint64>(data.size()));
    if (written != static_cast<qint64>(data.size()))
        return Socket->errorString().toStdString();
    return {};
}

template <typename Event>
void TcpClient::Raise(Event event) {
    try {
        event();
    } catch (...) {
        // A handler's failure must not unwind through the socket's event dispatch.
    }
}

void TcpClient::OnConnected() {
    if (!ConnectionActive)
        return;
    // Judges the address really reached, because a name can resolve to a local or private one.
    // This comes before TLS and before the handler hears of the connection, so a refused peer has
    // been sent nothing by the program.
    if (Target.RefuseThisMachinePeer || Target.RefusePrivatePeer) {
        const AddressKind peer = ClassifyAddress(PeerAddress(), Target.ThisMachine);
        if (Target.RefuseThisMachinePeer && peer == AddressKind::ThisMachine) {
            Fail(ClientFailure::LoopbackRefused,
                 Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect to a local address refused")));
            return;
        }
        if (Target.RefusePrivatePeer && peer == AddressKind::Private) {
            Fail(ClientFailure::PrivateRefused,
                 Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Redirect to a private address refused")));
            return;
        }
    }
    // TLS from the start: the handshake begins before a handler can write.
    if (Handshaking && !Upgrade())
        return;
    QPointer<TcpClient> self(this);
    // Read after a possible Upgrade, so this is the socket now in use. While Handshaking is set,
    // also by a handler that calls StartTls, OnWritable is left to OnEncrypted.
    QTcpSocket* socket = Socket;
    Raise([this] { Events.OnConnected(); });
    // A handler may have closed or reopened the connection, or deleted us.
    if (self && ConnectionActive && Socket == socket && !Handshaking)
        Raise([this] { Events.OnWritable(); });
}

std::string TcpClient::PeerAddress() const {
    return Socket && Socket->state() == QAbstractSocket::ConnectedState ? Socket->peerAddress().toString().toStdString()
                                                                        : std::string();
}

void TcpClient::OnEncrypted() {
    if (!ConnectionActive || !Socket)
        return;
    // The toolkit also takes the common name as a host name; only the
    // alt-names count, and a certificate without them names no host.
    const QSslCertificate certificate = static_cast<QSslSocket*>(Socket.data())->peerCertificate();
    const QStringList dnsNames = AltNames(certificate, QSsl::DnsEntry);
    const QStringList ipAddresses = AltNames(certificate, QSsl::IpAddressEntry);
    if (dnsNames.isEmpty() && ipAddresses.isEmpty()) {
        Fail(ClientFailure::Certificate,
             Text(QT_TRANSLATE_NOOP(
                 "vorda::NetworkText",
                 "Certificate error: The certificate names no host (it has no subject alternative names)")));
        return;
    }
    if (!CertificateNamesHost(VerifyName.toStdString(), Texts(dnsNames), Texts(ipAddresses))) {
        Fail(ClientFailure::Certificate, Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Certificate error: %1"))
                                             .arg(QSslError(QSslError::HostNameMismatch).errorString()));
        return;
    }
    // Cleared only after the name check, so until then a close by the peer counts as a failed
    // handshake and not as an ordinary end.
    Handshaking = false;
    Raise([this] { Events.OnWritable(); });
}

// Moves what the socket holds to the end of ReceivedBytes. On false the connection is gone and
// Socket is null, so the caller must return at once.
bool TcpClient::ReadPending() {
    const qint64 available = Socket->bytesAvailable();
    if (available <= 0)
        return true;
    // Checked before reading, so the buffer does not grow past Limit: with 900 bytes held, 200
    // waiting and a Limit of 1000, 1100 is too much and the connection fails.
    if (static_cast<qint64>(ReceivedBytes.size()) + available > Limit) {
        Fail(ClientFailure::ReplyTooLarge, Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Reply too large")));
        return false;
    }
    const size_t old = ReceivedBytes.size();
    const size_t need = old + static_cast<size_t>(available);
    // At least doubles the room, so a long reply is not copied again for every block. With 16000
    // bytes held in a capacity of 16384 and 4000 more waiting, 20000 are needed and 32768
    // reserved.
    if (ReceivedBytes.capacity() < need)
        ReceivedBytes.reserve(std::max({need, 2 * ReceivedBytes.capacity(), size_t{16 * 1024}}));
    ReceivedBytes.resize(need);
    const qint64 got = Socket->read(ReceivedBytes.data() + old, available);
    // Cuts off what read did not fill; when it returns -1, the buffer is back at its old size.
    ReceivedBytes.resize(old + static_cast<size_t>(got > 0 ? got : 0));
    return true;
}

void TcpClient::OnReadyRead() {
    if (!ConnectionActive || !Socket)
        return;
    SinceActivity.start();
    const size_t before = ReceivedBytes.size();
    if (!ReadPending())
        return;
    // The handler is told how many bytes this read added, not the total, and hears nothing when
    // there were none.
    const qint64 added = static_cast<qint64>(ReceivedBytes.size() - before);
    if (added > 0)
        Raise([this, added] { Events.OnDataAvailable(added); });
}

void TcpClient::OnDisconnected() {
    if (!ConnectionActive || !Socket)
        return;
    if (Handshaking) {
        FailHandshake();
        return;
    }
    // Takes the last bytes before Drop discards the socket. They raise no OnDataAvailable, so the
    // handler finds them in the buffer at OnClosedByPeer. If they exceed the limit, OnFailed comes
    // instead.
    if (!ReadPending())
        return;
    // Dropped before the event, so that the handler may call Open again from inside it.
    Drop();
    Raise([this] { Events.OnClosedByPeer(); });
}

void TcpClient::OnError(int code) {
    // The peer's close arrives as disconnected; everything else is a failure.
    if (!ConnectionActive || !Socket || (code == QAbstractSocket::RemoteHostClosedError && !Handshaking))
        return;
    // Within a handshake these two codes mean that TLS itself failed. Others, such as a network
    // error, keep their own code and text.
    if (Handshaking &&
        (code == QAbstractSocket::SslHandshakeFailedError || code == QAbstractSocket::RemoteHostClosedError)) {
        FailHandshake();
        return;
    }
    Fail(code, Socket->errorString());
}

// Prefers the certificate reasons noted by sslErrors to the socket's general text. An error and a
// disconnect may both follow from one fault; the first to get here drops the connection, so the
// handler is told once.
void TcpClient::FailHandshake() {
    if (!CertificateProblem.isEmpty()) {
        Fail(ClientFailure::Certificate,
             Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Certificate error: %1")).arg(CertificateProblem));
        return;
    }
    // Read before Fail, whose Drop clears Socket.
    const QString reason = Socket ? Socket->errorString() : QString();
    Fail(QAbstractSocket::SslHandshakeFailedError,
         Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Secure connection failed: %1")).arg(reason));
}

void TcpClient::ArmBound() {
    // One timer serves both limits; reading only notes the time, so a fast
    // reply does not restart a timer for every block.
    const auto silence = SilenceLimit.count() - SinceActivity.elapsed();
    const auto total = TotalLimit.count() - SinceOpen.elapsed();
    // Waits for whichever limit ends first: with 20 s of silence left and 5 s of the total, the
    // timer runs 5 s. A limit already passed gives 0 and fires at the next turn of the event loop.
    Bound.start(static_cast<int>(std::clamp<qint64>(std::min(silence, total), 0, INT_MAX)));
}

void TcpClient::OnBound() {
    if (!ConnectionActive)
        return;
    // The total limit is tested first, so it is the one named when both have passed. If neither
    // has, bytes moved since the timer was armed and the wait is worked out anew.
    if (SinceOpen.elapsed() >= TotalLimit.count())
        Fail(ClientFailure::TotalTimeout,
             Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Timed out: no complete reply after %1 seconds"))
                 .arg(Seconds(TotalLimit)));
    else if (SinceActivity.elapsed() >= SilenceLimit.count())
        Fail(ClientFailure::SilenceTimeout,
             Text(QT_TRANSLATE_NOOP("vorda::NetworkText", "Timed out: nothing received for %1 seconds"))
                 .arg(Seconds(SilenceLimit)));
    else
        ArmBound();
}

// Keeps a used buffer for its memory only, and only if it is larger than the spare one; Open swaps
// it in and clears it.
void TcpClient::Recycle(std::string buffer) {
    if (buffer.capacity() > Spare.capacity())
        Spare = std::move(buffer);
}

// Once this returns, the handler may have opened a new connection or deleted this object, so
// callers touch no member afterwards.
void TcpClient::Fail(int code, const QString& message) {
    Drop();
    Raise([this, code, message] { Events.OnFailed(code, message); });
}

} // namespace vorda
