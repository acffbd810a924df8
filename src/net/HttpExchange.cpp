#include "net/HttpExchange.h"

#include "base/AddressKinds.h"
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/ReplyFraming.h"

namespace vorda {

namespace {

// A proxy's reply to CONNECT has ended its head.
bool HeadComplete(const std::string& received) {
    return received.find("\n\r\n") != std::string::npos || received.find("\n\n") != std::string::npos;
}

constexpr size_t TunnelReplyLimit = 64 * 1024;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

HttpExchange::HttpExchange(QObject* parent)
    : QObject(parent)
    , readInterfaces_(InterfaceAddresses) {
    socket_.TimeBounded = true;
    connect(&socket_, &ClientSocket::connected, this, &HttpExchange::OnConnected);
    connect(&socket_, &ClientSocket::writable, this, &HttpExchange::OnWritable);
    connect(&socket_, &ClientSocket::dataAvailable, this, &HttpExchange::OnData);
    connect(&socket_, &ClientSocket::closedByPeer, this, &HttpExchange::OnClosed);
    connect(&socket_, &ClientSocket::failed, this, &HttpExchange::OnSocketFailed);
}

void HttpExchange::Start(const HttpRequestDef& request, const ConnectionSettings& settings,
                         const SystemProxyReader& readSystem) {
    socket_.Close();
    if (!request.Address.Valid())
        throw SocketError(request.Address.Problem);
    // Fetching the kept target continues a chain of redirects; anything else starts anew.
    if (redirectTarget_.empty() || request.Address.Text() != redirectTarget_) {
        chain_.Reset();
        followsRedirect_ = false;
        fromRemote_ = false;
        thisMachine_ = readInterfaces_ ? readInterfaces_() : std::vector<std::string>();
        const std::string& host = request.Address.Host;
        const AddressKind kind = IsLoopbackHost(host) ? AddressKind::ThisMachine : ClassifyAddress(host, thisMachine_);
        originPublic_ = kind == AddressKind::Public;
        originPending_ = kind == AddressKind::NotAnAddress;
    } else {
        followsRedirect_ = true;
        fromRemote_ = keptFromRemote_;
        originPublic_ = keptOriginPublic_;
        originPending_ = false;
    }
    redirectTarget_.clear();
    request_ = request;
    settings_ = settings;
    readSystem_ = readSystem;
    StartAttempt();
}

void HttpExchange::StartAttempt() {
    const ProxyChoice proxy = ResolveProxy(settings_, readSystem_);
    const ProxyLogin login = ProxyCredentials(settings_);
    const WebAddress& address = request_.Address;
    taken_ = false;
    socket_.Recycle(std::move(reply_));
    reply_.clear();
    viaProxy_ = proxy.UseProxy;
    socket_.Tls = false;
    socket_.PeerName.clear();
    phase_ = Phase::Request;
    if (proxy.UseProxy) {
        socket_.Host = proxy.Host;
        socket_.Port = proxy.Port;
        if (address.Secure()) {
            phase_ = Phase::Tunnel;
            text_ = BuildConnectRequest(address, login, UserAgent());
        } else {
            text_ = BuildRequest(request_, RequestForm::Absolute, login, UserAgent());
        }
    } else {
        socket_.Host = address.Host;
        socket_.Port = address.Port;
        socket_.Tls = address.Secure();
        socket_.PeerName = address.Host;
        text_ = BuildRequest(request_, RequestForm::Origin, login, UserAgent());
    }
    // Through a proxy the peer is the proxy; only a direct peer can be checked,
    // and a first host named through a proxy is taken as a public one.
    if (proxy.UseProxy && originPending_) {
        originPending_ = false;
        originPublic_ = true;
    }
    peerIsThisMachine_ = false;
    socket_.RefuseThisMachinePeer = followsRedirect_ && fromRemote_ && !proxy.UseProxy;
    socket_.RefusePrivatePeer = followsRedirect_ && originPublic_ && !proxy.UseProxy;
    socket_.ThisMachine = thisMachine_;
    socket_.Open();
}

void HttpExchange::OnConnected() {
    if (!viaProxy_) {
        const AddressKind peer = ClassifyAddress(socket_.PeerAddress(), thisMachine_);
        peerIsThisMachine_ = peer == AddressKind::ThisMachine;
        if (originPending_) {
            originPending_ = false;
            originPublic_ = peer == AddressKind::Public;
        }
    }
    emit connected();
}

void HttpExchange::OnWritable() {
    // Plain: the request. Tunnel: first the CONNECT request, then, after the
    // TLS handshake inside the tunnel, the request (set in OnData).
    try {
        socket_.Write(text_);
    } catch (const SocketError& e) {
        socket_.Close();
        Fail(Stage::Write, 0, Text(e.what()));
    }
}

void HttpExchange::OnData() {
    if (phase_ == Phase::Request) {
        emit progress(static_cast<qint64>(socket_.Received().size()));
        return;
    }
    const std::string& received = socket_.Received();
    if (!HeadComplete(received)) {
        if (received.size() > TunnelReplyLimit) {
            socket_.Close();
            Fail(Stage::Proxy, 0, QStringLiteral("Invalid proxy reply"));
        }
        return;
    }
    const FeedReplyDef head = ReadFeedReply(received);
    if (head.Status < 200 || head.Status > 299) {
        socket_.Close();
        Fail(Stage::Proxy, head.Status, Text(head.ErrorText));
        return;
    }
    socket_.TakeReceived();
    phase_ = Phase::Request;
    text_ = BuildRequest(request_, RequestForm::Origin, ProxyLogin{}, UserAgent());
    try {
        socket_.StartTls(request_.Address.Host);
    } catch (const SocketError& e) {
        socket_.Close();
        Fail(Stage::Socket, 0, Text(e.what()));
    }
}

void HttpExchange::OnClosed() {
    if (phase_ == Phase::Tunnel) {
        const std::string& received = socket_.Received();
        if (received.empty()) {
            Fail(Stage::Proxy, 0, QStringLiteral("Proxy closed the connection"));
            return;
        }
        // A head that never ended: a refusal says why, a bare "200 OK" says nothing.
        const FeedReplyDef head = ReadFeedReply(received);
        Fail(Stage::Proxy, head.Status,
             head.ErrorText.empty() ? QStringLiteral("Proxy closed the connection before the tunnel was open")
                                    : Text(head.ErrorText));
        return;
    }
    Finish();
}

void HttpExchange::OnSocketFailed(int code, const QString& message) {
    Stage stage = Stage::Socket;
    if (code == ClientSocket::SilenceTimeoutError || code == ClientSocket::TotalTimeoutError)
        stage = Stage::Timeout;
    else if (code == ClientSocket::CertificateError || code == ClientSocket::HandshakeFailedError)
        stage = Stage::Security;
    else if (code == ClientSocket::LoopbackRefusedError || code == ClientSocket::PrivateRefusedError)
        stage = Stage::Redirect;
    Fail(stage, code, message);
}

void HttpExchange::Finish() {
    reply_ = socket_.TakeReceived();
    taken_ = true;
    const ReplyEnd end{request_.Address.Secure(), socket_.CloseNoticeReceived(),
                       static_cast<size_t>(socket_.ReceiveLimit())};
    const ReplyFramingDef framing = FinishReply(reply_, end);
    if (framing.Result == ReplyFramingDef::Outcome::TooLarge) {
        Fail(Stage::Socket, ClientSocket::ReplyTooLargeError, Text(framing.Error));
        return;
    }
    if (framing.Result != ReplyFramingDef::Outcome::Whole) {
        Fail(Stage::Reply, 0, Text(framing.Error));
        return;
    }
    const FeedReplyDef head = ReadFeedReply(reply_);
    if (!IsRedirectStatus(head.Status)) {
        chain_.Reset();
        emit finished();
        return;
    }
    const WebAddress from = request_.Address;
    const bool fromThisMachine = peerIsThisMachine_ || IsLoopbackHost(from.Host) ||
                                 ClassifyAddress(from.Host, thisMachine_) == AddressKind::ThisMachine;
    RedirectStep step = chain_.Next(from, head.Location.value_or(""), {thisMachine_, fromThisMachine, originPublic_});
    if (!step.Target) {
        Fail(Stage::Redirect, head.Status, Text(step.Refusal));
        return;
    }
    if (RedirectResendsBodyElsewhere(request_, head.Status, *step.Target)) {
        Fail(Stage::Redirect, head.Status,
             QStringLiteral("Redirect to another host refused for a request with a body"));
        return;
    }
    if (mode_ == RedirectMode::Report) {
        redirectTarget_ = step.Target->Text();
        keptFromRemote_ = !fromThisMachine;
        keptOriginPublic_ = originPublic_;
        emit finished();
        return;
    }
    request_ = RedirectedRequest(request_, head.Status, *step.Target);
    followsRedirect_ = true;
    fromRemote_ = !fromThisMachine;
    try {
        StartAttempt();
    } catch (const SocketError& e) {
        Fail(Stage::Socket, 0, Text(e.what()));
    }
}

void HttpExchange::Fail(Stage stage, int code, const QString& message) {
    chain_.Reset();
    redirectTarget_.clear();
    emit failed(stage, code, message);
}

} // namespace vorda
