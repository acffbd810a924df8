/*
 * Base reads return 0 and leave destination and BytesRead untouched.
 */
#include "net/Stream.h"

namespace vorda {

int32_t Stream::Read(void*, int32_t) {
    return 0;
}

bool Stream::AtEnd() {
    return false;
}

} // namespace vorda
