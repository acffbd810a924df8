// The network module's entry point: the program loads "vorda-net.so" and asks it for these.
#include "platform/NetConnections.h"
#include "platform/TcpClient.h"
#include "platform/TcpListener.h"

namespace {

ClientConnection* NewClient(ClientConnectionEvents& events) {
    return new TcpClient(events);
}

ServerListener* NewServer(ServerListenerEvents& events) {
    return new TcpListener(events);
}

const NetFunctions kFunctions{&NewClient, &NewServer, &TcpSystemErrorNumber};

} // namespace

extern "C" VORDA_NET_EXPORT const NetFunctions* VordaNetFunctions() {
    return &kFunctions;
}
