/*
 * Answers test clients over real sockets, one connection at a time, on a thread the constructor
 * starts once the socket listens. Run accepts a client and passes it to Serve, which adds the TLS
 * handshake if there is a certificate; ServeChannel then reads one request, records it, asks the
 * handler for a reply and plays it out. Channel hides whether bytes travel plain or through
 * OpenSSL. RequestsRead and NamesAsked are shared with the test's thread and guarded by Mutex,
 * while the atomic Stop ends the loops.
 */
#include "support/LoopbackHttpServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace vorda {

namespace {

// The longest a poll waits before its loop looks at Stop again, which keeps the destructor's join
// short on an idle server.
constexpr int PollMs = 50;
constexpr auto ReadLimit = std::chrono::seconds(5);

// Matches in lower case because header names ignore case. The leading newline ties the match to
// the start of a header line, so a name that merely ends in "content-length" does not count.
// Without the header the body length is 0.
size_t ContentLength(const std::string& head) {
    std::string lower;
    for (char c : head)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.find("\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    // 16 is the length of the searched text, newline and colon included; strtoul skips the blanks
    // before the digits.
    return std::strtoul(lower.c_str() + at + 16, nullptr, 10);
}

} // namespace

// One accepted connection, plain or TLS.
struct Channel {
    // Channel releases nothing itself: Run closes the descriptor, and Serve frees Ssl, which stays
    // null on a plain connection.
    int Fd = -1;
    SSL* Ssl = nullptr;

