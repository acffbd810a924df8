#pragma once

// Resident memory of this process as the kernel counts it (heap, mapped
// ranges, everything), and its peak since the last ResetPeak.

#include <cstddef>
#include <fstream>
#include <string>

namespace vorda {

namespace memory_use {

// A "VmRSS:" or "VmHWM:" line of /proc/PROCESS/status ("self" or a child's id), in bytes.
inline std::size_t StatusBytes(const std::string& key, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

inline std::size_t Resident() {
    return StatusBytes("VmRSS:");
}

inline std::size_t Peak() {
    return StatusBytes("VmHWM:");
}

// Starts a new peak at the present resident size.
inline void ResetPeak(const std::string& process = "self") {
    std::ofstream("/proc/" + process + "/clear_refs") << "5";
}

} // namespace memory_use

} // namespace vorda
