#pragma once

#include "platform/NetConnections.h"

#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorda {

// Raised by Open and Write; callers show its message as a status text.
class SocketError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's error number (errno) for a failure code of ClientSocket::failed,
// for status texts that show a number; EIO when there is no closer one.
int SystemErrorNumber(int failureCode);

// A non-blocking TCP client, plain or TLS, whose events arrive on the GUI
// thread: connected (the TCP connection is up), writable (once the channel is
// ready for the request: right after connected for plain TCP, after the
// handshake for TLS, and again after a StartTls handshake), data available,
// closed by peer and error. Each Open starts a fresh connection with an empty
// buffer; everything read is appended to that buffer. An exception thrown by a
// handler of these signals stops at this class and is dropped.
//
// TLS uses the system's certificates (and the Options' extra authorities), host
// name verification and TLS 1.2 at least. Every connection starts as plain TCP;
// the TLS socket takes the connection over only when TLS is spoken (once the
// TCP connection is up for Tls, at StartTls otherwise), so a program whose
// connections are plain or never get through does not load the TLS library. A certificate that fails is an error
// (CertificateError, "Certificate error: " + the reason); it is never accepted.
// A connection that is TimeBounded ends in an error when nothing arrives for
// the silence limit or when it runs past the total limit of its Options.
//
// The connection itself lives in the network module, loaded by the first Open
// (NetModule); when it cannot be loaded, Open throws.
// Where it connects are the public fields of ClientTarget.
class ClientSocket final : public QObject, public ClientTarget, private ClientConnectionEvents {
    Q_OBJECT
public:
    // Error codes of our own, beside the QAbstractSocket::SocketError values.
    static constexpr int ReplyTooLargeError = ClientFailure::ReplyTooLarge;
    static constexpr int SilenceTimeoutError = ClientFailure::SilenceTimeout;
    static constexpr int TotalTimeoutError = ClientFailure::TotalTimeout;
    static constexpr int CertificateError = ClientFailure::Certificate;
    static constexpr int LoopbackRefusedError = ClientFailure::LoopbackRefused;
    static constexpr int PrivateRefusedError = ClientFailure::PrivateRefused;
    static constexpr int HandshakeFailedError = ClientFailure::HandshakeFailed;
    static constexpr qint64 DefaultReceiveLimit = 32 * 1024 * 1024;

    explicit ClientSocket(QObject* parent = nullptr);
    ~ClientSocket() override;

    // Starts connecting; throws SocketError when there is nothing to connect to.
    // A connection still open is dropped first.
    void Open();
    // Starts TLS on the open connection (inside a proxy tunnel); writable is
    // raised again once the handshake is done.
    void StartTls(const std::string& peerName);
    // Drops the connection without raising any further event.
    void Close();
    // From Open until the peer closes, an error, or Close.
    bool Active() const;

    // Queues all of data for sending; throws SocketError when not connected.
    void Write(std::string_view data);

    const std::string& Received() const;
    std::string TakeReceived();
    // Hands back a buffer taken earlier (and no longer used), so that the next
    // Open reuses its memory instead of growing a new one.
    void Recycle(std::string buffer);

    // A connection that receives more than this many bytes is dropped with ReplyTooLargeError.
    void SetReceiveLimit(qint64 bytes);
    qint64 ReceiveLimit() const { return Limit; }
    // After closedByPeer on a TLS connection: whether the peer sent its close
    // notice first (without it, the connection may have been cut on the way).
    bool CloseNoticeReceived() const;
    // The peer's address as a numeric text once connected (at connected and
    // later), else empty.
    std::string PeerAddress() const;

signals:
    void Connected();
    void Writable();
    void DataAvailable(qint64 newBytes);
    void ClosedByPeer();
    void Failed(int code, const QString& message);

private:
    void OnConnected() override;
    void OnWritable() override;
    void OnDataAvailable(qint64 newBytes) override;
    void OnClosedByPeer() override;
    void OnFailed(int code, const QString& message) override;

    std::unique_ptr<ClientConnection> Connection; // made by the first Open
    std::string Spare;                            // a buffer handed back before that
    qint64 Limit = DefaultReceiveLimit;
};

} // namespace vorda
