/*
 * Holds one set of connection options and the TLS configuration derived from them, which is built
 * on first use and kept until the options are replaced.
 */
#include "platform/ConnectionFactory.h"

#include <QSslSocket>

#include <optional>

namespace vorda {

namespace {

ConnectionOptions& Current() {
    static ConnectionOptions options;
    return options;
}

std::optional<QSslConfiguration>& Cached() {
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

} // namespace

namespace ConnectionFactory {

const ConnectionOptions& Options() {
    return Current();
}

void SetOptionsForTests(ConnectionOptions options) {
    Current() = std::move(options);
    // The cached configuration still carries the old authorities; without this reset it would be
    // handed out again.
    Cached().reset();
}

const QSslConfiguration& TlsConfiguration() {
    std::optional<QSslConfiguration>& cached = Cached();
    if (!cached) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setProtocol(QSsl::TlsV1_2OrLater);
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // The extra authorities are added to the default ones, which stay in force.
        if (!Current().ExtraAuthorities.isEmpty())
            configuration.addCaCertificates(Current().ExtraAuthorities);
        cached = configuration;
    }
    return *cached;
}

} // namespace ConnectionFactory

} // namespace vorda