    // True when bytes can be read now or within ms.
    bool Readable(int ms) const {
        // OpenSSL may hold decrypted bytes that have already left the socket; poll would not
        // report them and the wait would run out for nothing.
        if (Ssl && SSL_pending(Ssl) > 0)
            return true;
        pollfd p{Fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    ssize_t Read(char* buffer, size_t size) const {
        if (!Ssl)
            return ::recv(Fd, buffer, size, 0);
        // Every failure or end of a TLS stream becomes -1; recv may also give 0 for a closed peer,
        // so callers treat anything up to 0 as the end.
        const int n = SSL_read(Ssl, buffer, static_cast<int>(size));
        return n > 0 ? n : -1;
    }
    bool SendAll(const std::string& data) const {
        size_t sent = 0;
        while (sent < data.size()) {
            // One call may take only part of the data, so the loop goes on from sent. MSG_NOSIGNAL
            // covers plain sockets; SSL_write has no such flag and relies on the constructor
            // ignoring SIGPIPE.
            const ssize_t n = Ssl ? SSL_write(Ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                                  : ::send(Fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
};

// Ten characters with size 4 become pieces of 4, 4 and 2; an empty text gives no pieces, so
// nothing is sent. The size must be above 0, since the index advances by it.
LoopbackHttpServer::Reply LoopbackHttpServer::Pieces(const std::string& text, size_t size,
                                                     std::chrono::milliseconds pause) {
    Reply reply;
    for (size_t i = 0; i < text.size(); i += size)
        reply.Pieces.push_back(text.substr(i, size));
    reply.PauseBetween = pause;
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const TlsFiles& tls, int port, Security security,
                                       const std::string& listenAddress)
    : ReplyFor(std::move(handler)) {
    if (!tls.Certificate.empty()) {
        // A TLS write to a client that has gone must fail, not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        Tls = SSL_CTX_new(TLS_server_method());
        // Has to come before the certificate is loaded, because OpenSSL already checks key
        // strength against the level there.
        if (Tls && security == Security::Low)
            SSL_CTX_set_security_level(Tls, 0);
        if (!Tls || SSL_CTX_use_certificate_chain_file(Tls, tls.Certificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(Tls, tls.Key.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(Tls);
            throw std::runtime_error("cannot load the test certificate " + tls.Certificate);
        }
        // Noted while the client's hello is read, before the client sees the certificate.
        SSL_CTX_set_tlsext_servername_arg(Tls, this);
        int (*const noteName)(SSL*, int*, void*) = [](SSL* ssl, int*, void* self) {
            auto* server = static_cast<LoopbackHttpServer*>(self);
            const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
            std::lock_guard lock(server->Mutex);
            server->NamesAsked.push_back(name ? name : "");
            return SSL_TLSEXT_ERR_OK;
        };
        // What SSL_CTX_set_tlsext_servername_callback does, without its C cast.
        SSL_CTX_callback_ctrl(Tls, SSL_CTRL_SET_TLSEXT_SERVERNAME_CB, reinterpret_cast<void (*)()>(noteName));
    }
    // Only an IPv6 address contains a colon. The brackets put into Host below keep its colons
    // apart from the port's, as in "[::1]:8080".
    const bool v6 = listenAddress.find(':') != std::string::npos;
    sockaddr_storage address{};
    auto* v4Address = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6Address = reinterpret_cast<sockaddr_in6*>(&address);
    if (v6) {
        v6Address->sin6_family = AF_INET6;
        v6Address->sin6_port = htons(static_cast<uint16_t>(port));
        if (::inet_pton(AF_INET6, listenAddress.c_str(), &v6Address->sin6_addr) != 1)
            throw std::runtime_error("not an address: " + listenAddress);
        Host = "[" + listenAddress + "]";
    } else {
        v4Address->sin_family = AF_INET;
        v4Address->sin_port = htons(static_cast<uint16_t>(port));
        if (::inet_pton(AF_INET, listenAddress.c_str(), &v4Address->sin_addr) != 1)
            throw std::runtime_error("not an address: " + listenAddress);
        Host = listenAddress;
    }
    Listener = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener < 0)
        throw std::runtime_error("socket failed");
    // Lets a server take a fixed port again while old connections of an earlier one linger in
    // TIME_WAIT.
    const int reuse = 1;
    ::setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const socklen_t size = v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    socklen_t length = size;
    // getsockname overwrites address with what was really bound, so with port 0 the port read
    // below is the one the kernel chose.
    if (::bind(Listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(Listener, 16) != 0 ||
        ::getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(Listener);
        throw std::runtime_error("cannot listen on " + listenAddress);
    }
    ListeningPort = ntohs(v6 ? v6Address->sin6_port : v4Address->sin_port);
    // Started last, since Run uses Listener and Tls at once.
    Thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The thread must have ended before the listener and the TLS context it uses are released.
    // Freeing a null context, on a plain server, does nothing.
    Stop = true;
    Thread.join();
    ::close(Listener);
    SSL_CTX_free(Tls);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(Mutex);
    return RequestsRead;
}

std::vector<std::string> LoopbackHttpServer::ServerNames() const {
    std::lock_guard lock(Mutex);
    return NamesAsked;
}

void LoopbackHttpServer::Run() {
    while (!Stop) {
        pollfd p{Listener, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        const int client = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Served on this same thread: a slow or silent reply holds up the next client, which waits
        // in the listen backlog.
        Serve(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Serve(int client) {
    // Bounds a blocking TLS handshake or write with a client that stalls.
    const timeval limit{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    Channel channel{client, nullptr};
    if (Tls) {
        channel.Ssl = SSL_new(Tls);
        SSL_set_fd(channel.Ssl, client);
        // A client that refuses the certificate ends here, before any request.
        if (SSL_accept(channel.Ssl) == 1 && ServeChannel(channel))
            SSL_shutdown(channel.Ssl);
        SSL_free(channel.Ssl);
        // The error queue belongs to the thread, which serves later connections too, so a failed
        // handshake must not leave entries for them.
        ERR_clear_error();
        return;
    }
    ServeChannel(channel);
}

bool LoopbackHttpServer::ServeChannel(Channel& channel) {
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + ReadLimit;
    size_t headEnd = std::string::npos;
    while (!Stop && std::chrono::steady_clock::now() < deadline) {
        // With the blank line found at 76, headEnd is 80; a Content-Length of 20 then ends the
        // reading at 100 bytes.
        if (headEnd != std::string::npos && request.size() >= headEnd + ContentLength(request.substr(0, headEnd)))
            break;
        if (!channel.Readable(PollMs))
            continue;
        char buffer[4096];
        const ssize_t n = channel.Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
        // Searches everything read so far, not just the new bytes, because the blank line may be
        // split between two reads.
        if (headEnd == std::string::npos)
            if (const size_t blank = request.find("\r\n\r\n"); blank != std::string::npos)
                headEnd = blank + 4;
    }
    {
        // Recorded even if cut short or empty, as when a client connects and leaves. The lock ends
        // before the handler runs, so a handler may call Requests() and finds this request in it.
        std::lock_guard lock(Mutex);
        RequestsRead.push_back(request);
    }
    const Reply reply = ReplyFor(request);
    if (reply.CloseWithoutReply)
        return true;
    const auto silentUntil = std::chrono::steady_clock::now() + reply.SilentFor;
    while (!Stop && std::chrono::steady_clock::now() < silentUntil) {
        // Bytes that arrive during the silence are read and dropped; otherwise poll would return
        // at once each time and the client's leaving would go unnoticed.
        if (channel.Readable(PollMs)) {
            char buffer[256];
            if (channel.Read(buffer, sizeof buffer) <= 0)
                return true; // the client has gone
        }
    }
    for (size_t i = 0; i < reply.Pieces.size() && !Stop; ++i) {
        if (i > 0 && reply.PauseBetween.count() > 0)
            std::this_thread::sleep_for(reply.PauseBetween);
        if (!channel.SendAll(reply.Pieces[i]))
            return true;
    }
    return !reply.WithoutCloseNotice;
}

} // namespace vorda
