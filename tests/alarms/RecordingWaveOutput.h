#pragma once

// A wave output that records "start <path>" and "stop" instead of sounding.

#include "platform/WavePlayer.h"

#include <string>
#include <vector>

namespace vorda {

class RecordingWaveOutput final : public WaveOutput {
public:
    explicit RecordingWaveOutput(std::vector<std::string>& calls)
        : Calls(calls) {}
    void Start(const std::string& path) override { Calls.push_back("start " + path); }
    void Stop() override { Calls.push_back("stop"); }

private:
    std::vector<std::string>& Calls;
};

} // namespace vorda
