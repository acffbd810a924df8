#pragma once

// Checks that a file is a RIFF/WAVE file with integer PCM samples that the
// sound player can play, so "cannot open" is known before playback starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorda {

struct WaveFormat {
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    std::size_t DataOffset = 0; // first sample byte
    std::size_t DataBytes = 0;  // whole sample frames only
};

// Larger files are refused: the whole sound is held in memory while it plays.
inline constexpr std::size_t kMaxWaveFileBytes = 64u * 1024u * 1024u;

// The format of the sound in bytes, or nothing when they are not a playable
// PCM wave (not RIFF/WAVE, no or short format chunk, a compressed or odd
// format, no sample data). A data chunk cut short by the end of the file
// plays what is there.
std::optional<WaveFormat> ParseWave(std::span<const std::uint8_t> bytes);

// Same for a file; a missing, unreadable or oversized file, or a directory,
// gives nothing.
std::optional<WaveFormat> ReadWaveFile(const std::string& path);

} // namespace vorda
