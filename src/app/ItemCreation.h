#pragma once

// The interactive ways of creating items: each asks its dialog (tests answer
// them), reads the pointer, and leaves the rest to the item list.

#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace vorda {

class Item;
class ItemList;
class Prefs;
struct CityDef;

struct RateChoice {
    std::string Ccy1;
    std::string Ccy2;
    float Strike = 0;
};

// What creating items asks of the desktop: the dialogs, the pointer and the screens.
class ItemCreationDialogs {
public:
    virtual ~ItemCreationDialogs() = default;
    // City picker in multiple choice, modal; empty after Cancel.
    virtual std::vector<const CityDef*> PickCities() = 0;
    // Feed settings dialog, modal; the address entered, nothing after Cancel.
    virtual std::optional<std::string> AskFeedAddress() = 0;
    // Currency pair chooser, modal; nothing after Cancel.
    virtual std::optional<RateChoice> AskRate() = 0;
    // Pointer position on the desktop.
    virtual QPoint Pointer() const;
    // The usable area of the screen at a desktop point (without panels). An
    // empty area leaves new items where they were placed.
    virtual QRect ScreenArea(QPoint point) const;
};

// Each creates from the template item's looks (none: the defaults) and marks
// the settings changed when it created anything. A template that the dialog
// removed (a clock of a user city deleted in the picker) is not used. What is
// made lands wholly on the screen under the pointer: placed at the pointer,
// then moved in as one block as far as needed (top left first when it is
// larger than the screen).
class ItemCreation final {
public:
    ItemCreation(ItemList& items, Prefs& prefs, ItemCreationDialogs& dialogs);

    // Clocks for the chosen cities in rows of eight from the pointer; more than
    // nine ask first. The last clock created, or nullptr.
    Item* CreateClocks(const Item* templ);
    // Feeds and exchange-rate items fetch, so neither is made while the settings
    // switch Internet access off (nullptr, no dialog).
    // A feed for the address entered, centred on the pointer; nullptr when cancelled or full.
    Item* CreateFeed(const Item* templ);
    // An exchange-rate item for the chosen pair, centred on the pointer; nullptr when cancelled or full.
    Item* CreateRate(const Item* templ);

private:
    void KeepOnScreen(int first, QPoint pointer);
    Item* Created(Item* item, int first, QPoint pointer);

    ItemList& Items;
    Prefs& Preferences;
    ItemCreationDialogs& Dialogs;
};

} // namespace vorda
