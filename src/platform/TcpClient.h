#pragma once

// The network module's client connection: ClientSocket's behaviour over Qt's TCP and TLS
// sockets (see ClientSocket.h for what it does).

#include "platform/NetConnections.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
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
    bool Active() const override { return active_; }
    std::string Write(std::string_view data) override;
    std::string& Received() override { return received_; }
    void Recycle(std::string buffer) override;
    void SetReceiveLimit(qint64 bytes) override { limit_ = bytes; }
    bool CloseNoticeReceived() const override { return closeNotice_; }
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

    ClientConnectionEvents& events_;
    ClientTarget target_;
    QPointer<QTcpSocket> socket_; // plain until Upgrade, then the TLS socket
    QString verifyName_;          // the name the certificate must carry
    QTimer bound_;
    QElapsedTimer sinceOpen_;
    QElapsedTimer sinceActivity_;
    std::chrono::milliseconds silenceLimit_{0};
    std::chrono::milliseconds totalLimit_{0};
    std::string received_;
    std::string spare_; // a former reply's buffer, reused by the next Open
    QString certificateProblem_;
    qint64 limit_ = 32 * 1024 * 1024;
    bool active_ = false;
    bool handshaking_ = false;
    bool upgradeWhenSent_ = false; // StartTls waits for the plain bytes still queued
    bool closeNotice_ = false;     // the TLS peer announced its close
};

} // namespace vorda
