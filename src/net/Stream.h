#pragma once

#include <cstdint>

namespace vorda {

// A byte stream. The base class reads and writes nothing; derived streams
// override Read and Write, and the value operations are built on those two.
// Value operations take bytes as stored (little-endian) unless BigEndian is
// set, in which case 16- and 32-bit values are byte-swapped.
class Stream {
public:
    int32_t BytesWritten = 0; // total accepted by Write
    int32_t BytesRead = 0;    // total delivered by Read
    uint32_t Accumulator = 0; // checksum accumulator; nothing here adds to it
    bool BigEndian = false;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    // A refused read yields 0.
    virtual uint8_t ReadByte();
    virtual int8_t ReadChar();
    virtual int32_t ReadInt32();
    virtual float ReadFloat();
    virtual int16_t ReadInt16();

    virtual void WriteByte(uint8_t value);
    virtual void WriteChar(int8_t value);
    virtual void WriteInt32(int32_t value);
    virtual void WriteUInt32(uint32_t value);
    virtual void WriteInt16(int16_t value);

    // Whole transfers only: the result is count, or 0 when refused.
    virtual int32_t Read(void* destination, int32_t count);
    virtual int32_t Write(const void* source, int32_t count);

    virtual void Seek(int32_t offset);
    virtual bool AtEnd();
    virtual void Rewind();
    // Hooks for derived streams; they do nothing here.
    virtual void Flush();
    virtual void Close();
    virtual int32_t Remaining();
    virtual uint8_t* CurrentData();
    virtual void ResetChecksum();
    virtual uint32_t Checksum();
    virtual void Skip(int32_t count);
    virtual int32_t Flags();
    virtual int32_t Position();
};

} // namespace vorda
