#include "platform/ServerSocket.h"

#include "platform/NetModule.h"

namespace vorda {

ServerSocket::ServerSocket(QObject* parent)
    : QObject(parent) {}

ServerSocket::~ServerSocket() = default;

bool ServerSocket::Open() {
    // The listener outlives Close, so a later Open reuses it with the Port set at that time. After
    // a failed load it stays null.
    if (!Listener) {
        const NetFunctions* net = NetModule();
        if (net == nullptr)
            return false;
        Listener.reset(net->NewServer(*this));
    }
    return Listener->Open(Port);
}

void ServerSocket::Close() {
    if (Listener)
        Listener->Close();
}

bool ServerSocket::Listening() const {
    return Listener && Listener->Listening();
}

std::vector<int> ServerSocket::Connections() const {
    return Listener ? Listener->Connections() : std::vector<int>();
}

bool ServerSocket::Write(int connection, std::string_view data) {
    return Listener && Listener->Write(connection, data);
}

void ServerSocket::OnClientConnected(int connection, const QString& address) {
    emit ClientConnected(connection, address);
}
void ServerSocket::OnPeerNameFound(int connection, const QString& hostName) {
    emit PeerNameFound(connection, hostName);
}
void ServerSocket::OnClientDisconnected(int connection) {
    emit ClientDisconnected(connection);
}

} // namespace vorda
