#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorda {

// Slows down guessing of service IDs: an address that sent a few unknown IDs
// must wait before its next request is looked at, twice as long after each
// further unknown ID (up to MaxWait). An address is forgotten a while after
// its last unknown ID. Times are seconds of a steady clock, given by the caller.
class UnknownIdThrottle final {
public:
    static constexpr int FreeAttempts = 5;
    static constexpr double MaxWait = 300;
    static constexpr double ForgetAfter = 3600;

    // True when a request from address may be answered now.
    bool Allowed(const std::string& address, double now);
    // An unknown ID came from address.
    void Failed(const std::string& address, double now);

private:
    struct Entry {
        int Failures = 0;
        double Last = 0;
        double NextAllowed = 0;
    };
    void Prune(double now);

    std::mutex Mutex;
    std::unordered_map<std::string, Entry> Entries;
    size_t PruneAt = 4096;
};

} // namespace vorda
