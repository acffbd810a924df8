/*
 * Carries one HTTP request over a socket, directly or through a proxy, and follows its redirects.
 * Start prepares the state, StartAttempt opens a connection for one hop, and the socket's signals
 * drive the rest: OnWritable sends RequestText, OnData watches a proxy tunnel being set up, and
 * OnClosed leads to Finish, which checks the reply. A redirect loops back to StartAttempt or, in
 * Report mode, is left for the caller's next Start. What was learned about the first host and the
 * redirecting server travels along and limits where later hops may connect.
 */
#include "net/HttpExchange.h"

#include "base/AddressKinds.h"
#include "net/Endpoints.h"
#include "net/HttpReply.h"
#include "net/ReplyFraming.h"

namespace vorda {

namespace {

// A proxy's reply to CONNECT has ended its head.
bool HeadComplete(const std::string& received) {
    // The search begins at the newline that ends the last header line, so "\r\n\r\n" matches the
    // first pattern and bare newlines the second.
    return received.find("\n\r\n") != std::string::npos || received.find("\n\n") != std::string::npos;
}

// Most bytes a proxy may send without ending the head of its CONNECT reply.
constexpr size_t TunnelReplyLimit = 64 * 1024;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

HttpExchange::HttpExchange(QObject* parent)
    : QObject(parent)
    , ReadInterfaces(InterfaceAddresses) {
    Connection.TimeBounded = true;
    connect(&Connection, &ClientSocket::Connected, this, &HttpExchange::OnConnected);
    connect(&Connection, &ClientSocket::Writable, this, &HttpExchange::OnWritable);
    connect(&Connection, &ClientSocket::DataAvailable, this, &HttpExchange::OnData);
    connect(&Connection, &ClientSocket::ClosedByPeer, this, &HttpExchange::OnClosed);
    connect(&Connection, &ClientSocket::Failed, this, &HttpExchange::OnSocketFailed);
}

// Throws SocketError for an unusable address, before any signal. Settings and readSystem are kept
// because the proxy is chosen again for each hop.
void HttpExchange::Start(const HttpRequestDef& request, const ConnectionSettings& settings,
                         const SystemProxyReader& readSystem) {
    Connection.Close();
    if (!request.Address.Valid())
        throw SocketError(request.Address.Problem);
    // Fetching the kept target continues a chain of redirects; anything else starts anew.
    if (CheckedRedirectTarget.empty() || request.Address.Text() != CheckedRedirectTarget) {
        Chain.Reset();
        FollowsRedirect = false;
        FromRemote = false;
        // Read once per chain and reused for its later hops.
        ThisMachine = ReadInterfaces ? ReadInterfaces() : std::vector<std::string>();
        const std::string& host = request.Address.Host;
        const AddressKind kind = IsLoopbackHost(host) ? AddressKind::ThisMachine : ClassifyAddress(host, ThisMachine);
        OriginPublic = kind == AddressKind::Public;
        // A host name tells nothing about where it leads; the answer waits for the peer's address
        // in OnConnected.
        OriginPending = kind == AddressKind::NotAnAddress;
    } else {
        FollowsRedirect = true;
        // The kept values describe the server that sent the redirect and the chain's first host,
        // which this request alone could not tell.
        FromRemote = KeptFromRemote;
        OriginPublic = KeptOriginPublic;
        OriginPending = false;
    }
    // The kept target serves one Start; asking for the same address again later begins a new
    // chain.
    CheckedRedirectTarget.clear();
    Request = request;
    Settings = settings;
    ReadSystem = readSystem;
    StartAttempt();
}

// Sets every connection option anew, since the same socket object serves all hops and the previous
// one may have used TLS or a proxy.
void HttpExchange::StartAttempt() {
    const WebAddress& address = Request.Address;
    const ProxyChoice proxy = ResolveProxy(Settings, ReadSystem, address.Host, address.Secure());
    const ProxyLogin login = ProxyCredentials(Settings, proxy);
    Taken = false;
    Connection.Recycle(std::move(TakenReply));
    TakenReply.clear();
    ThroughProxy = proxy.UseProxy;
    Connection.Tls = false;
    Connection.PeerName.clear();
    CurrentPhase = Phase::Request;
    if (proxy.UseProxy) {
        Connection.Host = proxy.Host;
        Connection.Port = proxy.Port;
        if (address.Secure()) {
            // For a secure address the proxy is first asked for a tunnel. TLS stays off until it
            // has agreed, and PeerName stays empty because the first peer is the proxy.
            CurrentPhase = Phase::Tunnel;
            RequestText = BuildConnectRequest(address, login, UserAgent());
        } else {
            // A plain request through a proxy carries the full address, from which the proxy
            // learns the host to contact.
            RequestText = BuildRequest(Request, RequestForm::Absolute, login, UserAgent());
        }
    } else {
        Connection.Host = address.Host;
        Connection.Port = address.Port;
        Connection.Tls = address.Secure();
        Connection.PeerName = address.Host;
        RequestText = BuildRequest(Request, RequestForm::Origin, login, UserAgent());
    }
    // Through a proxy the peer is the proxy; only a direct peer can be checked,
    // and a first host named through a proxy is taken as a public one.
    if (proxy.UseProxy && OriginPending) {
        OriginPending = false;
        OriginPublic = true;
    }
    PeerIsThisMachine = false;
    // A redirect's host name can resolve to an address that its text does not show, so the socket
    // is told to check the peer itself. The first hop is the caller's own choice and is not
    // limited.
    Connection.RefuseThisMachinePeer = FollowsRedirect && FromRemote && !proxy.UseProxy;
    Connection.RefusePrivatePeer = FollowsRedirect && OriginPublic && !proxy.UseProxy;
    Connection.ThisMachine = ThisMachine;
    Connection.Open();
}

void HttpExchange::OnConnected() {
    if (!ThroughProxy) {
        const AddressKind peer = ClassifyAddress(Connection.PeerAddress(), ThisMachine);
        PeerIsThisMachine = peer == AddressKind::ThisMachine;
        // Settled by the first direct peer and then left alone, so later hops are measured against
        // where the chain began.
        if (OriginPending) {
            OriginPending = false;
            OriginPublic = peer == AddressKind::Public;
        }
    }
    emit Connected();
}

void HttpExchange::OnWritable() {
    // Plain: the request. Tunnel: first the CONNECT request, then, after the
    // TLS handshake inside the tunnel, the request (set in OnData).
    try {
        Connection.Write(RequestText);
    } catch (const SocketError& e) {
        Connection.Close();
        Fail(Stage::Write, 0, Text(e.what()));
    }
}

void HttpExchange::OnData() {
    // In this phase the reply is just collected; it is examined in Finish once the peer closes.
    if (CurrentPhase == Phase::Request) {
        emit Progress(static_cast<qint64>(Connection.Received().size()));
        return;
    }
    const std::string& received = Connection.Received();
    if (!HeadComplete(received)) {
        if (received.size() > TunnelReplyLimit) {
            Connection.Close();
            Fail(Stage::Proxy, 0, QString::fromLatin1(QT_TRANSLATE_NOOP("vorda::NetworkText", "Invalid proxy reply")));
        }
        return;
    }
    const FeedReplyDef head = ReadFeedReply(received);
    // Any 2xx opens the tunnel. Another status, such as 407 for missing credentials, is reported
    // as the failure's code.
    if (head.Status < 200 || head.Status > 299) {
        Connection.Close();
        Fail(Stage::Proxy, head.Status, Text(head.ErrorText));
        return;
    }
    // Takes the proxy's head out, so that it is not read as the start of the server's reply.
    Connection.TakeReceived();
    CurrentPhase = Phase::Request;
    // The empty login keeps the proxy's password from reaching the server at the far end of the
    // tunnel. The text must be ready before StartTls, as the next Writable signal sends it.
    RequestText = BuildRequest(Request, RequestForm::Origin, ProxyLogin{}, UserAgent());
    try {
        Connection.StartTls(Request.Address.Host);
    } catch (const SocketError& e) {
        Connection.Close();
        Fail(Stage::Socket, 0, Text(e.what()));
    }
}

void HttpExchange::OnClosed() {
    if (CurrentPhase == Phase::Tunnel) {
        const std::string& received = Connection.Received();
        if (received.empty()) {
            Fail(Stage::Proxy, 0,
                 QString::fromLatin1(QT_TRANSLATE_NOOP("vorda::NetworkText", "Proxy closed the connection")));
            return;
        }
        // A head that never ended: a refusal says why, a bare "200 OK" says nothing.
        const FeedReplyDef head = ReadFeedReply(received);
        Fail(Stage::Proxy, head.Status,
             head.ErrorText.empty()
                 ? QString::fromLatin1(QT_TRANSLATE_NOOP("vorda::NetworkText",
                                                         "Proxy closed the connection before the tunnel was open"))
                 : Text(head.ErrorText));
        return;
    }
    // Outside the tunnel phase the close is the expected end of the exchange; whether the reply is
    // whole is decided there.
    Finish();
}

// Sorts the socket's codes into stages; a code not named here stays a Socket failure, and the code
// itself is passed on unchanged.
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
    TakenReply = Connection.TakeReceived();
    Taken = true;
    // A TLS close notice marks an orderly end, as opposed to a connection cut midway, so the
    // framing check is told of both.
    const ReplyEnd end{Request.Address.Secure(), Connection.CloseNoticeReceived(),
                       static_cast<size_t>(Connection.ReceiveLimit())};
    const ReplyFramingDef framing = FinishReply(TakenReply, end);
    if (framing.Result == ReplyFramingDef::Outcome::TooLarge) {
        Fail(Stage::Socket, ClientSocket::ReplyTooLargeError, Text(framing.Error));
        return;
    }
    if (framing.Result != ReplyFramingDef::Outcome::Whole) {
        Fail(Stage::Reply, 0, Text(framing.Error));
        return;
    }
    const FeedReplyDef head = ReadFeedReply(TakenReply);
    if (!IsRedirectStatus(head.Status)) {
        Chain.Reset();
        emit Finished();
        return;
    }
    const WebAddress from = Request.Address;
    // A redirecting server counts as this machine by its peer address, its loopback name or its
    // literal address. Through a proxy the first test is always false and the host text decides.
    const bool fromThisMachine = PeerIsThisMachine || IsLoopbackHost(from.Host) ||
                                 ClassifyAddress(from.Host, ThisMachine) == AddressKind::ThisMachine;
    // A missing Location is passed as empty text; without a target, the step's refusal text
    // becomes the failure message.
    RedirectStep step = Chain.Next(from, head.Location.value_or(""), {ThisMachine, fromThisMachine, OriginPublic});
    if (!step.Target) {
        Fail(Stage::Redirect, head.Status, Text(step.Refusal));
        return;
    }
    // Checked before the two modes part, so a caller that follows redirects itself gets the same
    // refusal.
    if (RedirectResendsBodyElsewhere(Request, head.Status, *step.Target)) {
        Fail(Stage::Redirect, head.Status,
             QString::fromLatin1(QT_TRANSLATE_NOOP("vorda::NetworkText",
                                                   "Redirect to another host refused for a request with a body")));
        return;
    }
    if (Mode == RedirectMode::Report) {
        // Chain is not reset here: a Start with this exact address goes on with it and with the
        // two kept flags.
        CheckedRedirectTarget = step.Target->Text();
        KeptFromRemote = !fromThisMachine;
        KeptOriginPublic = OriginPublic;
        emit Finished();
        return;
    }
    // Replaces the request, so that a further redirect is resolved against this hop's address.
    Request = RedirectedRequest(Request, head.Status, *step.Target);
    FollowsRedirect = true;
    FromRemote = !fromThisMachine;
    // This runs inside a socket signal, where no caller of Start could catch the exception, so it
    // becomes a Failed signal.
    try {
        StartAttempt();
    } catch (const SocketError& e) {
        Fail(Stage::Socket, 0, Text(e.what()));
    }
}

// The chain is forgotten before the signal, so a slot that calls Start again begins with a new
// one.
void HttpExchange::Fail(Stage stage, int code, const QString& message) {
    Chain.Reset();
    CheckedRedirectTarget.clear();
    emit Failed(stage, code, message);
}

} // namespace vorda
