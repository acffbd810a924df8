#pragma once

#include "base/DateTime.h"

#include <functional>
#include <memory>
#include <string>

namespace vorda {

// Setting the computer's clock, as the time synchronisation needs it. The
// program builds the real one (SystemClockSetter); tests use a double and
// never change the machine's clock.
class ClockSetter {
public:
    // Told once per SetUtc whether the clock was set; false for a refusal
    // (no permission, the user declined). It may come later, from the event loop.
    using Done = std::function<void(bool set)>;

    virtual ~ClockSetter() = default;
    // Sets the clock to this UTC moment, in one step.
    virtual void SetUtc(DateTime utc, Done done) = 0;
};

// Never touches the clock: appends each moment it is asked for to a file, as
// milliseconds since 1970 UTC, one per line, and answers "set". End-to-end
// tests start the program with it (VORDA_CLOCK_SETTER_LOG).
class RecordingClockSetter final : public ClockSetter {
public:
    explicit RecordingClockSetter(std::string path);
    void SetUtc(DateTime utc, Done done) override;

private:
    std::string Path;
};

// The program's setter: a RecordingClockSetter when VORDA_CLOCK_SETTER_LOG
// names a file, otherwise the system's (timedated, else clock_settime).
std::unique_ptr<ClockSetter> MakeClockSetter();

} // namespace vorda
