/*
 * Checks the WAVE parser against images built in memory, then the file reader against paths on
 * disk. Cases pairs each image with the outcome it must give, and one loop parses them all,
 * comparing the details of the playable ones. The playable images carry a RIFF size of 0, so a
 * parser that relied on that field would fail them. The last test measures the chime in the data
 * folder.
 */
#include "platform/WaveFile.h"
#include "platform/WaveBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vorda {

namespace {

// One image and its expected outcome. The last three fields are compared only when Playable is
// true, so refused cases leave them at zero.
struct WaveCase {
    const char* Name;
    WaveBytes File;
    bool Playable;
    unsigned Channels = 0;
    unsigned Bits = 0;
    std::size_t DataBytes = 0;
};

// The format chunk declares 40 bytes: 16 basic ones, then 2 + 2 + 4 + 2 and 14 zeros. Its two
// callers differ only in subTag, so that value alone decides whether the file is playable.
WaveBytes Extensible(unsigned subTag) {
    WaveBytes w;
    w.Riff().Text("fmt ").U32(40).U16(0xFFFE).U16(2).U32(48000).U32(48000 * 4).U16(4).U16(16);
    w.U16(22).U16(16).U32(3).U16(subTag).Zeros(14);
    w.Data(8, 8);
    return w;
}

std::vector<WaveCase> Cases() {
    std::vector<WaveCase> c;
    c.push_back({"pcm 8-bit mono", WaveBytes::Pcm(1, 8, 100), true, 1, 8, 100});
    c.push_back({"pcm 16-bit mono", WaveBytes::Pcm(1, 16, 100), true, 1, 16, 100});
    c.push_back({"pcm 8-bit stereo", WaveBytes::Pcm(2, 8, 100), true, 2, 8, 100});
    c.push_back({"pcm 16-bit stereo", WaveBytes::Pcm(2, 16, 100), true, 2, 16, 100});
    c.push_back({"pcm 24-bit stereo", WaveBytes::Pcm(2, 24, 600), true, 2, 24, 600});
    c.push_back({"extensible with pcm inside", Extensible(1), true, 2, 16, 8});
    c.push_back({"extensible with float inside", Extensible(3), false});
    {
        WaveBytes w; // an odd-sized chunk before the data is padded to an even size
        // LIST declares 3 bytes but 4 follow, the last being the pad. A reader that skipped only 3
        // would look for the next chunk id one byte too early.
        w.Riff().Format(1, 1, 8000, 16).Text("LIST").U32(3).Zeros(4).Data(10, 10);
        c.push_back({"odd chunk before data", w, true, 1, 16, 10});
    }
    {
        WaveBytes w; // data before format is unusual but readable
        w.Riff().Data(4, 4).Format(1, 1, 8000, 8);
        c.push_back({"data before format", w, true, 1, 8, 4});
    }
    {
        WaveBytes w = WaveBytes::Pcm(2, 16, 400);
        // The whole file is 44 + 400 bytes, so 243 remain and 199 of them are samples. At 4 bytes
        // a frame that is 49 frames, or 196 bytes.
        w.Bytes.resize(w.Bytes.size() - 201); // cut mid-frame: whole frames only
        c.push_back({"data cut short", w, true, 2, 16, 196});
    }
    c.push_back({"empty file", WaveBytes{}, false});
    {
        WaveBytes w = WaveBytes::Pcm(1, 16, 100);
        w.Bytes.resize(30); // inside the format chunk
        c.push_back({"truncated header", w, false});
    }
    {
        WaveBytes w = WaveBytes::Pcm(1, 16, 100);
        w.Bytes[0] = 'X';
        c.push_back({"not RIFF", w, false});
    }
    {
        WaveBytes w = WaveBytes::Pcm(1, 16, 100);
        w.Bytes[8] = 'A';
        c.push_back({"RIFF but not WAVE", w, false});
    }
    {
        WaveBytes w;
        w.Riff().Format(1, 1, 8000, 16);
        c.push_back({"no data chunk", w, false});
    }
    {
        WaveBytes w;
        w.Riff().Data(10, 10);
        c.push_back({"no format chunk", w, false});
    }
    c.push_back({"empty data chunk", WaveBytes::Pcm(1, 16, 0), false});
    {
        WaveBytes w;
        w.Riff().Format(2, 1, 8000, 4).Data(10, 10); // ADPCM
        c.push_back({"compressed", w, false});
    }
    {
        WaveBytes w;
        w.Riff().Format(1, 0, 8000, 16).Data(10, 10);
        c.push_back({"no channels", w, false});
    }
    {
        WaveBytes w;
        w.Riff().Format(1, 1, 8000, 12).Data(10, 10);
        c.push_back({"12-bit samples", w, false});
    }
    {
        WaveBytes w;
        // Two 16-bit channels need 4 bytes a frame, but the block size here is 2. Format derives
        // that field, so the chunk is spelled out by hand.
        w.Riff().Text("fmt ").U32(16).U16(1).U16(2).U32(8000).U32(32000).U16(2).U16(16).Data(8, 8);
        c.push_back({"block size disagrees", w, false});
    }
    {
        WaveBytes w;
        // Added in 32 bits to the body's offset of 20, this size wraps round to 4 and would seem
        // to fit in the file.
        w.Riff().Text("fmt ").U32(0xFFFFFFF0u).Zeros(16);
        c.push_back({"format chunk larger than the file", w, false});
    }
    return c;
}

TEST(WaveFile, ParsesPlayableFormatsAndRefusesTheRest) {
    for (const WaveCase& t : Cases()) {
        SCOPED_TRACE(t.Name);
        const auto format = ParseWave(t.File.Bytes);
        ASSERT_EQ(format.has_value(), t.Playable);
        if (!format)
            continue;
        EXPECT_EQ(format->Channels, t.Channels);
        EXPECT_EQ(format->BitsPerSample, t.Bits);
        EXPECT_EQ(format->DataBytes, t.DataBytes);
        EXPECT_LE(format->DataOffset + format->DataBytes, t.File.Bytes.size());
    }
}

TEST(WaveFile, ReadsFilesButNotDirectoriesOrMissingFiles) {
    const std::filesystem::path dir = ProcessTempDir("vorda-wavefile-test");
    std::filesystem::create_directories(dir);
    const WaveBytes good = WaveBytes::Pcm(1, 16, 64);
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // ReadWaveFile looks for them.
        std::ofstream(dir / "good.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.Bytes.data()), static_cast<std::streamsize>(good.Bytes.size()));
        std::ofstream(dir / "empty.wav", std::ios::binary);
    }
    EXPECT_TRUE(ReadWaveFile((dir / "good.wav").string()));
    EXPECT_FALSE(ReadWaveFile((dir / "empty.wav").string()));
    EXPECT_FALSE(ReadWaveFile((dir / "missing.wav").string()));
    EXPECT_FALSE(ReadWaveFile(dir.string()));
    EXPECT_FALSE(ReadWaveFile(""));
    std::filesystem::remove_all(dir);
}

TEST(WaveFile, ShippedChimeIsAShortPcmSound) {
    const auto format = ReadWaveFile(VORDA_SOURCE_DIR "/data/alarm1.wav");
    ASSERT_TRUE(format);
    EXPECT_EQ(format->BitsPerSample, 16);
    ASSERT_GT(format->Channels * format->SampleRate, 0);
    // Data bytes over bytes per frame over frames per second: 44100 bytes of 16-bit mono at 22050
    // Hz would give 1 second.
    const double seconds =
        static_cast<double>(format->DataBytes) / (format->Channels * format->BitsPerSample / 8.0) / format->SampleRate;
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 5.0);
}

} // namespace

} // namespace vorda
