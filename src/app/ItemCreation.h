#pragma once

// The interactive ways of creating items: each asks its dialog through one
// function (tests answer them), reads the pointer, and leaves the rest to the
// item list.

#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

class Item;
struct CityDef;

struct RateChoice {
    std::string Ccy1;
    std::string Ccy2;
    float Strike = 0;
};

struct ItemDialogs {
    // City picker in multiple choice, modal; empty after Cancel.
    std::function<std::vector<const CityDef*>()> PickCities;
    // Feed settings dialog, modal; the address entered, nothing after Cancel.
    std::function<std::optional<std::string>()> AskFeedAddress;
    // Currency pair chooser, modal; nothing after Cancel.
    std::function<std::optional<RateChoice>()> AskRate;
    // Pointer position on the desktop; unset: the real pointer.
    std::function<QPoint()> Pointer;
    // The usable area of the screen at a desktop point (without panels); unset:
    // the real screen's. An empty area leaves new items where they were placed.
    std::function<QRect(QPoint)> ScreenArea;
};

// Set by start-up once the dialogs exist; an unset dialog answers Cancel.
ItemDialogs& CreationDialogs();

// Each creates from the template item's looks (none: the defaults) and marks
// the settings changed when it created anything. A template that the dialog
// removed (a clock of a user city deleted in the picker) is not used. What is
// made lands wholly on the screen under the pointer: placed at the pointer,
// then moved in as one block as far as needed (top left first when it is
// larger than the screen).

// Clocks for the chosen cities in rows of eight from the pointer; more than
// nine ask first. The last clock created, or nullptr.
Item* CreateClocks(const Item* templ);
// Feeds and exchange-rate items fetch, so neither is made while the settings
// switch Internet access off (nullptr, no dialog).
// A feed for the address entered, centred on the pointer; nullptr when cancelled or full.
Item* CreateFeed(const Item* templ);
// An exchange-rate item for the chosen pair, centred on the pointer; nullptr when cancelled or full.
Item* CreateRate(const Item* templ);

} // namespace vorda
