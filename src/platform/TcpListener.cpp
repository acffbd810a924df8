/*
 * Accepts TCP clients on one port, gives each a number, and reports arrivals, host names and
 * departures to the events object. Clients maps a number to its socket. OnNewConnection fills it,
 * OnGone removes a client that left, and Close empties it without reporting departures. Bytes sent
 * by clients are read and discarded.
 */
#include "platform/TcpListener.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace vorda {

namespace {

QString AddressText(const QHostAddress& address) {
    // An IPv4 peer may arrive as a mapped IPv6 address; ::ffff:a.b.c.d comes out as a.b.c.d.
    bool v4 = false;
    const quint32 ipv4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ipv4).toString() : address.toString();
}

} // namespace

TcpListener::TcpListener(ServerListenerEvents& events)
    : Events(events) {}

TcpListener::~TcpListener() {
    Close();
}

template <typename Event>
void TcpListener::Raise(Event event) {
    try {
        event();
    } catch (...) {
        // A handler's failure must not unwind through the socket's event dispatch.
    }
}

bool TcpListener::Open(int port) {
    // The former server and its clients go first, even if listening on the new port then fails.
    Close();
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress::Any, static_cast<quint16>(port))) {
        delete server;
        return false;
    }
    Server = server;
    connect(server, &QTcpServer::newConnection, this, &TcpListener::OnNewConnection);
    return true;
}

void TcpListener::Close() {
    const auto open = Clients;
    Clients.clear();
    for (const QPointer<QTcpSocket>& socket : open) {
        if (!socket)
            continue;
        // Cut before abort, whose disconnected signal would otherwise reach OnGone and report a
        // departure.
        socket->disconnect(this);
        socket->abort();
        // Deletion waits for the event loop, since Close may be running in a handler raised from
        // this socket's own signal.
        socket->deleteLater();
    }
    if (Server) {
        QTcpServer* server = Server;
        Server = nullptr;
        server->close();
        server->deleteLater();
    }
}

bool TcpListener::Listening() const {
    return Server && Server->isListening();
}

std::vector<int> TcpListener::Connections() const {
    std::vector<int> numbers;
    for (auto it = Clients.cbegin(); it != Clients.cend(); ++it) {
        if (it.value())
            numbers.push_back(it.key());
    }
    // QHash keeps no order; sorting gives the order of acceptance.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool TcpListener::Write(int connection, std::string_view data) {
    const QPointer<QTcpSocket> socket = Clients.value(connection);
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    // True means that Qt took all the bytes for sending, not that the peer has them.
    return socket->write(data.data(), static_cast<qint64>(data.size())) == static_cast<qint64>(data.size());
}

void TcpListener::OnNewConnection() {
    // Server is tested again each turn because a handler may have called Close.
    while (Server && Server->hasPendingConnections()) {
        QTcpSocket* socket = Server->nextPendingConnection();
        if (socket == nullptr)
            break;
        socket->setParent(this);
        // Numbering continues across Close and Open, so a late name lookup cannot match a newer
        // client.
        const int number = NextNumber++;
        Clients.insert(number, socket);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, number] { OnGone(number); });
        const QString address = AddressText(socket->peerAddress());
        // The listener is the answer's context: no answer arrives after it is gone.
        QHostInfo::lookupHost(address, this, [this, number](const QHostInfo& info) {
            if (Clients.contains(number) && info.error() == QHostInfo::NoError)
                Raise([&] { Events.OnPeerNameFound(number, info.hostName()); });
        });
        Raise([&] { Events.OnClientConnected(number, address); });
    }
}

void TcpListener::OnGone(int connection) {
    // Taken out before the event, so a handler calling Connections no longer sees this number.
    const QPointer<QTcpSocket> socket = Clients.take(connection);
    if (!socket)
        return;
    socket->disconnect(this);
    socket->deleteLater();
    Raise([&] { Events.OnClientDisconnected(connection); });
}

} // namespace vorda
