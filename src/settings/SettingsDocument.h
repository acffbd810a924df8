#pragma once

// What a settings file, a profile file or a settings-service copy holds, read
// and not yet applied. ReadSettings makes one from text and WriteSettings text
// from one (settings/SettingsText.h); applying one to the program and making
// one from it are separate steps (settings/SettingsApply.h).

#include "base/DateTime.h"
#include "base/FontDef.h"
#include "base/NoteDef.h"
#include "model/AlarmDef.h"
#include "model/ItemKind.h"
#include "model/Prefs.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorda {

// A value of one program-wide key, in the form its kind reads.
using SettingValue = std::variant<bool, int64_t, double, std::string, NoteDef>;

// The lines of a "Font" block: a block names only the values it sets; the
// rest stay as the font it is read onto has them. Style words absent are off.
struct FontLines {
    std::optional<std::string> Name;
    std::optional<int32_t> Color;
    std::optional<int> Size;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    void ApplyTo(FontDef& font) const;
    // The lines of a whole font, as the writer puts them.
    static FontLines Of(const FontDef& font);
    bool operator==(const FontLines&) const = default;
};

// One "City" line: a user city.
struct UserCityLine {
    std::string Name;
    double UtcOffset = 0;
    std::array<int16_t, 6> Rule{}; // start week, day, month, end week, day, month
    bool operator==(const UserCityLine&) const = default;
};

// One "Profile" (add) or "CurrProfile" (select) line, in file order.
struct ProfileLine {
    bool Select = false;
    std::string Name;
    int32_t Number = 0; // adds only
    bool operator==(const ProfileLine&) const = default;
};

// One "New" block.
struct ItemRecord {
    int Number = 0;                  // its place among the blocks, from 1
    ItemKind Kind = ItemKind::Large; // a name the kind table lacks reads as Large
    bool Ended = true;               // false: the text ended before the block's "End"

    std::optional<int> X;
    std::optional<int> Y;
    std::optional<std::string> ColourName; // only names of the colour-scheme table
    std::optional<FontLines> Font;         // dropped for a window without a font of its own
    std::optional<bool> TitlesOnly;
    std::optional<std::string> FeedAddress;
    std::vector<std::string> CityNames; // every "City" line; the last one the city tables know wins
    std::optional<int> Format;
    std::optional<std::string> Ccy1;
    std::optional<std::string> Ccy2;
    std::optional<double> Strike;
    std::optional<int> LogoHeight;
    std::optional<std::string> Logo;
    std::vector<NoteDef> Notes;
    std::optional<int> Transparency; // 0..3 only
    std::optional<std::string> Label;
    std::array<std::optional<AlarmDef>, kAlarmSlots> Alarms{}; // the slots in use

    bool operator==(const ItemRecord&) const = default;
};

// Something a reading left out or found cut off: a program-wide value out of
// range (Text is the whole line), an alarm slot of an item with a value out of
// range (Text is what the file holds, "AlarmTime 25 0 0 0"; the line naming
// the item is made when it is applied), or an item block without its "End".
struct ReadProblem {
    enum class Kind : uint8_t { Value, AlarmSlot, Unended };
    Kind What = Kind::Value;
    std::string Text;
    int Item = -1; // index into Items
    int Slot = -1;
    bool operator==(const ReadProblem&) const = default;
};

struct SettingsDocument {
    // The program-wide keys read (or made), by their index in the key table;
    // a key the file lacks leaves the program's value as it is.
    std::vector<std::optional<SettingValue>> Values;

    std::vector<ProfileLine> Profiles;
    std::vector<std::string> FeedAddresses;
    std::vector<RateLine> Rates;
    std::vector<UserCityLine> UserCities;
    std::vector<ItemRecord> Items;
    std::vector<ReadProblem> Problems;

    // The value of the named program-wide key, when the document holds one of that type.
    template <typename T>
    std::optional<T> Value(std::string_view key) const;
    void Set(std::string_view key, SettingValue value);
};

// Where a layout comes from. A settings-service copy holds user-city lines and
// item blocks, each line ended, as the writer made it; a profile file holds
// item blocks only (its "City" lines are not read).
enum class LayoutSource { ServiceCopy, ProfileFile };

} // namespace vorda
