/*
 * Creates the shared settings object on first use; change stamps take their time from Now, so a
 * set Clock replaces system time.
 */
#include "settings/Prefs.h"

#include "net/Endpoints.h"

#include <ctime>

TPrefs::TPrefs() {
    const auto hosts = Endpoints::DaytimeHosts();
    if (!hosts.empty()) {
        TimeServer = hosts.front();
    }
}

void TPrefs::MarkChanged() {
    Changed = true;
    LocalChangeTime = Now();
}

int64_t TPrefs::Now() const {
    return Clock ? Clock() : static_cast<int64_t>(std::time(nullptr));
}

TPrefs& Prefs() {
    static TPrefs prefs;
    return prefs;
}
