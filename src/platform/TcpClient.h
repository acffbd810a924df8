#pragma once

// The network module's client connection: ClientSocket's behaviour over Qt's TCP and TLS
// sockets (see ClientSocket.h for what it does).

#include "platform/NetConnections.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>

class QTcpSocket;

namespace vorda {

int TcpSystemErrorNumber(int failureCode);

class TcpClient final : public QObject, public ClientConnection {
public:
    explicit TcpClient(ClientConnectionEvents& events);
    ~TcpClient() override;

    std::string Open(const ClientTarget& target) override;
    std::string StartTls(const std::string& peerName) override;
    void Close() override;
    bool Active() const override { return ConnectionActive; }
    std::string Write(std::string_view data) override;
    std::string& Received() override { return ReceivedBytes; }
    void Recycle(std::string buffer) override;
    void SetReceiveLimit(qint64 bytes) override { Limit = bytes; }
    bool CloseNoticeReceived() const override { return CloseNotice; }
    std::string PeerAddress() const override;

private:
    void Wire(QTcpSocket* socket);
    void OnConnected();
    void OnSent();
    // Hands the connection to a TLS socket and starts the handshake; false when
    // that failed (the connection has then failed too).
    bool Upgrade();
    void OnEncrypted();
    void OnReadyRead();
    void OnDisconnected();
    void OnError(int code);
    void ArmBound();
    void OnBound();
    // Reads what is buffered; false when the limit was passed (the connection is then failed).
    bool ReadPending();
    void Fail(int code, const QString& message);
    // The failure of a handshake that did not finish.
    void FailHandshake();
    void Drop();
    template <typename Event>
    void Raise(Event event);

    ClientConnectionEvents& Events;
    ClientTarget Target;
    QPointer<QTcpSocket> Socket; // plain until Upgrade, then the TLS socket
    QString VerifyName;          // the name the certificate must carry
    QTimer Bound;
    QElapsedTimer SinceOpen;
    QElapsedTimer SinceActivity;
    std::chrono::milliseconds SilenceLimit{0};
    std::chrono::milliseconds TotalLimit{0};
    std::string ReceivedBytes;
    std::string Spare; // a former reply's buffer, reused by the next Open
    QString CertificateProblem;
    // The TLS configuration made for the authorities in TlsFor, kept so that the
    // connections this client opens again reuse what the toolkit set up for it.
    std::optional<QSslConfiguration> Tls;
    std::string TlsFor;
    qint64 Limit = 32 * 1024 * 1024;
    bool ConnectionActive = false;
    bool Handshaking = false;
    bool UpgradeWhenSent = false; // StartTls waits for the plain bytes still queued
    bool CloseNotice = false;     // the TLS peer announced its close
};

} // namespace vorda
