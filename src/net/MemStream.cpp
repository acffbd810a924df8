#include "net/MemStream.h"

#include <cstring>

namespace vorda {

MemStream::MemStream(const void* data, int32_t size)
    : Size(size < 0 ? 0 : size)
    , Data(static_cast<const uint8_t*>(data)) {}

int32_t MemStream::Read(void* destination, int32_t count) {
    // A position outside the window or a negative count never fits.
    if (count < 0 || Pos < 0 || int64_t{Pos} + count > Size) {
        return 0;
    }
    if (count > 0) {
        std::memcpy(destination, Data + Pos, static_cast<std::size_t>(count));
    }
    Pos += count;
    BytesRead = static_cast<int32_t>(static_cast<uint32_t>(BytesRead) + static_cast<uint32_t>(count));
    return count;
}

} // namespace vorda
