#pragma once

#include "net/HttpRequest.h"
#include "net/Proxy.h"
#include "net/Redirects.h"
#include "platform/ClientSocket.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorda {

// The client connection every HTTP client of the program shares (feed
// window, rate store, sync and update dialogs). One exchange at a time:
//
//   HttpExchange exchange;                       // a member of the client
//   connect(&exchange, &HttpExchange::finished, ...);
//   connect(&exchange, &HttpExchange::failed, ...);
//   exchange.Start(FeedRequest(address, cookie), settings);   // may throw SocketError
//   ... finished: exchange.Received() holds the whole reply, head and body,
//       split by the client's own rule (HttpReply.h).
//
// Start picks the route from the connection settings: http and https
// directly (TLS for https), http through a proxy in absolute form with Basic
// credentials, https through a proxy as a "CONNECT host:port" tunnel with the
// same credentials and TLS to the origin inside it. Requests are HTTP/1.0; the
// Host line carries the port when it is not the scheme's default. Everything
// is collected until the server closes; the reply is then checked for being
// whole and decoded (ReplyFraming.h) before finished. Redirects (301, 302, 303, 307, 308) are checked by RedirectChain:
// in Follow mode (the default) the exchange fetches the target itself and only
// the last reply is reported; in Report mode finished reports the redirect
// reply and RedirectTarget() holds the checked target to fetch at the next
// attempt. A redirect from another host to this machine, and one from a public
// first host to a private address, is refused, by its literal address and, for
// a direct connection, by the address a name connects to. Every failure comes
// as failed() with a status text to show.
class HttpExchange final : public QObject {
    Q_OBJECT
public:
    enum class Stage {
        Socket,   // connect, read or close failed (message from the system)
        Write,    // the request could not be written
        Security, // the TLS handshake failed; a bad certificate reads "Certificate error: " + reason
        Proxy,    // the proxy refused the tunnel: its status text ("407 Proxy Authentication Required")
        Redirect, // a redirect was refused (https to http, to a loopback address, too many, bad target)
        Timeout,  // silent or too slow past the connection options' limits
        Reply,    // the reply is cut short, or its framing or compression is broken
    };
    enum class RedirectMode { Follow, Report };

    explicit HttpExchange(QObject* parent = nullptr);

    void SetRedirectMode(RedirectMode mode) { Mode = mode; }
    // The time bounds and trusted authorities of the exchange's connections (the defaults unless set).
    void SetOptions(const ConnectionOptions& options) { Connection.Options = options; }
    // Where the addresses of this machine's interfaces come from (tests give their own).
    void SetInterfaceReader(std::function<std::vector<std::string>()> reader) { ReadInterfaces = std::move(reader); }

    // Chooses the route, builds the request for it and opens the connection.
    // Throws SocketError when the address is unusable or the open fails
    // (e.what() is the status text); no signal follows then.
    void Start(const HttpRequestDef& request, const ConnectionSettings& settings,
               const SystemProxyReader& readSystem = ReadEnvironmentProxy);

    // From Start until finished or failed (also across followed redirects).
    bool Busy() const { return Connection.Active(); }
    bool ViaProxy() const { return ThroughProxy; }
    // Drops the exchange; no signal follows.
    void Abort() { Connection.Close(); }

    // What has arrived so far; after finished the whole (decoded) reply, valid
    // until the next Start.
    const std::string& Received() const { return Taken ? TakenReply : Connection.Received(); }
    // The same, moved out to the caller: a client that keeps the reply holds
    // the one copy.
    std::string TakeReceived() { return Taken ? std::exchange(TakenReply, std::string()) : Connection.TakeReceived(); }
    // The address of the current or last attempt (after followed redirects).
    const WebAddress& Address() const { return Request.Address; }
    // Report mode: after finished with a redirect reply, the resolved and
    // checked target (absolute). Passing it to the next Start continues the
    // count of redirects in a row; any other address starts a new count.
    const std::string& RedirectTarget() const { return CheckedRedirectTarget; }
    ClientSocket& Socket() { return Connection; }

signals:
    void Connected();
    // Bytes of the reply so far (the proxy's tunnel reply not counted).
    void Progress(qint64 totalBytes);
    // The server closed the connection; the whole reply is in Received().
    void Finished();
    // code: the socket's error code for Socket, Security and Timeout, the HTTP
    // status for Proxy and Redirect when there is one, else 0.
    void Failed(HttpExchange::Stage stage, int code, const QString& message);

private:
    enum class Phase { Tunnel, Request };

    void StartAttempt();
    void OnConnected();
    void OnWritable();
    void OnData();
    void OnClosed();
    void OnSocketFailed(int code, const QString& message);
    void Finish();
    void Fail(Stage stage, int code, const QString& message);

    ClientSocket Connection;
    HttpRequestDef Request;
    ConnectionSettings Settings;
    SystemProxyReader ReadSystem;
    RedirectMode Mode = RedirectMode::Follow;
    RedirectChain Chain;
    std::function<std::vector<std::string>()> ReadInterfaces;
    std::vector<std::string> ThisMachine; // read when a chain starts
    Phase CurrentPhase = Phase::Request;
    std::string RequestText;
    std::string TakenReply;
    std::string CheckedRedirectTarget;
    bool Taken = false;
    bool ThroughProxy = false;
    bool FollowsRedirect = false;   // the attempt fetches a redirect's target
    bool FromRemote = false;        // ... from a host that is not this machine
    bool OriginPublic = false;      // the chain's first host is a public one
    bool OriginPending = false;     // the first host is a name: its first direct connection tells
    bool PeerIsThisMachine = false; // the attempt's direct peer is this machine
    bool KeptFromRemote = false;    // for the kept target: fromRemote_
    bool KeptOriginPublic = false;  // for the kept target: originPublic_
};

} // namespace vorda
