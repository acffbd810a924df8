#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <string>

// The HTTP side of the service: one cpp-httplib server answering on a pool of
// threads. Each part of the service adds its routes to Http().
struct ServerOptions {
    std::string ListenAddress = "127.0.0.1"; // loopback: a TLS proxy in front faces the network
    int Port = 8080;                         // 0: any free port
    bool TrustProxy = false;                 // take the client address from X-Real-IP sent by a proxy on loopback
    size_t MaxBody = 1024 * 1024 + 16 * 1024;
};

class ServiceServer final {
public:
    // The original Content-Type of a multipart form, which the service reads itself.
    static constexpr const char* FormTypeHeader = "X-Vorda-Form-Type";
    static constexpr const char* TooLargeText = "File too large (the limit is 1 MiB)";

    explicit ServiceServer(ServerOptions options);

    httplib::Server& Http() { return HttpServer; }

    // The port bound, or -1.
    int Bind();
    // Answers until Stop; false when it could not listen.
    bool Run();
    void Stop() { HttpServer.stop(); }

    // The address a request came from.
    std::string ClientAddress(const httplib::Request& request) const;

private:
    // Behind a proxy on loopback without TrustProxy, every client has the
    // proxy's address: said once on stderr, at the first request that shows it.
    void WarnOfUntrustedProxy(const httplib::Request& request);

    ServerOptions Options;
    httplib::Server HttpServer;
    std::atomic<bool> WarnedOfProxy = false;
};

// A plain-text answer whose body is meant for the user.
void Answer(httplib::Response& response, int status, const std::string& text);
