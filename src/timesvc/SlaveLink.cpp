/*
 * Keeps the state of the slave's connection and decides when to open, close or retry it. The owner
 * supplies the handlers and passes on socket events and timer ticks.
 */
#include "timesvc/SlaveLink.h"

#include "base/Translatable.h"

namespace vorda {

const char* SlaveStatusText(SlaveState state) {
    switch (state) {
    case SlaveState::Idle:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Ready");
    case SlaveState::Connecting:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Connecting..");
    case SlaveState::Connected:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Connected");
    case SlaveState::Disconnected:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Disconnected");
    case SlaveState::Reconnecting:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Reconnecting..");
    case SlaveState::Disconnecting:
        return QT_TRANSLATE_NOOP("vorda::SlaveLink", "Disconnecting..");
    }
    return "";
}

void SlaveLink::Enter(SlaveState state) {
    // Set before the handler runs, so State() already gives the new value inside it.
    Current = state;
    if (Changed)
        Changed(state);
}

void SlaveLink::Activate() {
    if (On)
        return;
    On = true;
    // Entered before Open, so a connection established during that call is not overwritten by
    // Connecting.
    Enter(SlaveState::Connecting);
    if (Open)
        Open();
}

void SlaveLink::Deactivate() {
    if (!On)
        return;
    // Cleared before Close, so events it may trigger are ignored by Established and Lost.
    On = false;
    // Must be read before Enter replaces Current.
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
    // A failure while still connecting changes no state; the next Tick retries.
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
