#pragma once

// Builds RIFF/WAVE files in memory for the sound tests.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorda {

// A scratch folder of this test process, so that test programs running at the
// same time never share (or remove) each other's files.
inline std::filesystem::path ProcessTempDir(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
}

struct WaveBytes {
    std::vector<std::uint8_t> Bytes;

    WaveBytes& Text(const std::string& id) {
        Bytes.insert(Bytes.end(), id.begin(), id.end());
        return *this;
    }
    WaveBytes& U16(unsigned v) {
        Bytes.push_back(v & 0xFF);
        Bytes.push_back((v >> 8) & 0xFF);
        return *this;
    }
    WaveBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            Bytes.push_back((v >> (8 * i)) & 0xFF);
        return *this;
    }
    WaveBytes& Zeros(std::size_t n) {
        Bytes.insert(Bytes.end(), n, 0);
        return *this;
    }
    WaveBytes& Riff() { return Text("RIFF").U32(0).Text("WAVE"); }
    WaveBytes& Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
        const unsigned align = channels * bits / 8;
        return Text("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    }
    WaveBytes& Data(std::uint32_t declared, std::size_t present) { return Text("data").U32(declared).Zeros(present); }

    // A complete 16-bit mono PCM file with n sample bytes.
    static WaveBytes Pcm(unsigned channels, unsigned bits, std::size_t n) {
        WaveBytes w;
        w.Riff().Format(1, channels, 22050, bits).Data(static_cast<std::uint32_t>(n), n);
        return w;
    }
};

} // namespace vorda
