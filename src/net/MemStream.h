#pragma once

#include "net/Stream.h"

namespace vorda {

// A fixed window over memory owned by someone else: the block must outlive
// the stream, which never grows, frees or reallocates it. A read or write that
// does not fit in the window is refused as a whole.
class MemStream final : public Stream {
public:
    int32_t Size = 0; // bytes in the window
    int32_t Pos = 0;  // offset of the next byte to read or write
    uint8_t* Data = nullptr;

    // A negative size counts as an empty window.
    MemStream(void* data, int32_t size);
    // A window over read-only memory: every Write is refused.
    MemStream(const void* data, int32_t size);

    int32_t Read(void* destination, int32_t count) override;
    int32_t Write(const void* source, int32_t count) override;
    bool AtEnd() override { return Pos >= Size; }
    void Rewind() override { Pos = 0; }
    int32_t Remaining() override;
    uint8_t* CurrentData() override;
    // Moves without a bound check: past the end every later read is refused.
    void Skip(int32_t count) override;
    int32_t Position() override { return Pos; }

private:
    bool Fits(int32_t count) const;

    bool ReadOnly = false;
};

} // namespace vorda
