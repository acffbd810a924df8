#pragma once

// The slave side of Exercise Time: one connection to the master, opened while
// "Activate Slave" is ticked and opened again every second while it is not
// established. Socket errors are not reported; the retries go on.

#include <functional>
#include <string>

namespace vorda {

enum class SlaveState { Idle, Connecting, Connected, Disconnected, Reconnecting, Disconnecting };

// "Ready", "Connecting..", "Connected", "Disconnected", "Reconnecting..", "Disconnecting..".
const char* SlaveStatusText(SlaveState state);

class SlaveLink final {
public:
    // What the link does to its socket. Open drops a connection still open first.
    std::function<void()> Open;
    std::function<void()> Close;
    // The state changed (the status text to show).
    std::function<void(SlaveState)> Changed;

    SlaveState State() const { return Current; }
    bool Active() const { return On; }

    // "Activate Slave" ticked / unticked.
    void Activate();
    void Deactivate();
    // Socket events.
    void Established();
    void Lost(); // closed by the master or failed
    // The one-second timer.
    void Tick();

private:
    void Enter(SlaveState state);

    SlaveState Current = SlaveState::Idle;
    bool On = false;
};

} // namespace vorda
