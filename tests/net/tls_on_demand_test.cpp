// A process of its own: once loaded, the TLS library stays for the process's
// life, so these cases run in order and nothing here loads it before the last.
#include "platform/ClientSocket.h"

#include "HttpTestLoop.h"

#include <QAbstractSocket>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace vorda {

namespace {

// True when the TLS plugin or libssl is mapped into this process.
bool TlsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = maps.readAll();
    return text.contains("libssl") || text.contains("opensslbackend");
}

// Answers "pong" to anything and closes; or, with closeAtOnce, closes each connection as it comes.
struct PlainServer {
    explicit PlainServer(bool closeAtOnce = false) {
        Server.listen(QHostAddress::LocalHost);
        QObject::connect(&Server, &QTcpServer::newConnection, [this, closeAtOnce] {
            while (QTcpSocket* peer = Server.nextPendingConnection()) {
                QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
                if (closeAtOnce) {
                    peer->disconnectFromHost();
                    continue;
                }
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
                    peer->readAll();
                    peer->write("pong");
                    peer->disconnectFromHost();
                });
            }
        });
    }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(Server.serverPort()); }
    QTcpServer Server;
};

struct Ending {
    bool Closed = false;
    int Code = 0;
    QString Message;
};

Ending Exchange(ClientSocket& socket) {
    Ending end;
    const auto writable = QObject::connect(&socket, &ClientSocket::Writable, [&] { socket.Write("ping"); });
    const auto closed = QObject::connect(&socket, &ClientSocket::ClosedByPeer, [&] { end.Closed = true; });
    const auto failed = QObject::connect(&socket, &ClientSocket::Failed, [&](int code, const QString& message) {
        end.Code = code;
        end.Message = message;
    });
    socket.Open();
    EXPECT_TRUE(SocketTest::WaitFor([&] { return !socket.Active(); }));
    QObject::disconnect(writable);
    QObject::disconnect(closed);
    QObject::disconnect(failed);
    return end;
}

} // namespace

using TlsOnDemandTest = SocketTest;

TEST_F(TlsOnDemandTest, OnlyAConnectionThatSpeaksTlsLoadsTheTlsLibrary) {
    ASSERT_FALSE(TlsLoaded());

    // Plain connections do their whole exchange without it.
    PlainServer plain;
    ClientSocket socket;
    socket.Host = plain.HostPort();
    const Ending pong = Exchange(socket);
    EXPECT_TRUE(pong.Closed) << pong.Message.toStdString();
    EXPECT_EQ(socket.Received(), "pong");
    EXPECT_FALSE(TlsLoaded());

    // A TLS connection that never gets through fails as before, and loads nothing.
    quint16 closedPort = 0;
    {
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        closedPort = gone.serverPort();
    }
    socket.Host = "127.0.0.1";
    socket.Port = closedPort;
    socket.Tls = true;
    const Ending refused = Exchange(socket);
    EXPECT_EQ(refused.Code, QAbstractSocket::ConnectionRefusedError) << refused.Message.toStdString();
    EXPECT_FALSE(TlsLoaded());

    // Once the TCP connection is up the handshake begins (and the library loads);
    // a peer that hangs up then is a failed secure connection.
    PlainServer hangsUp(true);
    socket.Host = hangsUp.HostPort();
    const Ending cut = Exchange(socket);
    EXPECT_EQ(cut.Code, QAbstractSocket::SslHandshakeFailedError) << cut.Message.toStdString();
    EXPECT_TRUE(cut.Message.startsWith(QStringLiteral("Secure connection failed: "))) << cut.Message.toStdString();
    EXPECT_TRUE(TlsLoaded());
}

} // namespace vorda
