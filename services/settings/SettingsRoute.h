#pragma once

#include "service/ServiceServer.h"
#include "settings/SettingsStore.h"
#include "settings/UnknownIdThrottle.h"

#include <cstdint>
#include <functional>

namespace vorda {

// POST "/": the settings synchronisation of the "Vorda Sync" dialog. Check,
// put and get for a service ID; a reply body that does not begin with "OK" is
// shown to the user as it is.
struct SettingsTexts {
    static constexpr const char* UnknownId = "Unknown ID";
    static constexpr const char* BadRequest = "Bad request";
    static constexpr const char* TooManyUnknown = "Too many unknown IDs, please try again later";
    static constexpr const char* ServiceError = "Service error, please try again later";
};

inline constexpr size_t kMaxLayoutBytes = 1024 * 1024;

struct SettingsClocks {
    std::function<int64_t()> Now;      // seconds since 1970: the change time of a put
    std::function<double()> SteadyNow; // seconds, for the throttle
};
SettingsClocks SystemClocks();

void AddSettingsRoute(ServiceServer& server, SettingsStore& store, UnknownIdThrottle& throttle,
                      SettingsClocks clocks = SystemClocks());

} // namespace vorda
