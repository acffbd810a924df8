/*
 * Sets up the service's HTTP server: its limits, error texts, access log lines and the choice of
 * the address a client counts as. The constructor installs handlers that work around the routes:
 * one adjusts a request before routing, one fills in empty error answers and one turns an
 * exception into a 500. Bind must succeed before Run, which blocks until the server is stopped.
 */
#include "service/ServiceServer.h"

#include "service/AccessLog.h"

#include <cstdio>
#include <ctime>

namespace vorda {

namespace {

// The last form is how an IPv6 socket reports an IPv4 loopback peer.
bool IsLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address == "::ffff:127.0.0.1";
}

} // namespace

void Answer(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=us-ascii");
}

// Statuses without a case of their own, such as 400 and 411, come out as "Bad request".
std::string ServiceErrorText(int status) {
    if (status == 413)
        return ServiceServer::TooLargeText;
    if (status == 404)
        return "Not found";
    if (status >= 500)
        return "Service error, please try again later";
    return "Bad request";
}

// Options is declared before HttpServer, so the limits are read from the member already filled,
// not from the moved parameter.
ServiceServer::ServiceServer(ServerOptions options)
    : Options(std::move(options))
    , HttpServer({.MaxBody = Options.MaxBody, .HeadTime = Options.HeadTime, .BodyTime = Options.BodyTime},
                 {.AddressOf = [this](const httplib::Request& request) { return ClientAddress(request); },
                  .RefusedAddressOf =
                      [this](const std::string& peer, std::string_view head) {
                          return CountedAddress(peer, HeadValue(head, "X-Real-IP"));
                      },
                  .ErrorText = ServiceErrorText,
                  .Logged =
                      [](const BufferedServer::Exchange& exchange) {
                          WriteAccessLogLine(AccessLogLine(std::time(nullptr), exchange));
                      }}) {
    HttpServer.set_payload_max_length(Options.MaxBody);
    // The library reads multipart forms itself and refuses the dialog's form (it
    // has no closing "--"), so the type is moved aside before the body is read
    // and the body arrives whole. The request is ours here; only its headers change.
    HttpServer.set_pre_routing_handler([this](const httplib::Request& constRequest, httplib::Response&) {
        WarnOfUntrustedProxy(constRequest);
        auto& request = const_cast<httplib::Request&>(constRequest);
        // A client could send this header itself; erasing it first leaves the routes only a value
        // set here.
        request.headers.erase(FormTypeHeader);
        const auto type = request.headers.find("Content-Type");
        if (type != request.headers.end() && type->second.starts_with("multipart/form-data")) {
            request.headers.emplace(FormTypeHeader, type->second);
            request.headers.erase(type);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    HttpServer.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // A route that wrote its own error text keeps it.
        if (response.body.empty())
            Answer(response, response.status, ServiceErrorText(response.status));
    });
    HttpServer.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Answer(response, 500, "Service error, please try again later");
    });
}

int ServiceServer::Bind() {
    // Gives the system's choice of port for 0, the configured port when it could be bound, and -1
    // otherwise.
    const int port = Options.Port == 0 ? HttpServer.bind_to_any_port(Options.ListenAddress)
                     : HttpServer.bind_to_port(Options.ListenAddress, Options.Port) ? Options.Port
                                                                                    : -1;
    if (port >= 0)
        HttpServer.TuneListener();
    return port;
}

bool ServiceServer::Run() {
    const bool ok = HttpServer.listen_after_bind();
    HttpServer.Finish();
    return ok;
}

void ServiceServer::WarnOfUntrustedProxy(const httplib::Request& request) {
    if (Options.TrustProxy || !IsLoopback(request.remote_addr) ||
        (!request.has_header("X-Real-IP") && !request.has_header("X-Forwarded-For")))
        return;
    // exchange returns the old value, so of several threads arriving together only one prints.
    if (!WarnedOfProxy.exchange(true))
        std::fprintf(stderr,
                     "vorda-service: a proxy on loopback sends X-Real-IP or X-Forwarded-For, but --trust-proxy is not "
                     "set: all its clients count as one address, so one client's unknown IDs make every user wait. "
                     "Start the service with --trust-proxy.\n");
}

std::string ServiceServer::CountedAddress(const std::string& peer, const std::string& forwarded) const {
    // The header counts only from a loopback peer, as a client connecting directly could write any
    // address in it.
    if (Options.TrustProxy && IsLoopback(peer) && !forwarded.empty())
        return forwarded;
    return peer;
}

std::string ServiceServer::ClientAddress(const httplib::Request& request) const {
    return CountedAddress(request.remote_addr, request.get_header_value("X-Real-IP"));
}

} // namespace vorda
