#pragma once

// The one connection a feed window fetches through: it sends the feed
// request for an address and raises the events of the exchange. The window
// knows only this interface, so the client behind it can change.

#include "net/Proxy.h"
#include "platform/NetConnections.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace vorda {

class FeedConnection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the request for the address, sending the cookie when not empty.
    // Throws SocketError (platform/ClientSocket.h) when the open fails.
    virtual void Open(const std::string& address, const std::string& cookie) = 0;
    // Drops the exchange; no event follows.
    virtual void Close() = 0;
    // The whole reply, head included, once finished; the connection keeps no copy.
    virtual std::string TakeReply() = 0;
    // After a finished redirect reply: the checked, absolute target to fetch
    // next (empty when the reply named none).
    virtual std::string RedirectTarget() const = 0;

signals:
    void Connected();
    void Progress(qint64 totalBytes);
    // The server closed the connection; the reply is ready for TakeReply.
    void Finished();
    void WriteFailed(const QString& message);
    void ReadFailed(const QString& message);
    // Any other failure with a status text to show as it is (a certificate, a
    // proxy or a redirect refused, a time bound passed, a broken reply).
    void Refused(const QString& text);
    // The connection failed before a reply (refused, unreachable, reset), with
    // the system's message, which may be empty.
    void SocketFailed(const QString& message);
};

// The connection over an HTTP exchange, with the connection settings as they are at each
// open (settings must outlive the connection).
std::unique_ptr<FeedConnection> MakeHttpFeedConnection(const ConnectionSettings& settings,
                                                       const ConnectionOptions& options = {});

} // namespace vorda
