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
    if (!connection_) {
        const NetFunctions* net = NetModule();
        if (net == nullptr)
            throw SocketError("Network support is missing (" + std::string(kNetModuleFileName) + ")");
        connection_.reset(net->NewClient(*this));
        connection_->SetReceiveLimit(limit_);
        connection_->Recycle(std::move(spare_));
    }
    const std::string problem = connection_->Open(*this);
    if (!problem.empty())
        throw SocketError(problem);
}

void ClientSocket::StartTls(const std::string& peerName) {
    if (!connection_)
        throw SocketError("Socket is not connected");
    if (const std::string problem = connection_->StartTls(peerName); !problem.empty())
        throw SocketError(problem);
}

void ClientSocket::Close() {
    if (connection_)
        connection_->Close();
}

bool ClientSocket::Active() const {
    return connection_ && connection_->Active();
}

void ClientSocket::Write(std::string_view data) {
    if (!connection_)
        throw SocketError("Socket is not connected");
    if (const std::string problem = connection_->Write(data); !problem.empty())
        throw SocketError(problem);
}

const std::string& ClientSocket::Received() const {
    static const std::string nothing;
    return connection_ ? connection_->Received() : nothing;
}

std::string ClientSocket::TakeReceived() {
    std::string out;
    if (connection_)
        out.swap(connection_->Received());
    return out;
}

void ClientSocket::Recycle(std::string buffer) {
    if (connection_)
        connection_->Recycle(std::move(buffer));
    else if (buffer.capacity() > spare_.capacity())
        spare_ = std::move(buffer);
}

bool ClientSocket::CloseNoticeReceived() const {
    return connection_ && connection_->CloseNoticeReceived();
}

std::string ClientSocket::PeerAddress() const {
    return connection_ ? connection_->PeerAddress() : std::string();
}

void ClientSocket::SetReceiveLimit(qint64 bytes) {
    limit_ = bytes;
    if (connection_)
        connection_->SetReceiveLimit(bytes);
}

void ClientSocket::Connected() {
    emit connected();
}
void ClientSocket::Writable() {
    emit writable();
}
void ClientSocket::DataAvailable(qint64 newBytes) {
    emit dataAvailable(newBytes);
}
void ClientSocket::ClosedByPeer() {
    emit closedByPeer();
}
void ClientSocket::Failed(int code, const QString& message) {
    emit failed(code, message);
}

} // namespace vorda
