#include "net/Stream.h"

#include <bit>
#include <cstring>
#include <utility>

namespace vorda {

namespace {

template <typename T>
T Swapped(T value, bool swap) {
    if (!swap) {
        return value;
    }
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (std::size_t k = 0; k < sizeof value / 2; ++k) {
        std::swap(bytes[k], bytes[sizeof value - 1 - k]);
    }
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
T ReadValue(Stream& stream) {
    T value{};
    stream.Read(&value, sizeof value);
    return Swapped(value, stream.BigEndian);
}

template <typename T>
void WriteValue(Stream& stream, T value) {
    value = Swapped(value, stream.BigEndian);
    stream.Write(&value, sizeof value);
}

} // namespace

uint8_t Stream::ReadByte() {
    return ReadValue<uint8_t>(*this);
}
int8_t Stream::ReadChar() {
    return ReadValue<int8_t>(*this);
}
int32_t Stream::ReadInt32() {
    return ReadValue<int32_t>(*this);
}
float Stream::ReadFloat() {
    return std::bit_cast<float>(ReadValue<uint32_t>(*this));
}
int16_t Stream::ReadInt16() {
    return ReadValue<int16_t>(*this);
}

void Stream::WriteByte(uint8_t value) {
    WriteChar(static_cast<int8_t>(value));
}
void Stream::WriteChar(int8_t value) {
    WriteValue(*this, value);
}
void Stream::WriteInt32(int32_t value) {
    WriteValue(*this, value);
}
void Stream::WriteUInt32(uint32_t value) {
    WriteValue(*this, value);
}
void Stream::WriteInt16(int16_t value) {
    WriteValue(*this, value);
}

int32_t Stream::Read(void*, int32_t) {
    return 0;
}
int32_t Stream::Write(const void*, int32_t) {
    return 0;
}

void Stream::Seek(int32_t offset) {
    Rewind();
    Skip(offset);
}

bool Stream::AtEnd() {
    return false;
}
void Stream::Rewind() {}
void Stream::Flush() {}
void Stream::Close() {}
int32_t Stream::Remaining() {
    return 0;
}
uint8_t* Stream::CurrentData() {
    return nullptr;
}
void Stream::ResetChecksum() {
    Accumulator = 0;
}
uint32_t Stream::Checksum() {
    return ~Accumulator;
}

void Stream::Skip(int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        ReadChar();
    }
}

int32_t Stream::Flags() {
    return 0;
}
int32_t Stream::Position() {
    return 0;
}

} // namespace vorda
