#pragma once

// The connections of the network module "vorda-net.so" as the program sees them. The
// program links no network library: ClientSocket and ServerSocket load the module when
// the first connection opens (NetModule), so a session without one never maps it. Only
// plain types cross: errors come back as texts, events through the interfaces below.

#include <QString>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// A client connection's failure codes of our own, beside the QAbstractSocket::SocketError values.
namespace ClientFailure {
inline constexpr int ReplyTooLarge = 1000;
inline constexpr int SilenceTimeout = 1001;
inline constexpr int TotalTimeout = 1002;
inline constexpr int Certificate = 1003;
inline constexpr int LoopbackRefused = 1004; // the peer is this machine
inline constexpr int PrivateRefused = 1005;  // the peer is a private, link-local or unique-local address
// The handshake of a secure connection failed (QAbstractSocket::SslHandshakeFailedError).
inline constexpr int HandshakeFailed = 13;
} // namespace ClientFailure

// What a client connection reports, on the GUI thread. A handler may close the connection
// or delete its owner; the connection touches nothing of its own after an event then.
class ClientConnectionEvents {
public:
    virtual void OnConnected() = 0;
    virtual void OnWritable() = 0;
    virtual void OnDataAvailable(qint64 newBytes) = 0;
    virtual void OnClosedByPeer() = 0;
    virtual void OnFailed(int code, const QString& message) = 0;

protected:
    ~ClientConnectionEvents() = default;
};

// The time bounds and the trust of a client connection. TLS always uses the
// system's certificate store, host-name verification and TLS 1.2 at least;
// there is deliberately no way to turn verification off.
struct ConnectionOptions {
    // A connection that receives nothing for this long ends in an error.
    std::chrono::milliseconds SilenceLimit{std::chrono::seconds(30)};
    // A connection still running this long after it was opened ends in an error.
    std::chrono::milliseconds TotalLimit{std::chrono::seconds(120)};
    // Certificates (PEM) trusted in addition to the system store. Only tests
    // set this (their own test authority); the program itself never does.
    std::string ExtraAuthorities;
};

// Where and how a client connects.
struct ClientTarget {
    // A host ending in ":port" connects to that port instead of Port.
    std::string Host;
    int Port = 0;
    // Speak TLS from the start; the certificate must name PeerName (Host when empty).
    bool Tls = false;
    std::string PeerName;
    // Request and reply clients (every HTTP exchange) set this; a connection
    // that waits for its peer for as long as it likes (the Exercise Time slave)
    // leaves it off.
    bool TimeBounded = false;
    // Fail with ClientFailure::LoopbackRefused when the peer turns out to be
    // this machine: loopback, unspecified or one of ThisMachine (a name that
    // resolves to this machine); with ClientFailure::PrivateRefused when
    // RefusePrivatePeer is set and it is a private, link-local or unique-local
    // address (base/AddressKinds.h).
    bool RefuseThisMachinePeer = false;
    bool RefusePrivatePeer = false;
    std::vector<std::string> ThisMachine;
    // The bounds (for a TimeBounded connection) and the trusted authorities.
    ConnectionOptions Options;
};

// One client connection at a time, opened again as often as wanted (ClientSocket's behaviour).
class ClientConnection {
public:
    virtual ~ClientConnection() = default;
    // Empty when connecting started, else why not.
    virtual std::string Open(const ClientTarget& target) = 0;
    virtual std::string StartTls(const std::string& peerName) = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;
    virtual std::string Write(std::string_view data) = 0;
    virtual std::string& Received() = 0;
    virtual void Recycle(std::string buffer) = 0;
    virtual void SetReceiveLimit(qint64 bytes) = 0;
    // After the peer closed a TLS connection: whether it sent its close notice first.
    virtual bool CloseNoticeReceived() const = 0;
    // The peer's address as a numeric text once connected, else empty.
    virtual std::string PeerAddress() const = 0;
};

// What a listening socket reports, on the GUI thread.
class ServerListenerEvents {
public:
    virtual void OnClientConnected(int connection, const QString& address) = 0;
    virtual void OnPeerNameFound(int connection, const QString& hostName) = 0;
    virtual void OnClientDisconnected(int connection) = 0;

protected:
    ~ServerListenerEvents() = default;
};

// A TCP listening socket with its connections (ServerSocket's behaviour).
class ServerListener {
public:
    virtual ~ServerListener() = default;
    virtual bool Open(int port) = 0;
    virtual void Close() = 0;
    virtual bool Listening() const = 0;
    virtual std::vector<int> Connections() const = 0;
    virtual bool Write(int connection, std::string_view data) = 0;
};

// The module's one entry point, "VordaNetFunctions", returns these.
struct NetFunctions {
    ClientConnection* (*NewClient)(ClientConnectionEvents& events);
    ServerListener* (*NewServer)(ServerListenerEvents& events);
    // The system's error number (errno) for a failure code of a client connection.
    int (*SystemErrorNumber)(int failureCode);
    // Calls returned(context) on the GUI thread each time the system reports the
    // network reachable again after it was not; false when the system offers no
    // such report. Called once; the watch lasts as long as the program.
    bool (*WatchNetworkReturn)(void (*returned)(void* context), void* context);
};

extern "C" {
using NetFunctionsEntry = const NetFunctions*();
}

// The network module's entry point is the one symbol it exports.
#define VORDA_NET_EXPORT __attribute__((visibility("default")))

inline constexpr const char* kNetModuleEntry = "VordaNetFunctions";
inline constexpr const char* kNetModuleFileName = "vorda-net.so";

} // namespace vorda
