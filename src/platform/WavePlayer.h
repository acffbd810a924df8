#pragma once

// The program's one wave-sound player, shared by the alarm dialog's preview
// and every clock's alarm. It holds one file at a time: opening a file closes
// the one before, which ends a sound still playing. A machine without an audio
// device plays nothing and reports nothing.

#include <functional>
#include <memory>
#include <string>

namespace vorda {

// Where the samples go; the real one loads the sound module (ModuleWaveOutput),
// tests record calls.
class WaveOutput {
public:
    virtual ~WaveOutput() = default;
    virtual void Start(const std::string& path) = 0;
    virtual void Stop() = 0;
};

std::unique_ptr<WaveOutput> CreateSystemWaveOutput();

class WavePlayer final {
public:
    explicit WavePlayer(std::unique_ptr<WaveOutput> output);
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // The shared player, with the system output made on first use.
    static WavePlayer& Shared();
    // Replaces the shared player's output (tests); nullptr brings the system one back.
    static void SetSharedOutput(std::unique_ptr<WaveOutput> output);
    // Turns a relative file name into a path (the program's data-file lookup);
    // an empty answer keeps the name as given.
    static void SetFileResolver(std::function<std::string(const std::string&)> resolver);

    void SetFileName(const std::string& name) { ChosenFileName = name; }
    const std::string& FileName() const { return ChosenFileName; }

    // Closes the current file, then checks the file named by FileName; false
    // when it is missing or not a playable PCM wave.
    bool Open();
    // Starts the open file from its beginning; false when none is open.
    bool Play();
    // Stops the sound and forgets the file.
    void Close();
    bool IsOpen() const { return !OpenPath.empty(); }

private:
    std::unique_ptr<WaveOutput> Output;
    std::string ChosenFileName;
    std::string OpenPath;
};

} // namespace vorda
