#include "timesvc/SlaveLink.h"

namespace vorda {

const char* SlaveStatusText(SlaveState state) {
    switch (state) {
    case SlaveState::Idle:
        return "Ready";
    case SlaveState::Connecting:
        return "Connecting..";
    case SlaveState::Connected:
        return "Connected";
    case SlaveState::Disconnected:
        return "Disconnected";
    case SlaveState::Reconnecting:
        return "Reconnecting..";
    case SlaveState::Disconnecting:
        return "Disconnecting..";
    }
    return "";
}

void SlaveLink::Enter(SlaveState state) {
    Current = state;
    if (Changed)
        Changed(state);
}

void SlaveLink::Activate() {
    if (On)
        return;
    On = true;
    Enter(SlaveState::Connecting);
    if (Open)
        Open();
}

void SlaveLink::Deactivate() {
    if (!On)
        return;
    On = false;
    const bool wasOpen = Current == SlaveState::Connected;
    Enter(SlaveState::Disconnecting);
    if (Close)
        Close();
    if (wasOpen)
        Enter(SlaveState::Disconnected);
}

void SlaveLink::Established() {
    if (On)
        Enter(SlaveState::Connected);
}

void SlaveLink::Lost() {
    if (On && Current == SlaveState::Connected)
        Enter(SlaveState::Disconnected);
}

void SlaveLink::Tick() {
    if (!On || Current == SlaveState::Connected)
        return;
    Enter(SlaveState::Reconnecting);
    if (Close)
        Close();
    if (Open)
        Open();
}

} // namespace vorda
