#include "net/HttpExchange.h"

#include "net/Endpoints.h"

HttpExchange::HttpExchange(QObject* parent)
    : QObject(parent) {
    connect(&socket_, &ClientSocket::connected, this, &HttpExchange::connected);
    connect(&socket_, &ClientSocket::writable, this, &HttpExchange::OnWritable);
    connect(&socket_, &ClientSocket::dataAvailable, this,
            [this] { emit progress(static_cast<qint64>(socket_.Received().size())); });
    connect(&socket_, &ClientSocket::closedByPeer, this, &HttpExchange::finished);
    connect(&socket_, &ClientSocket::failed, this,
            [this](int code, const QString& message) { emit failed(Stage::Socket, code, message); });
}

void HttpExchange::Start(const HttpRequestDef& request, const ConnectionSettings& settings,
                         const SystemProxyReader& readSystem) {
    const ProxyChoice proxy = ResolveProxy(settings, readSystem);
    std::string text = BuildRequest(request, proxy.UseProxy, ProxyCredentials(settings), UserAgent());
    if (proxy.UseProxy)
        StartRaw(proxy.Host, proxy.Port, std::move(text));
    else
        StartRaw(request.Host, 80, std::move(text));
    viaProxy_ = proxy.UseProxy;
}

void HttpExchange::StartRaw(const std::string& host, int port, std::string requestText) {
    socket_.Close();
    viaProxy_ = false;
    request_ = std::move(requestText);
    socket_.Host = host;
    socket_.Port = port;
    socket_.Open();
}

void HttpExchange::OnWritable() {
    try {
        socket_.Write(request_);
    } catch (const SocketError& e) {
        socket_.Close();
        emit failed(Stage::Write, 0, QString::fromStdString(e.what()));
    }
}
