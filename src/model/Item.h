#pragma once

// One item on the desktop: a clock, a feed, an exchange rate or the logo. It
// owns its window (built by the window factory for its kind) and pushes its
// texts into it once a second.

#include "base/DateTime.h"
#include "base/FontDef.h"
#include "base/IndexedArray.h"
#include "base/NoteDef.h"
#include "model/AlarmDef.h"
#include "model/ClockTexts.h"
#include "model/ColourScheme.h"
#include "model/ItemKind.h"
#include "model/ItemUi.h"
#include "model/ItemView.h"
#include "timezone/CityDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

class ItemList;

class Item final {
public:
    // The item reaches the program's settings and shared time values through its list.
    explicit Item(ItemList& list);
    ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Never reused within a run: tells the item apart from a later one at the same address (see ItemRef).
    const uint64_t Serial;
    ItemViewPtr Window;                // replaced by SetKind
    ItemKind Kind = ItemKind::Unknown; // set by SetKind
    ColourScheme Colours;
    IndexedArray<AlarmDef, kAlarmSlots> Alarms{};
    // UTC moment a snoozed slot's notice comes back, once; 0: not snoozed. For this run
    // only: no settings file keeps it, and snoozing changes nothing of the slot.
    IndexedArray<DateTime, kAlarmSlots> Snoozes{};
    const CityDef* City = nullptr; // database city, user city or the Exercise Time pseudo-city
    // City's record as it was when set, and the city tables' load count then: a
    // reloaded database is searched by that name, and a city it lacks is kept from it.
    CityDef CityAsSet;
    int CitiesLoadAsSet = 0;
    DateTime LocalTime; // clocks: the city's time now; feeds: the fetch time shown
    bool DaylightSaving = false;
    bool ExerciseClock = false;
    DateTime LastFetch;           // feeds, UTC
    int32_t RefreshPeriod = 3600; // feeds, seconds
    bool TitlesOnly = true;
    std::string FeedAddress;
    std::string Label;
    std::unique_ptr<AlarmWindowView> AlarmWindow; // made when the first alarm fires

    // What the window shows, as the settings files keep it. The window draws these;
    // what the user changes in it comes back through the setters below.
    int Left = 0;
    int Top = 0;
    int Format = 1;              // clocks: 1..3
    int Transparency = 0;        // 0..3
    std::optional<FontDef> Font; // only items whose window has a font of its own (feeds)
    std::vector<NoteDef> Notes;  // display order, top first
    std::string Ccy1;            // rates: the pair and the strike price
    std::string Ccy2;
    float Strike = 0;
    int LogoHeight = 0;
    std::string Logo; // "Black" or "White"

    // Unknown and values outside the enum change nothing. Builds the new window: a first
    // window gives the item its own starting values (place, format, font, ...); a later one
    // shows the item's notes, transparency, format, position, font and label.
    void SetKind(ItemKind kind);
    ItemCategory Category() const { return CategoryOf(Kind); }
    void SetCity(const CityDef& city);
    // The item's city in its list's tables as they are now: its own while they were
    // not reloaded since it was set; after a reload the city of its name (or of an
    // alias of it). Null when the reloaded tables know the name neither way.
    const CityDef* CityAfterReload() const;
    void SetColourScheme(const ColourScheme& scheme);
    // Pushes the texts of the item's category into its window.
    void Update();
    // Update, then show the window unless "Hide All" is checked.
    void UpdateAndShow();

    // Each sets the value and shows it in the window.
    void MoveTo(int left, int top);
    void SetFormat(int format);
    void SetTransparency(int level);   // levels outside 0..3 change nothing
    void SetFont(const FontDef& font); // only for an item with a font of its own
    void AddNote(const NoteDef& note);
    void SetCurrencyPair(const std::string& ccy1, const std::string& ccy2);
    void SetStrike(float strike);
    void SetLogoHeight(int height);
    void SetLogo(const std::string& logo);
    // What the window reports: it was moved there (by the user or the window
    // manager), its notes are now these, the user chose this font.
    void WindowMoved(int left, int top) {
        Left = left;
        Top = top;
    }
    void NotesChanged(std::vector<NoteDef> notes) { Notes = std::move(notes); }
    void FontChosen(const FontDef& font) { Font = font; }

    // A new address fetches at the next update.
    void SetFeedAddress(const std::string& address);
    void SetTitlesOnly(bool titlesOnly);

    std::string CityName() const;
    ItemList& List() const { return OwningList; }
    void OpenConverter();
    void OpenAlarmDialog();

    // Texts of LocalTime; TimeText in the window's format.
    std::string TimeText() const;
    std::string LongDateText() const;
    std::string ShortDateText() const;
    std::string WeekdayText() const;

private:
    void UpdateClock();
    void UpdateFeed();

    ItemList& OwningList;
    ClockTexts Texts; // the clock's date and offset texts, made when they change
};

} // namespace vorda
