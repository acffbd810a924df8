#include "online/ReleaseSignature.h"

namespace vorda {

// Public half of the release key; the private half never leaves the release
// manager's machine (tools/release/sign reads it from a file given there).
const char ReleaseSignature::ReleaseKeyHex[] = "4d536cd50e941ed7a0b27592ff03dd972cd2b9a6e45ebe0129b34e80c99c0c86";

} // namespace vorda
