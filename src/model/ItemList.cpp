/*
 * Stores the items packed into the first Used entries of a fixed array and builds ready-to-show
 * items on top of it. Each builder gets an item from CreateItem, gives it a window through
 * SetKind, and only then applies settings, place and content, ending with UpdateAndShow. An item
 * left without a window is destroyed again, so callers receive either a complete item or null.
 * Returned pointers stay owned by the list; ItemRef finds an item again by its serial number.
 */
#include "model/ItemList.h"

#include "model/Item.h"
#include "model/ItemUi.h"
#include "timezone/CityTables.h"

#include <cstdio>

namespace vorda {

ItemList::ItemList(Prefs& settings, SharedTimeValues& time)
    : Settings(settings)
    , TimeValues(time) {}

ItemList::~ItemList() = default;

CityTables& ItemList::Cities() const {
    if (Tables)
        return *Tables;
    // Made on demand in a const method, hence mutable; once made, they stay for the list's
    // lifetime.
    if (!OwnTables)
        OwnTables = std::make_unique<CityTables>();
    return *OwnTables;
}

Item* ItemList::CreateItem() {
    if (Used >= kMaxItems) {
        if (Interface != nullptr)
            Interface->Notice(kTooManyClocks);
        return nullptr;
    }
    Entries[Used] = std::make_unique<Item>(*this);
    return Entries[Used++].get();
}

ItemRef::ItemRef(const Item* item)
    : List(item ? &item->List() : nullptr)
    , Serial(item ? item->Serial : 0) {}

// Compares serials instead of a kept item pointer, so a destroyed item is never touched. The list
// itself must outlive the reference.
Item* ItemRef::Get() const {
    for (int i = 0; List != nullptr && i < List->Count(); ++i) {
        if ((*List)[i]->Serial == Serial)
            return (*List)[i];
    }
    return nullptr;
}

int ItemList::IndexOf(const Item* item) const {
    for (int i = 0; i < Used; ++i) {
        if (Entries[i].get() == item)
            return i;
    }
    return -1;
}

void ItemList::DestroyItem(Item* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return;
    // The item leaves the list before its window closes, and lives until this method returns. With
    // four items, removing index 1 moves the one at 3 to 1 and leaves Used at 3; removing the last
    // just empties its entry.
    std::unique_ptr<Item> gone = std::move(Entries[index]);
    Entries[index] = std::move(Entries[Used - 1]);
    --Used;
    if (gone->Window)
        gone->Window->CloseWindow();
}

void ItemList::DestroyAllItems() {
    while (Used > 0)
        DestroyItem(Entries[0].get());
}

bool BatchNeedsConfirmation(int cities) {
    return cities > 9;
}

UserText BatchConfirmation(int cities) {
    return {"vorda::ItemList",
            QT_TRANSLATE_NOOP("vorda::ItemList", "Are you sure you want to create %1 Vordas?"),
            {std::to_string(cities)}};
}

std::string BatchConfirmationText(int cities) {
    return BatchConfirmation(cities).English();
}

namespace {

// The item must have a window. Halves are whole numbers: a window 101 wide centred on 200 starts
// at 150.
void CentreOn(Item& item, int x, int y) {
    const ItemView& window = *item.Window;
    item.MoveTo(x - window.Width() / 2, y - window.Height() / 2);
}

// A new item whose window could not be built is of no use.
Item* CreateWithKind(ItemList& items, ItemKind kind) {
    Item* item = items.CreateItem();
    if (!item)
        return nullptr;
    item->SetKind(kind);
    if (!item->Window) {
        items.DestroyItem(item);
        return nullptr;
    }
    return item;
}

} // namespace

Item* CreateClocks(ItemList& items, const Item* templ, const std::vector<const CityDef*>& cities, int x, int y,
                   const std::function<bool(const std::string&)>& confirm) {
    const int n = static_cast<int>(cities.size());
    // Nine cities pass unasked, ten ask; an empty confirm counts as a refusal.
    if (BatchNeedsConfirmation(n) && !(confirm && confirm(BatchConfirmationText(n))))
        return nullptr;
    const int x0 = x;
    Item* last = nullptr;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        Item* item = CreateWithKind(items, templ ? templ->Kind : ItemKind::Large);
        // Clocks already made stay, and the last of them is returned.
        if (!item)
            break;
        const ItemView& window = *item->Window;
        if (templ) {
            item->SetFormat(templ->Format);
            item->SetColourScheme(templ->Colours);
            item->SetTransparency(templ->Transparency);
        }
        CentreOn(*item, x, y);
        item->SetCity(*cities[i]);
        item->UpdateAndShow();
        last = item;
        x += window.Width();
        // Index 7 ends the first row, so the ninth clock starts at x0, one window height lower.
        if (i % 8 == 7) {
            y += window.Height();
            x = x0;
        }
    }
    return last;
}

Item* CreateFeed(ItemList& items, const Item* templ, const std::string& address, int x, int y) {
    Item* item = items.CreateItem();
    if (!item)
        return nullptr;
    // Set before SetKind so that the item has its address when its window is built; hence
    // CreateWithKind is not used here.
    item->SetFeedAddress(address);
    item->SetKind(templ ? templ->Kind : ItemKind::FeedLarge);
    if (!item->Window) {
        items.DestroyItem(item);
        return nullptr;
    }
    if (templ) {
        item->SetFormat(templ->Format);
        item->SetColourScheme(templ->Colours);
        if (templ->Font)
            item->SetFont(*templ->Font);
    }
    CentreOn(*item, x, y);
    item->UpdateAndShow();
    return item;
}

Item* CreateRate(ItemList& items, const Item* templ, const std::string& ccy1, const std::string& ccy2, float strike,
                 int x, int y) {
    Item* item = CreateWithKind(items, ItemKind::Rate);
    if (!item)
        return nullptr;
    if (templ)
        item->SetColourScheme(templ->Colours);
    CentreOn(*item, x, y);
    item->SetCurrencyPair(ccy1, ccy2);
    item->SetStrike(strike);
    item->UpdateAndShow();
    return item;
}

Item* CreateExerciseClock(ItemList& items, int x, int y) {
    Item* item = CreateWithKind(items, ItemKind::Large);
    if (!item)
        return nullptr;
    CentreOn(*item, x, y);
    item->SetCity(items.Cities().ExerciseCity());
    // Set before UpdateAndShow, so the first update already sees the flag.
    item->ExerciseClock = true;
    item->UpdateAndShow();
    return item;
}

} // namespace vorda
