#include "feeds/FeedConnection.h"

#include "model/Prefs.h"
#include "net/HttpExchange.h"
#include "net/HttpRequest.h"
#include "platform/ClientSocket.h"

namespace {

class HttpFeedConnection final : public FeedConnection {
public:
    HttpFeedConnection() {
        // The window keeps a redirect's target and fetches it at the next attempt.
        exchange.SetRedirectMode(HttpExchange::RedirectMode::Report);
        connect(&exchange, &HttpExchange::connected, this, &FeedConnection::connected);
        connect(&exchange, &HttpExchange::progress, this, &FeedConnection::progress);
        connect(&exchange, &HttpExchange::finished, this, &FeedConnection::finished);
        connect(&exchange, &HttpExchange::failed, this,
                [this](HttpExchange::Stage stage, int code, const QString& message) {
                    if (stage == HttpExchange::Stage::Write)
                        emit writeFailed(message);
                    else if (stage != HttpExchange::Stage::Socket)
                        emit refused(message);
                    else if (code == ClientSocket::ReplyTooLargeError)
                        emit readFailed(message);
                    else
                        emit socketFailed();
                });
    }

    void Open(const std::string& address, const std::string& cookie) override {
        exchange.Start(FeedRequest(address, cookie), ThePrefs().Connection);
    }
    void Close() override { exchange.Abort(); }
    std::string TakeReply() override { return exchange.TakeReceived(); }
    std::string RedirectTarget() const override { return exchange.RedirectTarget(); }

private:
    HttpExchange exchange;
};

} // namespace

std::unique_ptr<FeedConnection> MakeHttpFeedConnection() {
    return std::make_unique<HttpFeedConnection>();
}
