#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorda {

// What a request's head says about its body.
struct RequestHeadDef {
    size_t BodyLength = 0;
    bool ExpectsContinue = false; // "Expect: 100-continue"
};
// Reads the head (up to and including its blank line). nullopt with the
// answer's status when it is refused: 400 for a malformed or repeated
// Content-Length, 411 for a chunked body, whose end only reading it would tell.
std::optional<RequestHeadDef> ReadRequestHead(std::string_view head, int& refusal);
// The value of the first header called name (letter case ignored), blanks trimmed; empty when there is none.
std::string HeadValue(std::string_view head, std::string_view name);

// Reads the requests of new connections on one thread of its own, all at
// once, so that a client that sends slowly holds no thread that answers. A
// request is passed on only when its head and body have arrived whole; a head
// must arrive within HeadTime of the connection's start and the body within
// BodyTime after it, and a body announced over MaxBody is refused before any of
// it is read. A refused request gets a short answer, after which the client's
// further bytes are read and dropped for a moment, so that the answer reaches
// it before the connection closes.
class RequestReader final {
public:
    struct Limits {
        size_t MaxHead = 16 * 1024;
        size_t MaxBody = 1024 * 1024;
        std::chrono::milliseconds HeadTime{5000};
        std::chrono::milliseconds BodyTime{10000};
        std::chrono::milliseconds LingerTime{2000};
        size_t MaxConnections = 4096; // connections beyond it are closed at once
    };
    struct Received {
        int Socket = -1; // non-blocking; the receiver closes it
        std::string Bytes;
        std::chrono::steady_clock::time_point Started;
    };
    struct Refused {
        std::string Peer;
        std::string_view Head; // what came of the head
        int Status = 0;
        size_t BytesSent = 0;
        std::chrono::steady_clock::time_point Started;
    };
    // The whole answer for a refusal with status.
    using Answer = std::function<std::string(int status)>;

    RequestReader(Limits limits, std::function<void(Received)> complete, Answer answer,
                  std::function<void(const Refused&)> refused);
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Takes over a connected socket.
    void Add(int socket);
    // Takes over a connected socket on the calling thread: reads what has arrived without waiting
    // and returns the request when it is whole (most are, as they come in one piece). A request
    // that is not is read on on the reader's thread and passed on as Add's are; a refused one is
    // answered there.
    std::optional<Received> Take(int socket);
    // Closes every connection still being read; Add closes new ones at once.
    void Stop();

    static std::string PeerAddress(int socket);

private:
    struct Connection {
        std::string Bytes;
        size_t Expected = 0; // head and body, once the head has arrived
        bool Lingering = false;
        std::chrono::steady_clock::time_point Started;
        std::chrono::steady_clock::time_point Deadline;
    };
    // What a read left a connection at.
    enum class Progress { More, Whole, Gone };
    Connection NewConnection() const;
    void Hand(int socket, Connection connection);
    void Loop();
    void Watch(int socket, Connection connection);
    void ReadFrom(int socket, Connection& connection);
    Progress Read(int socket, Connection& connection);
    void Refuse(int socket, Connection& connection, int status);
    void Close(int socket);

    const Limits Limit;
    const std::function<void(Received)> Complete;
    const Answer AnswerFor;
    const std::function<void(const Refused&)> OnRefused;
    int Poller = -1;
    int Wakeup = -1;
    std::mutex Mutex; // guards Incoming and Stopping
    std::vector<std::pair<int, Connection>> Incoming;
    bool Stopping = false;
    std::unordered_map<int, Connection> Connections; // the reader's thread only
    std::thread Thread;
};

} // namespace vorda
