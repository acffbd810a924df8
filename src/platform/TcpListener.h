#pragma once

// The network module's listening socket: ServerSocket's behaviour over Qt's TCP server
// (see ServerSocket.h for what it does).

#include "platform/NetConnections.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace vorda {

class TcpListener final : public QObject, public ServerListener {
public:
    explicit TcpListener(ServerListenerEvents& events);
    ~TcpListener() override;

    bool Open(int port) override;
    void Close() override;
    bool Listening() const override;
    std::vector<int> Connections() const override;
    bool Write(int connection, std::string_view data) override;

private:
    void OnNewConnection();
    void OnGone(int connection);
    template <typename Event>
    void Raise(Event event);

    // Held by reference and not owned, so the events object must outlive the listener.
    ServerListenerEvents& Events;
    // A QPointer turns null when its object is deleted, here and in Clients.
    QPointer<QTcpServer> Server;
    QHash<int, QPointer<QTcpSocket>> Clients;
    int NextNumber = 1;
};

} // namespace vorda
