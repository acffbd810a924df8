/*
 * Builds a given number of Large clocks that exercise the item model with no real windows behind
 * them. NullClocks owns the settings, time values, list and items. A window requested through its
 * Ui comes from the null factory, whose view ignores what it is told except for a format number. A
 * bench prepares Clocks and Time directly, then times calls on the items.
 */
#pragma once

// An item window that does nothing, so that a bench measures the item model alone.

#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemView.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "support/TestItemUi.h"

#include <memory>
#include <vector>

namespace vorda {

class NullItemView final : public ItemView {
public:
    void SetFormat(int f) override { FormatNumber = f; }
    int Format() const override { return FormatNumber; }
    void SetTransparency(int, bool) override {}
    int Transparency() const override { return 0; }
    void SetLabelText(const std::string&) override {}
    int Left() const override { return 0; }
    int Top() const override { return 0; }
    void MoveTo(int, int) override {}
    int Width() const override { return 172; }
    int Height() const override { return 90; }
    void ShowWindow() override {}
    void HideWindow() override {}
    bool IsShown() const override { return true; }
    void CloseWindow() override {}
    int NoteCount() const override { return 0; }
    NoteDef Note(int) const override { return {}; }
    void AddNote(const NoteDef&) override {}
    void SetShowContent(bool) override {}

    int FormatNumber = 2;
};

class NullWindowFactory final : public ItemWindowFactory {
public:
    ItemViewPtr CreateWindow(ItemKind) override { return ItemViewPtr(new NullItemView); }
};

// count Large clocks over settings and time values of their own, windows built by the null factory.
class NullClocks {
public:
    // The list gets its Ui before the first Item is made on it, so no item exists without a window
    // factory.
    explicit NullClocks(int count) {
        List.SetUi(&Ui);
        for (int i = 0; i < count; ++i) {
            Clocks.push_back(std::make_unique<Item>(List));
            Clocks.back()->SetKind(ItemKind::Large);
        }
    }

    // List takes Settings and Time in its initializer, so both must stay declared above it.
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};

private:
    NullWindowFactory Factory;
    TestItemUi Ui{&Factory};

public:
    // Declared last, so the items are destroyed first, while List, Ui and Factory still exist.
    std::vector<std::unique_ptr<Item>> Clocks;
};

} // namespace vorda
