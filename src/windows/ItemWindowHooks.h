#pragma once
// Commands of the item windows that belong to other parts of the program
// (main form, pickers, dialogs, item list). The program sets them once; unset
// hooks do nothing, so windows work on their own in tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

class ItemWindow;
class Item;

struct ItemWindowHooks {
    std::function<void()> About;             // the main form's About command
    std::function<void()> Help;              // the online help page
    std::function<void(Item&)> CreateClocks; // city picker, multiple choice, this clock as template
    std::function<void(Item&)> CreateFeed;   // feed dialog, this feed as template
    std::function<void(Item&)> CreateRate;   // pair chooser, this item's colours
    std::function<void(Item&)> ChooseCity;   // city picker, single choice; sets the item's city
    std::function<void(Item&)> SetFeed;      // feed settings dialog for this feed
    std::function<void(Item&)> DeleteItem;   // removes the item and its window from the list
    // "Set Window Label" dialog preset with the label; the edited text on OK.
    std::function<std::optional<std::string>(const std::string&)> EditLabel;
    // Every item window in item-list order. Unset: every live window in creation order.
    std::function<std::vector<ItemWindow*>()> ItemWindows;
};

ItemWindowHooks& WindowHooks();

} // namespace vorda
