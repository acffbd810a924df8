#pragma once

#include "base/Version.h"
#include <string>
#include <string_view>

namespace vorda {

// What the "Vorda Sync" dialog asks the settings service, and the form it
// sends. The service reads the same form (services/settings).
enum class SyncAction { Check = 1, Put = 2, Get = 3 };

inline constexpr std::string_view kSyncBoundary = "229347423003998823348852";
inline constexpr std::string_view kSyncProgramVersion = kProgramVersion;

// The multipart body: "version", "serial", then "check", "put" or "get" with the
// service ID, and for a put the "file" part with the transfer file's text. Every
// part ends with a plain delimiter line: the body has no closing "--".
std::string SyncRequestBody(SyncAction action, std::string_view installationId, std::string_view serviceId,
                            std::string_view fileText);

} // namespace vorda
