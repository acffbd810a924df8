#pragma once

#include "base/HostPort.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// Hosts the program talks to. Each is a built-in default that an environment
// variable can replace (tests point them at loopback servers); a host may
// carry ":port".
namespace Endpoints {

std::string WebHost();                   // product web site; VORDA_WEB_HOST
std::string SyncHost();                  // settings service; VORDA_SYNC_HOST
std::string UpdateHost();                // update service; VORDA_UPDATE_HOST
std::string RatesHost();                 // reference-rate publisher; VORDA_RATES_HOST
std::vector<std::string> DaytimeHosts(); // daytime servers, first is the default; VORDA_DAYTIME_HOSTS (comma-separated)
int ExercisePort();                      // Exercise Time master's TCP port, 53716; VORDA_EXERCISE_PORT

} // namespace Endpoints

// "Vorda/" + the program's version + " (" + web host + ")".
std::string UserAgent();

} // namespace vorda
