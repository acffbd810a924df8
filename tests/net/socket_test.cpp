#include "platform/ClientSocket.h"
#include "support/LoopbackHttpServer.h"

#include "HttpTestLoop.h"

#include <QPointer>

namespace vorda {

using Server = LoopbackHttpServer;
using ClientSocketTest = SocketTest;

// The event order every client relies on: connected, then writable once, data,
// then closed by peer; and the socket can be reused for the next exchange.
TEST_F(ClientSocketTest, EventOrderAndReuse) {
    Server server([](const std::string& request) { return Server::Fixed("echo:" + request); });
    ClientSocket socket;
    std::vector<std::string> events;
    QObject::connect(&socket, &ClientSocket::Connected, [&] { events.push_back("connected"); });
    QObject::connect(&socket, &ClientSocket::Writable, [&] {
        events.push_back("writable");
        socket.Write("ping\r\n\r\n");
    });
    QObject::connect(&socket, &ClientSocket::DataAvailable, [&](qint64) {
        if (events.back() != "data")
            events.push_back("data");
    });
    QObject::connect(&socket, &ClientSocket::ClosedByPeer, [&] { events.push_back("closed"); });
    QObject::connect(&socket, &ClientSocket::Failed, [&](int, const QString&) { events.push_back("failed"); });

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        events.clear();
        socket.Host = "127.0.0.1";
        socket.Port = server.Port();
        socket.Open();
        EXPECT_TRUE(socket.Active());
        ASSERT_TRUE(WaitFor([&] { return !socket.Active(); }));
        EXPECT_EQ(events, (std::vector<std::string>{"connected", "writable", "data", "closed"}));
        EXPECT_EQ(socket.Received(), "echo:ping\r\n\r\n");
    }
    EXPECT_THROW(socket.Write("late"), SocketError);
}

TEST_F(ClientSocketTest, CloseAndDeleteFromAHandlerAreSafe) {
    Server server([](const std::string&) { return Server::Fixed("HTTP/1.0 200 OK\r\n\r\n"); });
    {
        // Closed in the connected handler: no writable event follows.
        ClientSocket socket;
        int writable = 0;
        QObject::connect(&socket, &ClientSocket::Connected, [&] { socket.Close(); });
        QObject::connect(&socket, &ClientSocket::Writable, [&] { ++writable; });
        socket.Host = server.HostPort();
        socket.Open();
        ASSERT_TRUE(WaitFor([&] { return !socket.Active(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(writable, 0);
    }
    {
        // Deleted in the connected handler.
        QPointer<ClientSocket> socket = new ClientSocket;
        QObject::connect(socket, &ClientSocket::Connected, [&] { delete socket.data(); });
        socket->Host = server.HostPort();
        socket->Open();
        ASSERT_TRUE(WaitFor([&] { return socket.isNull(); }));
        QCoreApplication::processEvents();
    }
}

TEST_F(ClientSocketTest, OpenRefusesNothingToConnectTo) {
    ClientSocket socket;
    for (const auto& [host, port] :
         std::vector<std::pair<std::string, int>>{{"", 80}, {"127.0.0.1", 0}, {"h", 70000}}) {
        SCOPED_TRACE(host + ":" + std::to_string(port));
        socket.Host = host;
        socket.Port = port;
        EXPECT_THROW(socket.Open(), SocketError);
        EXPECT_FALSE(socket.Active());
    }
}

} // namespace vorda
