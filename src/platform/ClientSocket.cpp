/*
 * Forwards each call to a connection object that the network module makes at the first Open, and
 * turns that object's callbacks into Qt signals. Settings made before the first Open are kept here
 * and handed over when the object is created; later Opens reuse the same object. The connection
 * reports a problem as a text, empty for success, and this class throws it as a SocketError.
 */
#include "platform/ClientSocket.h"

#include "platform/NetModule.h"

#include <cerrno>

namespace vorda {

int SystemErrorNumber(int failureCode) {
    const NetFunctions* net = NetModule();
    return net != nullptr ? net->SystemErrorNumber(failureCode) : EIO;
}

ClientSocket::ClientSocket(QObject* parent)
    : QObject(parent) {}

ClientSocket::~ClientSocket() = default;

void ClientSocket::Open() {
    if (!Connection) {
        const NetFunctions* net = NetModule();
        if (net == nullptr)
            throw SocketError("Network support is missing (" + std::string(kNetModuleFileName) + ")");
        Connection.reset(net->NewClient(*this));
        // The limit and the spare buffer may have been set while there was no connection, so both
        // are handed over before it opens.
        Connection->SetReceiveLimit(Limit);
        Connection->Recycle(std::move(Spare));
    }
    const std::string problem = Connection->Open(*this);
    if (!problem.empty())
        throw SocketError(problem);
}

void ClientSocket::StartTls(const std::string& peerName) {
    // This only catches a socket that was never opened; after that, the connection itself answers
    // with a problem text.
    if (!Connection)
        throw SocketError(QT_TRANSLATE_NOOP("vorda::NetworkText", "Socket is not connected"));
    if (const std::string problem = Connection->StartTls(peerName); !problem.empty())
        throw SocketError(problem);
}

void ClientSocket::Close() {
    if (Connection)
        Connection->Close();
}

bool ClientSocket::Active() const {
    return Connection && Connection->Active();
}

void ClientSocket::Write(std::string_view data) {
    if (!Connection)
        throw SocketError(QT_TRANSLATE_NOOP("vorda::NetworkText", "Socket is not connected"));
    if (const std::string problem = Connection->Write(data); !problem.empty())
        throw SocketError(problem);
}

const std::string& ClientSocket::Received() const {
    // The function returns a reference, so the empty text must outlive the call.
    static const std::string nothing;
    return Connection ? Connection->Received() : nothing;
}

std::string ClientSocket::TakeReceived() {
    std::string out;
    // Swapping leaves the connection an empty buffer to append to and moves long data out without
    // copying it.
    if (Connection)
        out.swap(Connection->Received());
    return out;
}

void ClientSocket::Recycle(std::string buffer) {
    // Before the first Open only the buffer with the larger capacity is kept: a spare of 4096
    // bytes stays when one of 1000 is handed back.
    if (Connection)
        Connection->Recycle(std::move(buffer));
    else if (buffer.capacity() > Spare.capacity())
        Spare = std::move(buffer);
}

bool ClientSocket::CloseNoticeReceived() const {
    return Connection && Connection->CloseNoticeReceived();
}

std::string ClientSocket::PeerAddress() const {
    return Connection ? Connection->PeerAddress() : std::string();
}

void ClientSocket::SetReceiveLimit(qint64 bytes) {
    Limit = bytes;
    if (Connection)
        Connection->SetReceiveLimit(bytes);
}

void ClientSocket::OnConnected() {
    emit Connected();
}
void ClientSocket::OnWritable() {
    emit Writable();
}
void ClientSocket::OnDataAvailable(qint64 newBytes) {
    emit DataAvailable(newBytes);
}
void ClientSocket::OnClosedByPeer() {
    emit ClosedByPeer();
}
void ClientSocket::OnFailed(int code, const QString& message) {
    emit Failed(code, message);
}

} // namespace vorda
