#pragma once

// One item on the desktop: a clock, a feed, an exchange rate or the logo. It
// owns its window (built by the window factory for its kind) and pushes its
// texts into it once a second.

#include "base/DateTime.h"
#include "model/AlarmDef.h"
#include "model/ClockTexts.h"
#include "model/ColourScheme.h"
#include "model/ItemHooks.h"
#include "model/ItemView.h"
#include "timezone/CityDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

// Kind names as written after "New" in the settings file, index = kind,
// ended by an empty entry.
extern const char* const KindNames[12];
inline constexpr int kKindCount = 11; // kinds 0..10; 0 is "Unknown"

enum ItemCategory : uint8_t { CategoryClock = 0, CategoryFeed = 1, CategoryRate = 2, CategoryLogo = 3 };
// Category that goes with a kind (creators set Category next to the kind).
uint8_t CategoryOfKind(int kind);

class Item final {
public:
    Item();
    ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Never reused within a run: tells the item apart from a later one at the same address (see ItemRef).
    const uint64_t Serial;
    ItemViewPtr Window; // replaced by SetKind
    int Kind = 0;       // 1..10 once set
    ColourScheme Colours;
    std::array<AlarmDef, kAlarmSlots> Alarms{};
    const CityDef* City = nullptr; // database city, user city or the Exercise Time pseudo-city
    // City's record as it was when set, and the city tables' load count then: a
    // reloaded database is searched by that name, and a city it lacks is kept from it.
    CityDef CityAsSet;
    int CitiesLoadAsSet = 0;
    TDateTime LocalTime = 0; // clocks: the city's time now; feeds: the fetch time shown
    bool DaylightSaving = false;
    bool ExerciseClock = false;
    uint8_t Category = CategoryClock;
    TDateTime LastFetch = 0;      // feeds, UTC
    int32_t RefreshPeriod = 3600; // feeds, seconds
    bool TitlesOnly = true;
    std::string FeedAddress;
    std::string Label;
    std::unique_ptr<AlarmWindowView> AlarmWindow; // made when the first alarm fires

    // Kinds outside 1..10 change nothing. Builds the new window and carries the
    // old one's notes, transparency, format, position, font and label over.
    void SetKind(int kind);
    void SetCity(const CityDef& city);
    void SetColourScheme(const ColourScheme& scheme);
    // Pushes the texts of the item's category into its window.
    void Update();
    // Update, then show the window unless "Hide All" is checked.
    void UpdateAndShow();
    // Over every item of the list, in order.
    static void UpdateAll();
    // Every item sets its city again and updates. After the city tables were
    // reloaded, a clock finds its database city again by name or alias; one the new
    // database lacks keeps its name, offset and rule as a user city (one per name),
    // and the settings are marked changed. Returns the names kept so, each once, in
    // item order.
    static std::vector<std::string> RefreshAll();

    // A new address fetches at the next update.
    void SetFeedAddress(const std::string& address);
    void SetTitlesOnly(bool titlesOnly);

    std::string CityName() const;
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

    ClockTexts Texts; // the clock's date and offset texts, made when they change
};

} // namespace vorda
