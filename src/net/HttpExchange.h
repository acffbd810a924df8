#pragma once

#include "net/HttpRequest.h"
#include "net/Proxy.h"
#include "platform/ClientSocket.h"

#include <QObject>
#include <QString>

#include <string>

// One HTTP/1.0 exchange at a time: connect directly (port 80 unless the host
// names one) or through the chosen proxy, write the whole request on the
// first writable event, collect everything until the server closes, then
// report finished with the reply still in Received(). The reply is not
// interpreted here; each client splits it by its own rule.
class HttpExchange final : public QObject {
    Q_OBJECT
public:
    enum class Stage { Write, Socket };

    explicit HttpExchange(QObject* parent = nullptr);

    // Chooses the route, builds the request for it and opens the connection.
    // Throws SocketError when the open fails; no signal follows then.
    void Start(const HttpRequestDef& request, const ConnectionSettings& settings,
               const SystemProxyReader& readSystem = ReadEnvironmentProxy);
    // Sends a ready request text to host and port (a ":port" in host wins).
    void StartRaw(const std::string& host, int port, std::string requestText);

    // From Start until finished or failed.
    bool Busy() const { return socket_.Active(); }
    bool ViaProxy() const { return viaProxy_; }
    // Drops the exchange; no signal follows.
    void Abort() { socket_.Close(); }

    const std::string& Received() const { return socket_.Received(); }
    ClientSocket& Socket() { return socket_; }

signals:
    void connected();
    void progress(qint64 totalBytes);
    // The server closed the connection; the whole reply is in Received().
    void finished();
    // code is the socket's error code for Stage::Socket, 0 for a write failure.
    void failed(HttpExchange::Stage stage, int code, const QString& message);

private:
    void OnWritable();

    ClientSocket socket_;
    std::string request_;
    bool viaProxy_ = false;
};
