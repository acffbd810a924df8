#include "service/ServiceServer.h"

#include <chrono>
#include <cstdio>

namespace {

bool IsLoopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address == "::ffff:127.0.0.1";
}

} // namespace

void Answer(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=us-ascii");
}

ServiceServer::ServiceServer(ServerOptions options)
    : Options(std::move(options)) {
    HttpServer.set_payload_max_length(Options.MaxBody);
    // A slow or stalled client cannot hold a thread for long.
    HttpServer.set_read_timeout(std::chrono::seconds(15));
    HttpServer.set_write_timeout(std::chrono::seconds(15));
    HttpServer.set_keep_alive_timeout(5);
    // The library reads multipart forms itself and refuses the dialog's form (it
    // has no closing "--"), so the type is moved aside before the body is read
    // and the body arrives whole. The request is ours here; only its headers change.
    HttpServer.set_pre_routing_handler([this](const httplib::Request& constRequest, httplib::Response&) {
        WarnOfUntrustedProxy(constRequest);
        auto& request = const_cast<httplib::Request&>(constRequest);
        request.headers.erase(FormTypeHeader);
        const auto type = request.headers.find("Content-Type");
        if (type != request.headers.end() && type->second.starts_with("multipart/form-data")) {
            request.headers.emplace(FormTypeHeader, type->second);
            request.headers.erase(type);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    HttpServer.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        if (response.status == 413)
            Answer(response, 413, TooLargeText);
        else if (response.status == 404)
            Answer(response, 404, "Not found");
        else if (response.status >= 500)
            Answer(response, response.status, "Service error, please try again later");
        else
            Answer(response, response.status, "Bad request");
    });
    HttpServer.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Answer(response, 500, "Service error, please try again later");
    });
}

int ServiceServer::Bind() {
    if (Options.Port == 0)
        return HttpServer.bind_to_any_port(Options.ListenAddress);
    return HttpServer.bind_to_port(Options.ListenAddress, Options.Port) ? Options.Port : -1;
}

bool ServiceServer::Run() {
    return HttpServer.listen_after_bind();
}

void ServiceServer::WarnOfUntrustedProxy(const httplib::Request& request) {
    if (Options.TrustProxy || !IsLoopback(request.remote_addr) ||
        (!request.has_header("X-Real-IP") && !request.has_header("X-Forwarded-For")))
        return;
    if (!WarnedOfProxy.exchange(true))
        std::fprintf(stderr,
                     "vorda-service: a proxy on loopback sends X-Real-IP or X-Forwarded-For, but --trust-proxy is not "
                     "set: all its clients count as one address, so one client's unknown IDs make every user wait. "
                     "Start the service with --trust-proxy.\n");
}

std::string ServiceServer::ClientAddress(const httplib::Request& request) const {
    if (Options.TrustProxy && IsLoopback(request.remote_addr)) {
        const std::string forwarded = request.get_header_value("X-Real-IP");
        if (!forwarded.empty())
            return forwarded;
    }
    return request.remote_addr;
}
