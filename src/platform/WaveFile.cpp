/*
 * Finds the format and the sample bytes of a wave file held in memory. ReadWaveFile checks the
 * file's kind and size, loads it and hands the bytes to ParseWave. That walks the chunks, has
 * ReadFormat judge the format chunk, and notes where the samples lie.
 */
#include "platform/WaveFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace vorda {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian whatever the host's byte order: bytes 0x44 0xAC give 0xAC44, or 44100. The caller
// makes sure that both bytes exist.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    // Widened before shifting, as a top byte of 128 or more shifted by 24 does not fit a signed
    // int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// The format chunk's body; false when it describes nothing we can play.
bool ReadFormat(std::span<const std::uint8_t> body, WaveFormat& format) {
    if (body.size() < 16)
        return false;
    const std::uint8_t* p = body.data();
    std::uint16_t tag = U16(p);
    if (tag == kFormatExtensible) {
        // The sub-format GUID's first two bytes hold the real format tag.
        if (body.size() < 40)
            return false;
        // The GUID follows 16 basic bytes, a 2-byte extension size, 2 bytes of valid bits and a
        // 4-byte channel mask, so it spans bytes 24 to 39.
        tag = U16(p + 24);
    }
    if (tag != kFormatPcm)
        return false;
    format.Channels = U16(p + 2);
    format.SampleRate = U32(p + 4);
    const std::uint16_t blockAlign = U16(p + 12);
    format.BitsPerSample = U16(p + 14);
    const unsigned bits = format.BitsPerSample;
    if (format.Channels < 1 || format.Channels > 8)
        return false;
    if (format.SampleRate < 1000 || format.SampleRate > 384000)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The frame size must agree with the other fields: 2 channels of 16 bits need 4.
    return blockAlign == format.Channels * bits / 8;
}

} // namespace

std::optional<WaveFormat> ParseWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !IsId(bytes.data(), "RIFF") || !IsId(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    WaveFormat format;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::size_t size = U32(head + 4);
        const std::size_t start = at + 8;
        const std::size_t room = bytes.size() - start;
        if (IsId(head, "fmt ")) {
            // Unlike a short data chunk, a format chunk that is cut short or unplayable refuses
            // the whole file.
            if (size > room || !ReadFormat(bytes.subspan(start, size), format))
                return std::nullopt;
            haveFormat = true;
        } else if (IsId(head, "data") && !haveData) {
            // Only the first data chunk counts. It may precede the format chunk, so rounding to
            // frames waits until the loop ends.
            format.DataOffset = start;
            format.DataBytes = size < room ? size : room;
            haveData = true;
        }
        if (size > room)
            break;
        // The size fits in the room left, so the sum cannot wrap; a missing pad byte puts the
        // position one past the end, which ends the loop.
        at = start + size + (size & 1); // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    // Never zero, since ReadFormat requires at least 1 channel and 8 bits. With 4-byte frames,
    // 1003 bytes become 1000.
    const std::size_t frame = format.Channels * format.BitsPerSample / 8u;
    format.DataBytes -= format.DataBytes % frame;
    if (format.DataBytes == 0)
        return std::nullopt;
    return format;
}

std::optional<WaveFormat> ReadWaveFile(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > kMaxWaveFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank since it was measured fails here, because the read comes up short.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return ParseWave(bytes);
}

} // namespace vorda
