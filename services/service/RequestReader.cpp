#include "service/RequestReader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace vorda {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view HeadEnd = "\r\n\r\n";

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Calls visit(name, value) for each header line of head (the request line skipped).
template <class Visit>
void ForEachHeader(std::string_view head, Visit visit) {
    size_t at = head.find('\n');
    while (at != std::string_view::npos && at + 1 < head.size()) {
        const size_t end = head.find('\n', at + 1);
        const std::string_view line = head.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
        at = end;
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            visit(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
}

void SetNonBlocking(int socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

} // namespace

std::optional<RequestHeadDef> ReadRequestHead(std::string_view head, int& refusal) {
    RequestHeadDef def;
    bool lengthSeen = false;
    refusal = 0;
    ForEachHeader(head, [&](std::string_view name, std::string_view value) {
        if (SameNoCase(name, "Content-Length")) {
            size_t length = 0;
            const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (problem == std::errc::result_out_of_range)
                length = SIZE_MAX; // refused for its size below
            else if (problem != std::errc() || end != value.data() + value.size() || value.empty())
                refusal = 400;
            if (lengthSeen && length != def.BodyLength)
                refusal = 400;
            def.BodyLength = length;
            lengthSeen = true;
        } else if (SameNoCase(name, "Transfer-Encoding")) {
            if (refusal == 0)
                refusal = 411;
        } else if (SameNoCase(name, "Expect")) {
            def.ExpectsContinue = SameNoCase(value, "100-continue");
        }
    });
    if (refusal != 0)
        return std::nullopt;
    return def;
}

std::string HeadValue(std::string_view head, std::string_view name) {
    std::string found;
    bool seen = false;
    ForEachHeader(head, [&](std::string_view header, std::string_view value) {
        if (!seen && SameNoCase(header, name)) {
            found = value;
            seen = true;
        }
    });
    return found;
}

RequestReader::RequestReader(Limits limits, std::function<void(Received)> complete, Answer answer,
                             std::function<void(const Refused&)> refused)
    : Limit(limits)
    , Complete(std::move(complete))
    , AnswerFor(std::move(answer))
    , OnRefused(std::move(refused))
    , Poller(::epoll_create1(EPOLL_CLOEXEC))
    , Wakeup(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = Wakeup;
    ::epoll_ctl(Poller, EPOLL_CTL_ADD, Wakeup, &event);
    Thread = std::thread([this] { Loop(); });
}

RequestReader::~RequestReader() {
    Stop();
    ::close(Wakeup);
    ::close(Poller);
}

RequestReader::Connection RequestReader::NewConnection() const {
    Connection connection;
    connection.Started = Clock::now();
    connection.Deadline = connection.Started + Limit.HeadTime;
    return connection;
}

void RequestReader::Add(int socket) {
    Hand(socket, NewConnection());
}

std::optional<RequestReader::Received> RequestReader::Take(int socket) {
    Connection connection = NewConnection();
    SetNonBlocking(socket);
    switch (Read(socket, connection)) {
    case Progress::Whole:
        return Received{socket, std::move(connection.Bytes), connection.Started};
    case Progress::Gone:
        ::close(socket);
        return std::nullopt;
    case Progress::More:
        Hand(socket, std::move(connection));
        return std::nullopt;
    }
    return std::nullopt;
}

void RequestReader::Hand(int socket, Connection connection) {
    {
        std::lock_guard lock(Mutex);
        if (!Stopping) {
            Incoming.emplace_back(socket, std::move(connection));
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::close(socket);
        return;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(Wakeup, &one, sizeof one);
}

void RequestReader::Stop() {
    {
        std::lock_guard lock(Mutex);
        Stopping = true;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(Wakeup, &one, sizeof one);
    if (Thread.joinable())
        Thread.join();
}

std::string RequestReader::PeerAddress(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) !=
            0)
        return {};
    return host;
}

void RequestReader::Watch(int socket, Connection connection) {
    if (Connections.size() >= Limit.MaxConnections) {
        ::close(socket);
        return;
    }
    SetNonBlocking(socket);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = socket;
    if (::epoll_ctl(Poller, EPOLL_CTL_ADD, socket, &event) != 0) {
        ::close(socket);
        return;
    }
    ReadFrom(socket, Connections[socket] = std::move(connection)); // what has come so far
}

void RequestReader::Close(int socket) {
    ::epoll_ctl(Poller, EPOLL_CTL_DEL, socket, nullptr);
    ::close(socket);
    Connections.erase(socket);
}

void RequestReader::Refuse(int socket, Connection& connection, int status) {
    const std::string answer = AnswerFor(status);
    const ssize_t sent = ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL);
    const size_t headEnd = connection.Bytes.find(HeadEnd);
    OnRefused({PeerAddress(socket),
               std::string_view(connection.Bytes)
                   .substr(0, headEnd == std::string::npos ? connection.Bytes.size() : headEnd + HeadEnd.size()),
               status, sent > 0 ? static_cast<size_t>(sent) : 0, connection.Started});
    ::shutdown(socket, SHUT_WR);
    connection.Lingering = true;
    connection.Bytes.clear();
    connection.Bytes.shrink_to_fit();
    connection.Deadline = Clock::now() + Limit.LingerTime;
}

void RequestReader::ReadFrom(int socket, Connection& connection) {
    switch (Read(socket, connection)) {
    case Progress::More:
        return;
    case Progress::Gone:
        return Close(socket);
    case Progress::Whole: {
        Received received{socket, std::move(connection.Bytes), connection.Started};
        ::epoll_ctl(Poller, EPOLL_CTL_DEL, socket, nullptr);
        Connections.erase(socket);
        Complete(std::move(received));
        return;
    }
    }
}

RequestReader::Progress RequestReader::Read(int socket, Connection& connection) {
    char buffer[65536];
    for (;;) {
        const size_t room = connection.Lingering ? sizeof buffer
                            : connection.Expected == 0
                                ? std::min(sizeof buffer, Limit.MaxHead + 1 - connection.Bytes.size())
                                : std::min(sizeof buffer, connection.Expected - connection.Bytes.size());
        const ssize_t n = ::recv(socket, buffer, room, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return Progress::Gone; // the client went away, or has sent all it will after a refusal
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Progress::More; // all there is for now
        }
        if (connection.Lingering)
            continue;
        const size_t before = connection.Bytes.size();
        connection.Bytes.append(buffer, static_cast<size_t>(n));
        if (connection.Expected == 0) {
            const size_t end = connection.Bytes.find(HeadEnd, before < 3 ? 0 : before - 3);
            if (end == std::string::npos) {
                if (connection.Bytes.size() > Limit.MaxHead) {
                    Refuse(socket, connection, 431);
                    return Progress::More;
                }
                continue;
            }
            const size_t headSize = end + HeadEnd.size();
            int refusal = 0;
            const std::optional<RequestHeadDef> head =
                ReadRequestHead(std::string_view(connection.Bytes).substr(0, headSize), refusal);
            if (!head) {
                Refuse(socket, connection, refusal);
                return Progress::More;
            }
            if (head->BodyLength > Limit.MaxBody) {
                Refuse(socket, connection, 413);
                return Progress::More;
            }
            connection.Expected = headSize + head->BodyLength;
            connection.Deadline = Clock::now() + Limit.BodyTime;
            if (head->ExpectsContinue && connection.Bytes.size() < connection.Expected) {
                constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
                ::send(socket, goOn.data(), goOn.size(), MSG_NOSIGNAL);
            }
        }
        if (connection.Bytes.size() >= connection.Expected) {
            connection.Bytes.resize(connection.Expected); // one request per connection
            return Progress::Whole;
        }
    }
}

void RequestReader::Loop() {
    std::vector<epoll_event> events(256);
    for (;;) {
        std::vector<std::pair<int, Connection>> incoming;
        {
            std::lock_guard lock(Mutex);
            if (Stopping)
                break;
            incoming.swap(Incoming);
        }
        for (auto& [socket, connection] : incoming)
            Watch(socket, std::move(connection));

        const auto now = Clock::now();
        std::vector<int> late;
        auto next = now + std::chrono::seconds(60);
        for (const auto& [socket, connection] : Connections) {
            if (connection.Deadline <= now)
                late.push_back(socket);
            else
                next = std::min(next, connection.Deadline);
        }
        for (const int socket : late) {
            Connection& connection = Connections[socket];
            if (connection.Lingering)
                Close(socket);
            else
                Refuse(socket, connection, 408);
        }
        if (!late.empty())
            continue;

        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        const int ready = ::epoll_wait(Poller, events.data(), static_cast<int>(events.size()), static_cast<int>(wait));
        for (int i = 0; i < ready; ++i) {
            const int socket = events[static_cast<size_t>(i)].data.fd;
            if (socket == Wakeup) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = ::read(Wakeup, &count, sizeof count);
                continue;
            }
            const auto found = Connections.find(socket);
            if (found != Connections.end())
                ReadFrom(socket, found->second);
        }
    }
    for (const auto& [socket, connection] : Connections)
        ::close(socket);
    Connections.clear();
    std::lock_guard lock(Mutex);
    for (const auto& [socket, connection] : Incoming)
        ::close(socket);
    Incoming.clear();
}

} // namespace vorda
