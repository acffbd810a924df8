#pragma once

#include "platform/NetConnections.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace vorda {

// A non-blocking TCP listening socket on every address of the computer (IPv4
// and IPv6), whose events arrive on the GUI thread: a client connected, its
// host name was found, a client went. Each connection has a number of its
// own. What clients send is read and dropped. An exception thrown by a handler
// of these signals stops at this class and is dropped.
//
// The socket itself lives in the network module, loaded by the first Open
// (NetModule); when it cannot be loaded, Open fails.
class ServerSocket final : public QObject, private ServerListenerEvents {
    Q_OBJECT
public:
    explicit ServerSocket(QObject* parent = nullptr);
    ~ServerSocket() override;

    int Port = 0;

    // Starts listening; false when that is not possible (the port is in use).
    bool Open();
    // Stops listening and ends every connection, without further events.
    void Close();
    bool Listening() const;

    // The open connections, oldest first.
    std::vector<int> Connections() const;
    // Queues data on one connection; false when it is not open or the write failed.
    bool Write(int connection, std::string_view data);

signals:
    void ClientConnected(int connection, const QString& address);
    void PeerNameFound(int connection, const QString& hostName);
    void ClientDisconnected(int connection);

private:
    void OnClientConnected(int connection, const QString& address) override;
    void OnPeerNameFound(int connection, const QString& hostName) override;
    void OnClientDisconnected(int connection) override;

    std::unique_ptr<ServerListener> Listener; // made by the first Open
};

} // namespace vorda
