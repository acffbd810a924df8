// The sound module: the Qt Multimedia output, loaded by the program when its
// first sound starts, so that a start without sound maps no audio library.

#include "platform/SoundModule.h"
#include "platform/WaveFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

namespace vorda {

namespace {

// The samples of a checked PCM wave file in a form the audio sink takes:
// 24-bit samples are widened to 32 bits.
bool LoadSamples(const std::string& path, QAudioFormat& format, QByteArray& samples) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() > kMaxWaveFileBytes)
        return false;
    const std::optional<WaveFormat> wave = ParseWave(bytes);
    if (!wave)
        return false;
    const std::uint8_t* data = bytes.data() + wave->DataOffset;
    format.setSampleRate(static_cast<int>(wave->SampleRate));
    format.setChannelCount(wave->Channels);
    switch (wave->BitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    default:
        format.setSampleFormat(QAudioFormat::Int32);
        break;
    }
    if (wave->BitsPerSample != 24) {
        samples = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(wave->DataBytes));
        return true;
    }
    samples.resize(static_cast<qsizetype>(wave->DataBytes / 3 * 4));
    char* out = samples.data();
    for (std::size_t i = 0; i + 3 <= wave->DataBytes; i += 3) {
        *out++ = 0;
        *out++ = static_cast<char>(data[i]);
        *out++ = static_cast<char>(data[i + 1]);
        *out++ = static_cast<char>(data[i + 2]);
    }
    return true;
}

// Plays the samples straight on the default audio output. Without a device,
// or when the device refuses the format, nothing sounds and nothing is said.
class AudioSinkOutput final : public WaveOutput {
public:
    ~AudioSinkOutput() override { Stop(); }

    void Start(const std::string& path) override {
        Stop();
        QAudioFormat format;
        if (!LoadSamples(path, format, Samples))
            return;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        Buffer.setBuffer(&Samples);
        if (!Buffer.open(QIODevice::ReadOnly))
            return;
        Sink = std::make_unique<QAudioSink>(device, format);
        Sink->start(&Buffer);
    }
    void Stop() override {
        if (Sink) {
            Sink->stop();
            Sink.reset();
        }
        Buffer.close();
        Samples.clear();
    }

private:
    QByteArray Samples;
    QBuffer Buffer;
    std::unique_ptr<QAudioSink> Sink;
};

} // namespace

extern "C" __attribute__((visibility("default"))) WaveOutput* VordaCreateWaveOutput() {
    return new AudioSinkOutput();
}
static_assert(std::is_same_v<decltype(VordaCreateWaveOutput), CreateWaveOutputFunction>);

} // namespace vorda
