/*
 * Runs a feed fetch as one HTTP exchange. Open builds the request and starts it, the exchange's
 * signals go out again as the connection's own, and TakeReply and RedirectTarget read their
 * results from that same exchange. The factory at the end hands the object out as a plain
 * FeedConnection, so callers depend on no HTTP type.
 */
#include "feeds/FeedConnection.h"

#include "net/HttpExchange.h"
#include "net/HttpRequest.h"
#include "platform/ClientSocket.h"

namespace vorda {

namespace {

class HttpFeedConnection final : public FeedConnection {
public:
    HttpFeedConnection(const ConnectionSettings& settings, const ConnectionOptions& options)
        : Settings(settings) {
        Exchange.SetOptions(options);
        // The window keeps a redirect's target and fetches it at the next attempt.
        Exchange.SetRedirectMode(HttpExchange::RedirectMode::Report);
        connect(&Exchange, &HttpExchange::Connected, this, &FeedConnection::Connected);
        connect(&Exchange, &HttpExchange::Progress, this, &FeedConnection::Progress);
        connect(&Exchange, &HttpExchange::Finished, this, &FeedConnection::Finished);
        connect(&Exchange, &HttpExchange::Failed, this,
                [this](HttpExchange::Stage stage, int code, const QString& message) {
                    // The stage decides first, and the code counts only in the Socket stage: there
                    // ReplyTooLargeError gives ReadFailed and other codes SocketFailed. A stage
                    // that is neither Write nor Socket gives Refused, whatever its code.
                    if (stage == HttpExchange::Stage::Write)
                        emit WriteFailed(message);
                    else if (stage != HttpExchange::Stage::Socket)
                        emit Refused(message);
                    else if (code == ClientSocket::ReplyTooLargeError)
                        emit ReadFailed(message);
                    else
                        emit SocketFailed(message);
                });
    }

    void Open(const std::string& address, const std::string& cookie) override {
        Exchange.Start(FeedRequest(address, cookie), Settings);
    }
    void Close() override { Exchange.Abort(); }
    std::string TakeReply() override { return Exchange.TakeReceived(); }
    std::string RedirectTarget() const override { return Exchange.RedirectTarget(); }

private:
    // Held by reference, so the settings must outlive the connection; each Open passes them on as
    // they are then.
    const ConnectionSettings& Settings;
    HttpExchange Exchange;
};

} // namespace

std::unique_ptr<FeedConnection> MakeHttpFeedConnection(const ConnectionSettings& settings,
                                                       const ConnectionOptions& options) {
    return std::make_unique<HttpFeedConnection>(settings, options);
}

} // namespace vorda
