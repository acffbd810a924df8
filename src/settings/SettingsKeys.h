#pragma once

// The table of the settings file's program-wide keys: one row per key, in the
// order the writer puts them. A row says how the value is spelled, when it is
// written, which files hold it and where it lives in the program. Reading,
// writing, applying and making a document all walk this table.

#include "base/DateTime.h"
#include "base/NoteDef.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vorda {

struct SettingsModel;

enum class KeyKind : uint8_t {
    Toggle,   // a bare word; each one turns the value over
    Flag,     // a bare word: on
    Quoted,   // a quoted 8-bit text
    Bool,     // a number, 0 off; written 0 or 1
    Int,      // a number, written "%d"
    Int64,    // a number, written "%lld"
    TimeDate, // a time group and a date group; a value out of range is not used
    Note,     // a note block through its "End"
    // Lines that add to a list of the document; their rows have no field.
    Profile,        // "Profile" name number
    CurrentProfile, // "CurrProfile" name
    FeedAddress,    // "FeedURL" address
    Rate,           // "FXCCY" base quote rate date
    UserCity,       // "City" name offset and rule
    Item,           // "New" kind, keys, "End"
};

enum class Written : uint8_t {
    Always,
    IfSet,          // when on, not empty or not 0
    WhileScheduled, // while the clock synchronisation has a schedule
    Never,          // read only
};

// Which files hold a key.
inline constexpr uint8_t kInSettingsFile = 1;
inline constexpr uint8_t kInServiceCopy = 2;
inline constexpr uint8_t kInProfileFile = 4;

// Where a value lives in the program.
using FieldRef = std::variant<bool*, int*, int64_t*, double*, std::string*, NoteDef*, std::optional<double>*, DateTime*,
                              std::optional<DateTime>*>;

struct SettingsKey {
    std::string_view Name;
    std::string_view Spelled; // as the writer puts it, with the blanks before the value
    KeyKind Kind;
    Written When;
    uint8_t Files;
    FieldRef (*Field)(SettingsModel& model); // null for the list kinds
};

std::span<const SettingsKey> SettingsKeys();
// Index of the named key in the table, -1 when there is none.
int SettingsKeyIndex(std::string_view name);

} // namespace vorda
