#pragma once

// The network module's functions, for ClientSocket and ServerSocket: loaded with the first
// call from the program's private module places; a process that links the module (the
// tests) uses the linked one. Null when it cannot be loaded.

#include "platform/NetConnections.h"

namespace vorda {

const NetFunctions* NetModule();

} // namespace vorda
