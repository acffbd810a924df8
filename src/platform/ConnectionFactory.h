#pragma once

#include "platform/NetConnections.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <chrono>

namespace vorda {

// What every client connection of the program shares: the time bounds and the
// TLS settings (the system's certificate store, host-name verification, TLS 1.2
// at least). There is deliberately no way to turn verification off.
struct ConnectionOptions {
    // A connection that receives nothing for this long ends in an error.
    std::chrono::milliseconds SilenceLimit{std::chrono::seconds(30)};
    // A connection still running this long after it was opened ends in an error.
    std::chrono::milliseconds TotalLimit{std::chrono::seconds(120)};
    // Certificates trusted in addition to the system store. Only tests set
    // this (their own test authority); the program itself never does.
    QList<QSslCertificate> ExtraAuthorities;
};

namespace ConnectionFactory {

// The options each connection reads when it opens.
VORDA_NET_EXPORT const ConnectionOptions& Options();
// Test seam: replaces the options for connections opened from now on.
VORDA_NET_EXPORT void SetOptionsForTests(ConnectionOptions options);
// The TLS configuration built from the options (cached).
VORDA_NET_EXPORT const QSslConfiguration& TlsConfiguration();

} // namespace ConnectionFactory

} // namespace vorda
