#include "net/MemStream.h"

#include <cstring>

namespace vorda {

namespace {

// Position arithmetic wraps instead of overflowing: Skip has no bound check.
int32_t Wrapped(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace

MemStream::MemStream(void* data, int32_t size)
    : Size(size < 0 ? 0 : size)
    , Data(static_cast<uint8_t*>(data)) {}

MemStream::MemStream(const void* data, int32_t size)
    : MemStream(const_cast<void*>(data), size) {
    ReadOnly = true;
}

bool MemStream::Fits(int32_t count) const {
    // A position outside the window (after Skip) or a negative count never fits.
    return count >= 0 && Pos >= 0 && int64_t{Pos} + count <= Size;
}

int32_t MemStream::Read(void* destination, int32_t count) {
    if (!Fits(count)) {
        return 0;
    }
    if (count > 0) {
        std::memcpy(destination, Data + Pos, static_cast<std::size_t>(count));
    }
    Pos += count;
    BytesRead = Wrapped(int64_t{BytesRead} + count);
    return count;
}

int32_t MemStream::Write(const void* source, int32_t count) {
    if (ReadOnly || !Fits(count)) {
        return 0;
    }
    if (count > 0) {
        std::memcpy(Data + Pos, source, static_cast<std::size_t>(count));
    }
    Pos += count;
    BytesWritten = Wrapped(int64_t{BytesWritten} + count);
    return count;
}

int32_t MemStream::Remaining() {
    return Wrapped(int64_t{Size} - Pos);
}

uint8_t* MemStream::CurrentData() {
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(Data) + static_cast<uintptr_t>(int64_t{Pos}));
}

void MemStream::Skip(int32_t count) {
    Pos = Wrapped(int64_t{Pos} + count);
}

} // namespace vorda
