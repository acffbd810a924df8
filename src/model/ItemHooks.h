#pragma once

// What the item model needs from the user interface, set once by the program
// (and by tests). Unset hooks do nothing.

#include <functional>
#include <memory>
#include <string>

class Vorda;
class ItemWindowFactory;

// The item's own alarm notification window.
class AlarmWindowView {
public:
    virtual ~AlarmWindowView() = default;
    // Shows city name, time text and the slot's message, plays the slot's sound once.
    virtual void ShowAlarm(Vorda& clock, int slot) = 0;
};

struct ItemHooks {
    ItemWindowFactory* Factory = nullptr;
    std::function<std::unique_ptr<AlarmWindowView>(Vorda&)> CreateAlarmWindow;
    std::function<void(Vorda&)> OpenConverter;      // "When the time is.."
    std::function<void(Vorda&)> OpenAlarmDialog;    // "Set Alarm"
    std::function<void(const std::string&)> Notice; // one-button message box
};

ItemHooks& Hooks();
