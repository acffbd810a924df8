/*
 * Holds the constant table that drives the reading and writing of settings texts, and finds its
 * rows by name. The reader matches words of a text against the names and keeps a plain value under
 * the row's index; the writer walks the rows in order and puts out what is held under the same
 * index. That index is the link between table and document, so nothing here changes at run time. A
 * row with a field carries a lambda without captures which, given a model, answers a typed pointer
 * to where the value lives.
 */
#include "settings/SettingsKeys.h"

#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/SettingsModel.h"

namespace vorda {

namespace {

// A word with this mask is passed over in a service copy or a profile file, so a layout cannot
// change these values.
constexpr uint8_t kSettingsOnly = kInSettingsFile;
// Leaves out the profile file: user cities travel with the service copy, while a "City" word in a
// profile is skipped.
constexpr uint8_t kLayouts = kInSettingsFile | kInServiceCopy;
constexpr uint8_t kEveryFile = kInSettingsFile | kInServiceCopy | kInProfileFile;

using K = KeyKind;
using W = Written;
using M = SettingsModel;

// Row order is line order in "vorda.ini", and it matters for reading too: "DefaultNote" stands
// before "New" because an item block is read with the default note known so far. The kind fixes
// the type the reader keeps: bool for Toggle, Flag and Bool, int64_t for Int and Int64, double for
// TimeDate. Toggle and Flag are written as the bare word whatever the value, so such a row needs
// IfSet or Never; under Always, a value that is off would read back as on.
constexpr SettingsKey kKeys[] = {
    {"AlwaysOnTop", "AlwaysOnTop", K::Toggle, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.AlwaysOnTop; }},
    {"HideAll", "HideAll", K::Toggle, W::IfSet, kSettingsOnly, [](M& m) -> FieldRef { return &m.Time.HideAll; }},
    {"SerialID", "SerialID ", K::Quoted, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.InstallationId; }},
    {"TransactionID", "TransactionID ", K::Quoted, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.ServiceId; }},
    {"TimeServerNext", "TimeServerNext ", K::TimeDate, W::WhileScheduled, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.TimeServerNext; }},
    {"TimeServer", "TimeServer ", K::Quoted, W::WhileScheduled, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.TimeServer; }},
    {"TimeServerUpdate", "TimeServerUpdate ", K::Int, W::WhileScheduled, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.TimeServerUpdate; }},
    {"AutoUpdateNext", "AutoUpdateNext ", K::TimeDate, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.AutoUpdateNext; }},
    {"AutoUpdateManual", "AutoUpdateManual ", K::Int, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.AutoUpdateManual; }},
    {"ProxyHost", "ProxyHost  ", K::Quoted, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyHost; }},
    {"ProxyPort", "ProxyPort  ", K::Int, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyPort; }},
    {"ProxyUser", "ProxyUser  ", K::Quoted, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyUser; }},
    {"ProxyEnabled", "ProxyEnabled  ", K::Bool, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyEnabled; }},
    {"ProxyAuto", "ProxyAuto  ", K::Bool, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyAuto; }},
    {"LocalChangeTime", "LocalChangeTime ", K::Int64, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.LocalChangeTime; }},
    {"RemoteChangeTime", "RemoteChangeTime ", K::Int64, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.RemoteChangeTime; }},
    {"LastVordaSync", "LastVordaSync ", K::Int64, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.LastVordaSync; }},
    {"LastFXFetch", "LastFXFetch  ", K::Int64, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.LastFXFetch; }},
    {"ProfileCount", "ProfileCount  ", K::Int, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.ProfileCount; }},
    {"Profile", "Profile ", K::Profile, W::Always, kSettingsOnly, nullptr},
    {"CurrProfile", "CurrProfile ", K::CurrentProfile, W::Always, kSettingsOnly, nullptr},
    {"DefaultNote", "DefaultNote", K::Note, W::Always, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.DefaultNote; }},
    {"DisableInternet", "DisableInternet", K::Flag, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.DisableInternet; }},
    {"SnoozeMinutes", "SnoozeMinutes ", K::Int, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.SnoozeMinutes; }},
    {"NoTrayMessageOff", "NoTrayMessageOff", K::Flag, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.NoTrayMessageOff; }},
    {"PlacementMessageOff", "PlacementMessageOff", K::Flag, W::IfSet, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.PlacementMessageOff; }},
    {"FeedURL", "FeedURL ", K::FeedAddress, W::Always, kSettingsOnly, nullptr},
    {"FXCCY", "FXCCY ", K::Rate, W::Always, kSettingsOnly, nullptr},
    {"City", "City ", K::UserCity, W::Always, kLayouts, nullptr},
    {"New", "New ", K::Item, W::Always, kEveryFile, nullptr},

    // Read, never written: requests and values that other versions or the user put in the file.
    {"ProxyPassword", "", K::Quoted, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Connection.ProxyPassword; }},
    {"ShowAbout", "", K::Flag, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.ShowAboutPending; }},
    {"ShowHelp", "", K::Flag, W::Never, kSettingsOnly, [](M& m) -> FieldRef { return &m.Preferences.ShowHelpPending; }},
    {"ETMaster", "", K::Quoted, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Exercise.MasterHost; }},
    {"ETMasterEnabled", "", K::Flag, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Exercise.MasterEnabled; }},
    {"ETSlaveEnabled", "", K::Flag, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Exercise.SlaveEnabled; }},
    {"ETStartTime", "", K::TimeDate, W::Never, kSettingsOnly, [](M& m) -> FieldRef { return &m.Time.ExerciseBase; }},
    {"ETRefTime", "", K::TimeDate, W::Never, kSettingsOnly, [](M& m) -> FieldRef { return &m.Time.ExerciseReference; }},
    {"ETSyncTime", "", K::TimeDate, W::Never, kSettingsOnly,
     [](M& m) -> FieldRef { return &m.Preferences.Exercise.SyncTime; }},
};

} // namespace

// A row's position in this span is also its value's position in SettingsDocument::Values. Rows
// with a null Field have no value there; the writer takes their lines from the document's lists
// instead.
std::span<const SettingsKey> SettingsKeys() {
    return kKeys;
}

// Compares whole names with case, so "Profile" does not find "ProfileCount". WriteLayout and
// RepairProfileCount use the result for "City" and "ProfileCount" as an index without testing for
// -1, so these two rows must keep their names.
int SettingsKeyIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (kKeys[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace vorda
