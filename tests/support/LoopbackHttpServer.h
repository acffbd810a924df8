#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace vorda {

// A small HTTP/1.0 server on 127.0.0.1 (ephemeral port) for network tests. It
// runs on its own thread, reads each request head (and a body announced by
// Content-Length), answers with the reply the handler returns and closes the
// connection. With a certificate and key it speaks TLS (OpenSSL). Every wait
// is bounded.
class LoopbackHttpServer final {
public:
    struct Reply {
        std::vector<std::string> Pieces;           // sent in order
        std::chrono::milliseconds PauseBetween{0}; // between pieces
        bool CloseWithoutReply = false;            // accept, read, close
        // Send nothing and keep the connection open this long (or until the client goes).
        std::chrono::milliseconds SilentFor{0};
        // TLS: close the connection without the close notice, as a cut on the way would.
        bool WithoutCloseNotice = false;
    };
    struct TlsFiles {
        std::string Certificate; // PEM, the server's certificate (chain)
        std::string Key;         // PEM
    };
    using Handler = std::function<Reply(const std::string& request)>;

    // port 0: an ephemeral one; another: that port (for a server that comes
    // back where an earlier one was).
    // Low: the server offers certificates the default security level refuses
    // (weak keys, SHA-1), for tests of the client refusing them.
    enum class Security { Default, Low };
    // listenAddress: another address of this machine (a test in a network
    // namespace of its own, tests/net/in_namespace.sh, listens on its addresses).
    explicit LoopbackHttpServer(Handler handler, const TlsFiles& tls = {}, int port = 0,
                                Security security = Security::Default, const std::string& listenAddress = "127.0.0.1");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return ListeningPort; }
    std::string HostPort() const { return Host + ":" + std::to_string(ListeningPort); }
    // "http://127.0.0.1:port" + path, or https with TLS.
    std::string Address(const std::string& path) const { return (Tls ? "https://" : "http://") + HostPort() + path; }
    // Requests received so far, whole (head and body).
    std::vector<std::string> Requests() const;
    // The server name (SNI) each TLS client asked for, in order; "" when it sent none.
    std::vector<std::string> ServerNames() const;

    // One reply sent whole.
    static Reply Fixed(std::string text) { return Reply{{std::move(text)}, {}, false, {}, false}; }
    // Accepts, reads the request, then stays silent.
    static Reply Silent(std::chrono::milliseconds time) { return Reply{{}, {}, false, time, false}; }
    // The reply cut into pieces of the given size.
    static Reply Pieces(const std::string& text, size_t size, std::chrono::milliseconds pause);

private:
    void Run();
    void Serve(int client);
    // False when the reply asked to leave out the TLS close notice.
    bool ServeChannel(struct Channel& channel);

    Handler ReplyFor;
    int Listener = -1;
    int ListeningPort = 0;
    std::string Host; // the listening address, IPv6 in brackets
    ::ssl_ctx_st* Tls = nullptr;
    std::atomic<bool> Stop{false};
    mutable std::mutex Mutex;
    std::vector<std::string> RequestsRead;
    std::vector<std::string> NamesAsked;
    std::thread Thread;
};

} // namespace vorda
