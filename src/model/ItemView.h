#pragma once

// The window of an item as the item model sees it. The item pushes its texts
// and settings through the overridable operations below (in their fixed slot
// order); a window kind overrides the ones it has controls for, the rest keep
// the base behaviour given here (do nothing, or answer the neutral value).
// The base-window operations after them are implemented by every window.

#include "base/FontDef.h"
#include "base/NoteDef.h"
#include "model/ColourScheme.h"
#include "model/ItemKind.h"

#include <memory>
#include <optional>
#include <string>

namespace vorda {

class Item;

class ItemView {
public:
    virtual ~ItemView() = default;

    // --- Overridable operations, slot order ---
    virtual void SetCityName(const std::string& /*name*/) {}                // 1: as the city is named
    virtual void SetColours(const ColourScheme& /*scheme*/) {}              // 2
    virtual void SetDaylightSaving(bool /*on*/) {}                          // 3
    virtual void SetLongDate(const std::string& /*text*/) {}                // 4
    virtual void SetShortDate(const std::string& /*text*/) {}               // 5
    virtual void SetWeekday(const std::string& /*text*/) {}                 // 6
    virtual void SetTimeText(const std::string& /*text*/) {}                // 7
    virtual void SetOffsetText(const std::string& /*text*/) {}              // 8
    virtual void SetAlarmText(const std::string& /*text*/) {}               // 9
    virtual void SetStatusText(const std::string& /*text*/) {}              // 10: feed status line
    virtual void ChooseFont() {}                                            // 11
    virtual std::optional<FontDef> GetFont() const { return std::nullopt; } // 12
    virtual void RefreshNow() {}                                            // 13: feed fetch
    virtual void ContentModeChanged() {}                                    // 14
    virtual void ShowCity(bool /*show*/) {}                                 // 15
    virtual bool IsCityShown() const { return false; }                      // 16
    virtual void SetConvertMode(bool /*converting*/) {}                     // 17
    virtual void AfterCreate() {}                                           // 18
    virtual void UpdateRate() {}                                            // 19
    virtual std::string GetCcy1() const { return {}; }                      // 20
    virtual std::string GetCcy2() const { return {}; }                      // 21
    virtual void SetCcy1(const std::string& /*code*/) {}                    // 22
    virtual void SetCcy2(const std::string& /*code*/) {}                    // 23
    virtual double GetStrikePrice() const { return 0; }                     // 24
    virtual void SetStrikePrice(float /*price*/) {}                         // 25
    virtual void ChooseCurrencies() {}                                      // 26
    virtual bool ShowLabel() { return false; }                              // 27
    virtual void HideLabel() {}                                             // 28
    virtual void SetLogoHeight(int /*height*/) {}                           // 29
    virtual void SetLogo(const std::string& /*name*/) {}                    // 30: "Black" or "White"
    virtual int GetLogoHeight() const { return 0; }                         // 31
    virtual std::string GetLogo() const { return {}; }                      // 32

    // --- Base-window operations ---
    // The font of a window that answers GetFont takes these settings (no-op otherwise).
    virtual void SetFont(const FontDef& /*font*/) {}
    // A feed's wait until its next fetch, as a duration text; a window that keeps
    // its last failure in view until the next attempt overrides it.
    virtual void ShowNextUpdate(const std::string& remaining) { SetStatusText("Next update: " + remaining); }

    virtual void SetFormat(int format) = 0; // 1..3
    virtual int Format() const = 0;
    virtual void SetTransparency(int level, bool redraw) = 0; // 0..3
    virtual int Transparency() const = 0;
    // Stores the text as the owner's Label and shows or removes the label strip.
    virtual void SetLabelText(const std::string& text) = 0;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual void MoveTo(int left, int top) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    virtual bool IsShown() const = 0;
    // Hidden and no longer used; Release follows.
    virtual void CloseWindow() = 0;

    // Notes in display order, top first.
    virtual int NoteCount() const = 0;
    virtual NoteDef Note(int index) const = 0;
    virtual void AddNote(const NoteDef& note) = 0;

    // The "Show content" check of the feed menu.
    virtual void SetShowContent(bool checked) = 0;

    // Ends the window's life. Windows that may be inside one of their own event
    // handlers (a menu command that rebuilds or deletes the item) defer it.
    virtual void Release() { delete this; }

    Item* Owner() const { return OwnerItem; }
    void SetOwner(Item* item) { OwnerItem = item; }

private:
    Item* OwnerItem = nullptr;
};

struct ItemViewRelease {
    void operator()(ItemView* view) const { view->Release(); }
};
using ItemViewPtr = std::unique_ptr<ItemView, ItemViewRelease>;

// Builds the window class of an item kind, hidden, with its row's client
// height and size entry checked; nothing for Unknown.
class ItemWindowFactory {
public:
    virtual ~ItemWindowFactory() = default;
    virtual ItemViewPtr CreateWindow(ItemKind kind) = 0;
};

} // namespace vorda
