#pragma once
// Commands of the item windows that belong to other parts of the program
// (main form, pickers, dialogs, item list). The program sets them once; unset
// hooks do nothing, so windows work on their own in tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ItemWindow;
class Vorda;

struct ItemWindowHooks {
    std::function<void()> About;              // the main form's About command
    std::function<void()> Help;               // the online help page
    std::function<void(Vorda&)> CreateClocks; // city picker, multiple choice, this clock as template
    std::function<void(Vorda&)> CreateFeed;   // feed dialog, this feed as template
    std::function<void(Vorda&)> CreateRate;   // pair chooser, this item's colours
    std::function<void(Vorda&)> ChooseCity;   // city picker, single choice; sets the item's city
    std::function<void(Vorda&)> SetFeed;      // feed settings dialog for this feed
    std::function<void(Vorda&)> DeleteItem;   // removes the item and its window from the list
    // "Set Window Label" dialog preset with the label; the edited text on OK.
    std::function<std::optional<std::string>(const std::string&)> EditLabel;
    // Every item window in item-list order. Unset: every live window in creation order.
    std::function<std::vector<ItemWindow*>()> ItemWindows;
};

ItemWindowHooks& WindowHooks();
