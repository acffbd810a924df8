#pragma once

#include "settings/SettingsStore.h"

#include <cstdio>

namespace vorda {

// vorda-service history: reads a service ID from in (its first line; asked for
// without echo when in is a terminal) and prints the ID's stored copies to out,
// newest first, one a line: "sequence time date time UTC size bytes from serial".
// The exit code.
int PrintHistory(SettingsStore& store, std::FILE* in, std::FILE* out);

} // namespace vorda
