#pragma once

// What the item model needs from the user interface: the items' windows, and
// the windows, dialogs and messages their commands open. The program gives
// one to its item list; a list without one shows nothing and opens nothing.

#include "base/Translatable.h"
#include "model/ItemView.h"

#include <memory>
#include <string>

namespace vorda {

class Item;

// The item's own alarm notification window.
class AlarmWindowView {
public:
    virtual ~AlarmWindowView() = default;
    // Shows city name, time text and the slot's message, plays the slot's sound once.
    virtual void ShowAlarm(Item& clock, int slot) = 0;
};

class ItemUi : public ItemWindowFactory {
public:
    // The clock's alarm notification window, made with its first alarm; null: none.
    virtual std::unique_ptr<AlarmWindowView> CreateAlarmWindow(Item& clock) = 0;
    virtual void OpenConverter(Item& clock) = 0;      // "When the time is.."
    virtual void OpenAlarmDialog(Item& clock) = 0;    // "Set Alarm"
    virtual void Notice(const std::string& text) = 0; // one-button message box
    // The same for a text with values, which the box shows in the user's language.
    virtual void NoticeText(const UserText& text) { Notice(text.English()); }
};

} // namespace vorda
