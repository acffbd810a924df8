// The network module's entry point: the program loads "vorda-net.so" and asks it for these.
#include "platform/NetConnections.h"
#include "platform/TcpClient.h"
#include "platform/TcpListener.h"

#include <QNetworkInformation>

namespace vorda {

namespace {

ClientConnection* NewClient(ClientConnectionEvents& events) {
    return new TcpClient(events);
}

ServerListener* NewServer(ServerListenerEvents& events) {
    return new TcpListener(events);
}

bool WatchNetworkReturn(void (*returned)(void*), void* context) {
    using Reach = QNetworkInformation::Reachability;
    // NetworkManager's backend speaks D-Bus, which the program has loaded already; the others
    // (GLib's monitor) where it does not run.
    if (!QNetworkInformation::loadBackendByName(QStringLiteral("networkmanager")) &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* info = QNetworkInformation::instance();
    // Back: from no network (or none known) to some.
    const auto down = [](Reach reach) { return reach == Reach::Unknown || reach == Reach::Disconnected; };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, info,
                     [returned, context, down, wasDown = down(info->reachability())](Reach now) mutable {
                         const bool back = wasDown && !down(now);
                         wasDown = down(now);
                         if (back)
                             returned(context);
                     });
    return true;
}

const NetFunctions kFunctions{&NewClient, &NewServer, &TcpSystemErrorNumber, &WatchNetworkReturn};

} // namespace

extern "C" VORDA_NET_EXPORT const NetFunctions* VordaNetFunctions() {
    return &kFunctions;
}

} // namespace vorda
