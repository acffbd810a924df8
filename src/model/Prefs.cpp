/*
 * Takes the first daytime host, if there is one, as default time server, and reads time through a
 * replaceable clock.
 */
#include "model/Prefs.h"

#include "net/Endpoints.h"

#include <ctime>

namespace vorda {

Prefs::Prefs() {
    const auto hosts = Endpoints::DaytimeHosts();
    if (!hosts.empty()) {
        TimeServer = hosts.front();
    }
}

void Prefs::MarkChanged() {
    Changed = true;
}

int64_t Prefs::Now() const {
    return Clock ? Clock() : static_cast<int64_t>(std::time(nullptr));
}

} // namespace vorda
