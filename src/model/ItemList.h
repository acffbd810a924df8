#pragma once

// The list of all items (at most 100), in creation order except that removing
// an item moves the last one into its place. The list owns the items.

#include "base/IndexedArray.h"
#include "base/Translatable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

class CityTables;
class Item;
class ItemUi;
class Prefs;
struct CityDef;
struct SharedTimeValues;

inline constexpr int kMaxItems = 100;
inline constexpr const char* kTooManyClocks = "Sorry, too many clocks.";

class ItemList final {
public:
    // What the items share: the program's settings and the shared time values.
    ItemList(Prefs& settings, SharedTimeValues& time);
    ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    Prefs& Preferences() const { return Settings; }
    SharedTimeValues& Time() const { return TimeValues; }
    // The user interface the items show in and open their dialogs through; null: none.
    ItemUi* Ui() const { return Interface; }
    void SetUi(ItemUi* ui) { Interface = ui; }

    // The city tables the items' cities come from, given once before the first item
    // is made; until then (or after null) empty tables of the list's own.
    void UseCities(CityTables* cities) { Tables = cities; }
    CityTables& Cities() const;

    // A new item appended to the list, at the tables' first city; nullptr (after
    // the notice "Sorry, too many clocks.") when the list is full.
    Item* CreateItem();
    // Closes and destroys the item; the last entry moves into its place.
    void DestroyItem(Item* item);
    void DestroyAllItems();

    int Count() const { return Used; }
    Item* operator[](int index) const { return Entries[index].get(); }
    // Position of the item in the list, -1 when it is not there.
    int IndexOf(const Item* item) const;

    // Over every item, in order.
    void UpdateAll();
    // Every item sets its city again and updates. After the city tables were
    // reloaded, a clock finds its database city again by name or alias; one the new
    // database lacks keeps its name, offset and rule as a user city (one per name),
    // and the settings are marked changed. Returns the names kept so, each once, in
    // item order.
    std::vector<std::string> RefreshAll();

private:
    Prefs& Settings;
    SharedTimeValues& TimeValues;
    ItemUi* Interface = nullptr;
    IndexedArray<std::unique_ptr<Item>, kMaxItems> Entries;
    int Used = 0;
    CityTables* Tables = nullptr;
    mutable std::unique_ptr<CityTables> OwnTables; // made when first asked for
};

// Names an item of its list without holding on to it. A command
// that opens a modal dialog looks its item up again afterwards: the dialog may
// have removed it (deleting the user city it shows, say).
class ItemRef final {
public:
    explicit ItemRef(const Item* item);
    // The item while it is in the list; null once it was destroyed (or when none was named).
    Item* Get() const;

private:
    const ItemList* List = nullptr;
    uint64_t Serial = 0;
};

// Batches of more than nine clocks need a confirmation with this text.
bool BatchNeedsConfirmation(int cities);
UserText BatchConfirmation(int cities);
std::string BatchConfirmationText(int cities);

// Creates one clock per city: Large clocks, or the template's kind, format,
// colour scheme and transparency; centred on grid points in rows of eight
// from (x, y) to the right and down. confirm answers the question asked for
// more than nine cities (only true proceeds). Stops at the list limit. The
// last clock created, or nullptr.
Item* CreateClocks(ItemList& items, const Item* templ, const std::vector<const CityDef*>& cities, int x, int y,
                   const std::function<bool(const std::string&)>& confirm);

// A feed for address centred on (x, y): FeedLarge, or the template's kind,
// format, colour scheme and font. nullptr when the list is full.
Item* CreateFeed(ItemList& items, const Item* templ, const std::string& address, int x, int y);

// An exchange-rate item for the pair centred on (x, y), with the template's
// colour scheme. nullptr when the list is full.
Item* CreateRate(ItemList& items, const Item* templ, const std::string& ccy1, const std::string& ccy2, float strike,
                 int x, int y);

// A Large exercise clock centred on (x, y): the Exercise Time city, running on
// from the exercise base time. nullptr when the list is full.
Item* CreateExerciseClock(ItemList& items, int x, int y);

} // namespace vorda
