#pragma once

// The system's wave output as the program sees it: it loads the sound module
// on its first Start and passes every call through. Where no place holds a
// module that loads, nothing sounds and nothing is said, the same as on a
// machine without an audio device.

#include "platform/WavePlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace vorda {

// Where the program looks for the sound module, in order: the private library
// folder of the installed layout (../lib/vorda/ beside bin/), then the
// program's own folder (the build tree). Only these fixed places are loaded.
std::vector<std::string> SoundModulePlaces(const std::string& programFolder);

class ModuleWaveOutput final : public WaveOutput {
public:
    explicit ModuleWaveOutput(std::vector<std::string> places);
    ~ModuleWaveOutput() override;

    void Start(const std::string& path) override;
    void Stop() override;

    // The module's file once a Start has loaded it; empty before, or when none would load.
    const std::string& LoadedModule() const { return Loaded; }

private:
    std::vector<std::string> Places;
    bool Tried = false;
    std::string Loaded;
    std::unique_ptr<WaveOutput> Output;
};

} // namespace vorda
