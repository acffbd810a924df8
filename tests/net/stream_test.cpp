#include "net/Exceptions.h"
#include "net/MemStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace vorda {

TEST(MemStream, ReadsBytesUntilTheEndAndThenYieldsZero) {
    char bytes[] = {'a', 'b'};
    MemStream s(bytes, 2);
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.ReadByte(), 'a');
    EXPECT_EQ(s.ReadChar(), 'b');
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.BytesRead, 2);
    EXPECT_EQ(s.Position(), 2);

    MemStream empty(static_cast<void*>(nullptr), 0);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.ReadByte(), 0);
    EXPECT_EQ(empty.BytesRead, 0);
}

TEST(MemStream, RefusesATransferThatDoesNotFitAsAWhole) {
    char bytes[] = {'x', 'y', 'z'};
    MemStream s(bytes, 3);
    s.Skip(1);
    char out[3] = {'-', '-', '-'};
    EXPECT_EQ(s.Read(out, 3), 0);
    EXPECT_EQ(std::string(out, 3), "---");
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.Remaining(), 2);
    EXPECT_EQ(s.CurrentData(), reinterpret_cast<uint8_t*>(bytes) + 1);
    EXPECT_EQ(s.Read(out, 2), 2);
    EXPECT_EQ(std::string(out, 2), "yz");
    EXPECT_EQ(s.BytesRead, 2);

    EXPECT_EQ(s.Write("ab", 1), 0) << "window full";
    s.Rewind();
    EXPECT_EQ(s.Write("abcd", 4), 0);
    EXPECT_EQ(s.Write("ab", 2), 2);
    EXPECT_EQ(std::string(bytes, 3), "abz");
    EXPECT_EQ(s.BytesWritten, 2);
    EXPECT_EQ(s.Read(out, -1), 0);
    EXPECT_EQ(s.Position(), 2);
}

TEST(MemStream, MovesOutsideTheWindowWithoutTouchingMemory) {
    char bytes[] = {'x', 'y', 'z'};
    MemStream s(bytes, 3);
    s.Seek(5);
    EXPECT_EQ(s.Position(), 5);
    EXPECT_TRUE(s.AtEnd());
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.Remaining(), -2);
    s.Seek(-1); // before the window: never read or written there
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.Write("q", 1), 0);
    EXPECT_EQ(s.BytesRead, 0);
    s.Seek(1);
    EXPECT_EQ(s.ReadByte(), 'y');
}

TEST(MemStream, RefusesWritesToReadOnlyMemory) {
    const char bytes[] = {'x'};
    MemStream s(static_cast<const void*>(bytes), 1);
    EXPECT_EQ(s.Write("a", 1), 0);
    EXPECT_EQ(s.ReadByte(), 'x');
}

TEST(MemStream, ValueReadsFollowTheByteOrder) {
    const struct {
        bool bigEndian;
        int32_t int32;
        int16_t int16;
        uint32_t singleBits;
    } cases[] = {
        {false, 33619968, 0, 0x02010000u},
        {true, 258, 0, 0x00000102u},
    };
    const uint8_t bytes[] = {0x00, 0x00, 0x01, 0x02};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bigEndian);
        MemStream s(static_cast<const void*>(bytes), 4);
        s.BigEndian = c.bigEndian;
        EXPECT_EQ(s.ReadInt32(), c.int32);
        s.Rewind();
        EXPECT_EQ(s.ReadInt16(), c.int16);
        s.Rewind();
        EXPECT_EQ(std::bit_cast<uint32_t>(s.ReadFloat()), c.singleBits);
    }
    MemStream s(static_cast<const void*>(bytes), 4);
    s.BigEndian = true;
    s.Skip(2);
    EXPECT_EQ(s.ReadInt16(), 0x0102);
    EXPECT_EQ(s.ReadInt16(), 0) << "refused read yields 0";
}

TEST(MemStream, ValueWritesFollowTheByteOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        uint8_t bytes[12] = {};
        MemStream s(bytes, 12);
        s.BigEndian = bigEndian;
        s.WriteInt32(0x01020304);
        s.WriteUInt32(0xA0B0C0D0u);
        s.WriteInt16(0x0506);
        s.WriteByte(0xFE);
        s.WriteChar(-1);
        EXPECT_EQ(s.BytesWritten, 12);
        s.WriteInt16(7); // does not fit
        EXPECT_EQ(s.BytesWritten, 12);
        const uint8_t little[] = {4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0, 6, 5, 0xFE, 0xFF};
        const uint8_t big[] = {1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 5, 6, 0xFE, 0xFF};
        EXPECT_EQ(std::memcmp(bytes, bigEndian ? big : little, 12), 0);
        s.Rewind();
        EXPECT_EQ(s.ReadInt32(), 0x01020304);
    }
}

TEST(Stream, BaseStreamMovesNoBytes) {
    Stream s;
    char out = 'x';
    EXPECT_EQ(s.Read(&out, 1), 0);
    EXPECT_EQ(s.Write("a", 1), 0);
    EXPECT_EQ(s.ReadInt32(), 0);
    EXPECT_EQ(s.ReadFloat(), 0.0f);
    EXPECT_FALSE(s.AtEnd());
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(s.CurrentData(), nullptr);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.Flags(), 0);
    s.Seek(3);
    EXPECT_EQ(s.BytesRead, 0);
}

TEST(Stream, ChecksumIsTheComplementOfTheAccumulator) {
    Stream s;
    s.Accumulator = 0x0F0F0000u;
    EXPECT_EQ(s.Checksum(), 0xF0F0FFFFu);
    s.ResetChecksum();
    EXPECT_EQ(s.Checksum(), 0xFFFFFFFFu);
}

TEST(Exception, FormatsAndKeepsAtMost63Characters) {
    const std::string hundred(100, 'x');
    const struct {
        Exception e;
        std::string message;
    } cases[] = {
        {Exception("%s", hundred.c_str()), std::string(63, 'x')},
        {Exception("%d items of %s", 5, "ten"), "5 items of ten"},
        {Exception(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.e.Message, c.message);
        EXPECT_STREQ(c.e.what(), c.message.c_str());
        EXPECT_EQ(c.e.Code, 0);
    }
}

TEST(Exception, StreamExceptionIsAnIOException) {
    try {
        throw StreamException("Bad %s", "tag value");
    } catch (const IOException& e) {
        EXPECT_STREQ(e.Message, "Bad tag value");
        EXPECT_NE(dynamic_cast<const StreamException*>(&e), nullptr);
    }
    EXPECT_THROW(throw IOException("x"), Exception);
    EXPECT_THROW(throw StreamException("x"), std::exception);
}

} // namespace vorda
