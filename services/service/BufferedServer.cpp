/*
 * Answers HTTP requests with httplib's parser and handlers while the waiting for bytes happens
 * outside them. An accepted socket goes to a worker, which asks the request reader for a complete
 * request; one that completes later comes back through the reader's callback and is queued on the
 * same workers. Either way it ends in Answer, which replays the buffered bytes to httplib through
 * an in-memory stream, sends the reply on the real socket, closes it and reports the exchange to
 * the Logged hook. Requests the reader refuses skip httplib: their reply text and log entry are
 * built here.
 */
#include "service/BufferedServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorda {

namespace {

using Clock = std::chrono::steady_clock;

// The accepting thread hands each connection straight to the reader.
class InlineQueue final : public httplib::TaskQueue {
public:
    // Runs on the accepting thread, so the job must be short: process_and_close_socket only queues
    // work. Nothing is ever pending, which leaves shutdown nothing to wait for.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// On failure ip and port keep the caller's values. The numeric flags avoid a name lookup, which
// could block, and make the service text a number that atoi can read.
void SocketAddress(int socket, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    const int got = peer ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    if (got != 0 || ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                                  sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// A request read whole, and the connection to answer it on.
class BufferedStream final : public httplib::Stream {
public:
    BufferedStream(int socket, std::string bytes)
        : Socket(socket)
        , Bytes(std::move(bytes))
        , Deadline(Clock::now() + BufferedServer::WriteTime) {}

    bool is_readable() const override { return At < Bytes.size(); }
    bool is_writable() const override { return !Failed; }

    // Returns 0 once the buffer is used up, which httplib takes as the end of the connection, so
    // parsing never waits on the socket.
    ssize_t read(char* ptr, size_t size) override {
        const size_t n = std::min(size, Bytes.size() - At);
        std::memcpy(ptr, Bytes.data() + At, n);
        At += n;
        return static_cast<ssize_t>(n);
    }

    // Sends everything or fails for good: after one failure each later write returns -1 without
    // touching the socket.
    ssize_t write(const char* ptr, size_t size) override {
        size_t done = 0;
        while (done < size && !Failed) {
            // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end
            // the process.
            const ssize_t n = ::send(Socket, ptr + done, size - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<size_t>(n);
                Sent += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now());
                pollfd writable{Socket, POLLOUT, 0};
                // Waits for the shorter of the time left and the idle limit: with 3 s left and an
                // idle limit of 5 s, poll gets 3000 ms, and a timeout fails the stream.
                Failed =
                    left.count() <= 0 ||
                    ::poll(&writable, 1, static_cast<int>(std::min(left, BufferedServer::WriteIdleTime).count())) <= 0;
            } else {
                Failed = true;
            }
        }
        return Failed ? -1 : static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { SocketAddress(Socket, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { SocketAddress(Socket, false, ip, port); }
    socket_t socket() const override { return Socket; }

    size_t BytesSent() const { return Sent; }

private:
    int Socket;
    std::string Bytes;
    size_t At = 0;
    size_t Sent = 0;
    bool Failed = false;
    Clock::time_point Deadline;
};

const char* Reason(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// The request being answered on this thread, filled in by the logger.
thread_local BufferedServer::Exchange* currentExchange = nullptr;

} // namespace

BufferedServer::BufferedServer(RequestReader::Limits limits, Hooks hooks)
    : Hook(std::move(hooks))
    , Workers(std::make_unique<httplib::ThreadPool>(CPPHTTPLIB_THREAD_POOL_COUNT)) {
    new_task_queue = [] { return new InlineQueue; };
    // httplib calls the logger on the thread that runs process_request, so the thread-local
    // pointer finds the exchange of that very request without a lock.
    set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (!currentExchange)
            return;
        currentExchange->Address = Hook.AddressOf(request);
        currentExchange->Method = request.method;
        currentExchange->Path = request.path;
        currentExchange->Status = response.status;
    });
    Reader = std::make_unique<RequestReader>(
        limits,
        [this](RequestReader::Received request) {
            // std::function needs a copyable callable; sharing the request lets its bytes be moved
            // into Answer instead of copied.
            auto shared = std::make_shared<RequestReader::Received>(std::move(request));
            Workers->enqueue([this, shared] { Answer(std::move(*shared)); });
        },
        [this](int status) { return RefusalAnswer(status); },
        [this](const RequestReader::Refused& refused) { LogRefused(refused); });
}

BufferedServer::~BufferedServer() {
    Finish();
}

// The reader stops first because its callback queues onto the workers; the pool then finishes what
// is queued and joins. The flag lets the destructor follow an explicit call.
void BufferedServer::Finish() {
    if (Finished)
        return;
    Finished = true;
    Reader->Stop();
    Workers->shutdown();
}

// Needs a socket that is already bound. Calling listen again on it only changes the backlog, and
// TCP_DEFER_ACCEPT keeps a connection from waking accept until its first bytes arrive.
void BufferedServer::TuneListener() {
    ::listen(svr_sock_, SOMAXCONN);
    ::setsockopt(svr_sock_, IPPROTO_TCP, TCP_DEFER_ACCEPT, &kFirstBytesWait, sizeof kFirstBytesWait);
}

bool BufferedServer::process_and_close_socket(socket_t sock) {
    // A request that has come whole is answered on the thread that read it; only the rest wait
    // on the reader's thread.
    Workers->enqueue([this, sock] {
        if (std::optional<RequestReader::Received> request = Reader->Take(sock))
            Answer(std::move(*request));
    });
    return true;
}

std::string BufferedServer::RefusalAnswer(int status) const {
    const std::string body = Hook.ErrorText(status);
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: text/plain; charset=us-ascii\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void BufferedServer::LogRefused(const RequestReader::Refused& refused) {
    Exchange exchange;
    exchange.Address = Hook.RefusedAddressOf(refused.Peer, refused.Head);
    // The request line, when it came: "METHOD TARGET VERSION".
    const std::string_view line = refused.Head.substr(0, refused.Head.find_first_of("\r\n"));
    const size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
        exchange.Method = line.substr(0, blank);
        const std::string_view target = line.substr(blank + 1);
        exchange.Path = target.substr(0, target.find_first_of(" ?"));
    }
    exchange.Status = refused.Status;
    exchange.Bytes = refused.BytesSent;
    exchange.Took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - refused.Started);
    Hook.Logged(exchange);
}

void BufferedServer::Answer(RequestReader::Received request) {
    BufferedStream stream(request.Socket, std::move(request.Bytes));
    Exchange exchange;
    // Points at a local, so it must be cleared before this function returns.
    currentExchange = &exchange;
    bool closed = true;
    // The true asks httplib to close after this reply: the buffer serves one request per
    // connection.
    process_request(stream, true, closed, nullptr);
    currentExchange = nullptr;
    ::shutdown(request.Socket, SHUT_WR);
    ::close(request.Socket);
    // Status is set by the logger; 0 means it never ran, so there is no answer to report.
    if (exchange.Status == 0)
        return;
    // Taken from the stream, so headers count as well as the body, and after a failed write only
    // what the socket accepted.
    exchange.Bytes = stream.BytesSent();
    exchange.Took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - request.Started);
    Hook.Logged(exchange);
}

} // namespace vorda
