#pragma once

#include "service/BufferedServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace vorda {

// The HTTP side of the service: one server answering on a pool of threads
// the requests that have arrived whole (BufferedServer), with an access log
// line for each. Each part of the service adds its routes to Http().
struct ServerOptions {
    std::string ListenAddress = "127.0.0.1"; // loopback: a TLS proxy in front faces the network
    int Port = 8080;                         // 0: any free port
    bool TrustProxy = false;                 // take the client address from X-Real-IP sent by a proxy on loopback
    size_t MaxBody = 1024 * 1024 + 16 * 1024;
    // How long a request's head and then its body may take to arrive.
    std::chrono::milliseconds HeadTime = RequestReader::Limits{}.HeadTime;
    std::chrono::milliseconds BodyTime = RequestReader::Limits{}.BodyTime;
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

    // The address a request came from: the proxy's X-Real-IP with TrustProxy.
    std::string ClientAddress(const httplib::Request& request) const;

private:
    // Behind a proxy on loopback without TrustProxy, every client has the
    // proxy's address: said once on stderr, at the first request that shows it.
    void WarnOfUntrustedProxy(const httplib::Request& request);
    std::string CountedAddress(const std::string& peer, const std::string& forwarded) const;

    ServerOptions Options;
    BufferedServer HttpServer;
    std::atomic<bool> WarnedOfProxy = false;
};

// The text of an error answer with status, meant for the user.
std::string ServiceErrorText(int status);

// A plain-text answer whose body is meant for the user.
void Answer(httplib::Response& response, int status, const std::string& text);

} // namespace vorda
