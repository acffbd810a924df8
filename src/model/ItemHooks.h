#pragma once

// What the item model needs from the user interface, set once by the program
// (and by tests). Unset hooks do nothing.

#include <functional>
#include <memory>
#include <string>

namespace vorda {

class Item;
class ItemWindowFactory;

// The item's own alarm notification window.
class AlarmWindowView {
public:
    virtual ~AlarmWindowView() = default;
    // Shows city name, time text and the slot's message, plays the slot's sound once.
    virtual void ShowAlarm(Item& clock, int slot) = 0;
};

struct ItemHooks {
    ItemWindowFactory* Factory = nullptr;
    std::function<std::unique_ptr<AlarmWindowView>(Item&)> CreateAlarmWindow;
    std::function<void(Item&)> OpenConverter;       // "When the time is.."
    std::function<void(Item&)> OpenAlarmDialog;     // "Set Alarm"
    std::function<void(const std::string&)> Notice; // one-button message box
};

ItemHooks& Hooks();

} // namespace vorda
