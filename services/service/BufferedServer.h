#pragma once

#include "service/RequestReader.h"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vorda {

// The HTTP server of the service: cpp-httplib's routing and answers, but each
// connection's request is first read whole by a RequestReader and only then
// answered on the pool of threads, one request per connection. Writing an
// answer waits at most WriteIdleTime for the client to take more and ends
// after WriteTime in all (the program's own client gives up after 120 s).
class BufferedServer final : public httplib::Server {
public:
    struct Exchange {
        std::string Address; // the client's, as the service counts it
        std::string Method;
        std::string Path; // without the query
        int Status = 0;
        size_t Bytes = 0; // sent, head and body
        std::chrono::milliseconds Took{0};
    };
    struct Hooks {
        // The client address of a request, and of a refused one from its peer address and head.
        std::function<std::string(const httplib::Request&)> AddressOf;
        std::function<std::string(const std::string& peer, std::string_view head)> RefusedAddressOf;
        std::function<std::string(int status)> ErrorText; // the body of an error answer
        // Once per answered request, on the thread that answered it.
        std::function<void(const Exchange&)> Logged;
    };

    BufferedServer(RequestReader::Limits limits, Hooks hooks);
    ~BufferedServer() override;

    // After binding: the library listens with a queue of 5 connections, too few
    // for a burst of clients; the queue takes as many as the system allows. A
    // connection is taken from it once its first bytes are there (or after
    // kFirstBytesWait), so nearly every request is whole when a worker first reads it.
    void TuneListener();
    static constexpr int kFirstBytesWait = 1; // seconds

    // After listen_after_bind has returned: closes the connections still being
    // read and lets the answers under way finish.
    void Finish();

    static constexpr std::chrono::milliseconds WriteIdleTime{5000};
    static constexpr std::chrono::seconds WriteTime{120};

private:
    bool process_and_close_socket(socket_t sock) override;
    void Answer(RequestReader::Received request);
    void LogRefused(const RequestReader::Refused& refused);
    std::string RefusalAnswer(int status) const;

    Hooks Hook;
    std::unique_ptr<httplib::ThreadPool> Workers;
    std::unique_ptr<RequestReader> Reader;
    bool Finished = false;
};

} // namespace vorda
