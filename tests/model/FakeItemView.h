/*
 * Provides the fakes and the fixture that let the item tests run without real windows. A test asks
 * the list for an item, SetKind makes the item request a window from FakeWindowFactory, and ViewOf
 * hands that same window to the test for reading. Text and refresh operations land in Calls in the
 * order they arrive, while settings such as format, position and notes are kept as plain state
 * that the getters return. The list reaches the factory through Ui, so SetUi has to come before
 * the first window is built.
 */
#pragma once

// An item window that records what the item tells it, and a factory that keeps
// every window it built (released ones included) for inspection.

#include "base/IndexedArray.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/ItemView.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "support/TestItemUi.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

class FakeItemView final : public ItemView {
public:
    explicit FakeItemView(ItemKind kind)
        : Kind(kind) {
        // Small windows get a size of their own, so a test of the placement shows which size was
        // used: half of 87 is 43 in whole numbers, half of 172 is 86.
        if (kind == ItemKind::Small)
            W = 87, H = 44;
        // Feeds answer GetFont, as feed windows do.
        if (CategoryOf(kind) == ItemCategory::Feed)
            Font = FontDef{};
    }

    ItemKind Kind;
    std::vector<std::string> Calls; // "Operation:argument"
    std::optional<FontDef> Font;
    std::vector<NoteDef> Notes;
    int FormatNumber = 1, Level = 0, X = 0, Y = 0, W = 172, H = 90;
    bool Shown = false, Closed = false, Released = false, ShowContentChecked = false;
    std::string LabelShown;

    void Log(const std::string& op, const std::string& arg = {}) { Calls.push_back(op + ":" + arg); }
    // The calls of one operation, in order.
    std::vector<std::string> CallsOf(const std::string& op) const {
        std::vector<std::string> out;
        for (const std::string& c : Calls) {
            // The colon is part of the match, so a longer operation name that merely starts with
            // op is not taken. "SetTimeText:09:05" yields "09:05", as only the first colon is cut
            // off.
            if (c.rfind(op + ":", 0) == 0)
                out.push_back(c.substr(op.size() + 1));
        }
        return out;
    }
    std::string LastOf(const std::string& op) const {
        auto all = CallsOf(op);
        return all.empty() ? "<none>" : all.back();
    }

    void SetCityName(const std::string& t) override { Log("SetCityName", t); }
    void SetColours(const ColourScheme& s) override { Log("SetColours", s.Name); }
    void SetDaylightSaving(bool on) override { Log("SetDaylightSaving", on ? "1" : "0"); }
    void SetLongDate(const std::string& t) override { Log("SetLongDate", t); }
    void SetShortDate(const std::string& t) override { Log("SetShortDate", t); }
    void SetWeekday(const std::string& t) override { Log("SetWeekday", t); }
    void SetTimeText(const std::string& t) override { Log("SetTimeText", t); }
    void SetOffsetText(const std::string& t) override { Log("SetOffsetText", t); }
    void SetAlarmText(const std::string& t) override { Log("SetAlarmText", t); }
    void SetStatusText(const std::string& t) override { Log("SetStatusText", t); }
    std::optional<FontDef> GetFont() const override { return Font; }
    void RefreshNow() override { Log("RefreshNow"); }
    void SetConvertMode(bool on) override { Log("SetConvertMode", on ? "1" : "0"); }
    void AfterCreate() override { Log("AfterCreate"); }
    void UpdateRate() override { Log("UpdateRate"); }
    void SetCcy1(const std::string& t) override { Log("SetCcy1", t); }
    void SetCcy2(const std::string& t) override { Log("SetCcy2", t); }
    void SetStrikePrice(float p) override { Log("SetStrikePrice", std::to_string(p)); }

    void SetFont(const FontDef& f) override {
        // A window built without a font ignores the call, so GetFont keeps answering nothing.
        if (Font)
            Font = f;
    }
    void SetFormat(int f) override { FormatNumber = f; }
    int Format() const override { return FormatNumber; }
    void SetTransparency(int level, bool) override { Level = level; }
    int Transparency() const override { return Level; }
    void SetLabelText(const std::string& text) override {
        // Passes the text on to the linked item as well; a window without an owner only records
        // it.
        if (Owner())
            Owner()->Label = text;
        LabelShown = text;
    }
    int Left() const override { return X; }
    int Top() const override { return Y; }
    void MoveTo(int left, int top) override { X = left, Y = top; }
    int Width() const override { return W; }
    int Height() const override { return H; }
    // Logged besides setting the flag, so that tests can check where showing falls among the other
    // calls.
    void ShowWindow() override { Log("ShowWindow"), Shown = true; }
    void HideWindow() override { Shown = false; }
    bool IsShown() const override { return Shown; }
    void CloseWindow() override { Closed = true, Shown = false; }
    int NoteCount() const override { return static_cast<int>(Notes.size()); }
    NoteDef Note(int index) const override { return Notes[AsIndex(index)]; }
    void AddNote(const NoteDef& note) override { Notes.push_back(note); }
    void SetShowContent(bool checked) override { ShowContentChecked = checked; }
    // Only marks the window. The object belongs to Built, so its flags and calls can still be read
    // after the item has let it go.
    void Release() override { Released = true; }
};

class FakeWindowFactory final : public ItemWindowFactory {
public:
    // Each window is a heap object of its own, so references from ViewOf stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<FakeItemView>> Built;

    ItemViewPtr CreateWindow(ItemKind kind) override {
        Built.push_back(std::make_unique<FakeItemView>(kind));
        return ItemViewPtr(Built.back().get());
    }
};

// Each test's own model: the fake factory, settings, shared time values at a
// known moment, an empty item list on city tables of its own, and a first
// database city at UTC.
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture()
        : List(OwnList) {}

    FakeWindowFactory Factory;
    std::vector<std::string> Notices;
    // The user interface the list reaches: the fake factory's windows, and the notices kept.
    TestItemUi Ui{&Factory};
    CityTables Cities;

private:
    Prefs OwnSettings;
    SharedTimeValues OwnTime;
    // Stands before List, Settings and Time because members are initialised in the order they are
    // declared, and the last two call into the list. Coming after Factory, Ui and Cities, it is
    // also destroyed before them.
    ItemList OwnList{OwnSettings, OwnTime};

protected:
    ItemList& List;
    Prefs& Settings = List.Preferences();
    SharedTimeValues& Time = List.Time();

    void SetUp() override {
        Ui.Noticed = [this](const std::string& text) { Notices.push_back(text); };
        List.SetUi(&Ui);
        Cities.City(0).Name = "Greenwich";
        List.UseCities(&Cities);
    }
    void TearDown() override {
        // Items go first, while the list still has the cities they point at and the interface
        // their windows came from.
        List.DestroyAllItems();
        List.UseCities(nullptr);
        List.SetUi(nullptr);
    }

    // The item must have a window already, which SetKind builds. The cast holds because the
    // fixture's factory makes nothing but FakeItemView.
    static FakeItemView& ViewOf(const Item& item) { return static_cast<FakeItemView&>(*item.Window); }
};

} // namespace vorda
