#pragma once

#include "net/Stream.h"

namespace vorda {

// A fixed window over memory owned by someone else: the block must outlive
// the stream, which never changes it. A read that does not fit in the window
// is refused as a whole.
class MemStream final : public Stream {
public:
    int32_t Size = 0; // bytes in the window
    int32_t Pos = 0;  // offset of the next byte to read; outside the window every read is refused
    const uint8_t* Data = nullptr;

    // A negative size counts as an empty window.
    MemStream(const void* data, int32_t size);

    int32_t Read(void* destination, int32_t count) override;
    bool AtEnd() override { return Pos >= Size; }
};

} // namespace vorda
