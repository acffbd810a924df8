#include "platform/NetworkReturn.h"

#include "platform/NetModule.h"

namespace vorda {

NetworkReturn& NetworkReturn::Shared() {
    // Never destroyed: the module's watch may report until the process ends.
    static NetworkReturn* const shared = new NetworkReturn;
    return *shared;
}

void NetworkReturn::Watch() {
    if (Started)
        return;
    Started = true;
    const NetFunctions* net = NetModule();
    if (net == nullptr || net->WatchNetworkReturn == nullptr)
        return;
    net->WatchNetworkReturn([](void* context) { emit static_cast<NetworkReturn*>(context)->Returned(); }, this);
}

} // namespace vorda
