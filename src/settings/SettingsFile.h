#pragma once

// The settings file "vorda.ini", the profile files "vorda-profile-N.ini" and
// the settings-service copy: one reader for all of them and the writer of
// each part. Values live in ThePrefs(), Profiles(), the item list, the user-city
// list and, through SettingsPeers(), in the windows that own the rest.

#include "base/Tokens.h"
#include "model/Prefs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

// Work the reader hands to other windows, and what the writer asks them.
// Unset entries do nothing (or, for the writer, add nothing).
struct SettingsHooks {
    std::function<void()> ToggleAlwaysOnTop; // the main menu command (it toggles)
    std::function<bool()> AlwaysOnTop;
    std::function<void()> ToggleHideAll; // unset: toggles SharedTime().HideAll
    std::function<void()> DisableInternetCommands;

    std::function<void(const std::string&)> ExerciseMaster; // slave page's host field
    std::function<void()> ExerciseMasterEnabled;            // tick "Activate Master" and run it
    std::function<void()> ExerciseSlaveEnabled;
    std::function<void(TDateTime)> ExerciseStartTime;
    std::function<void(TDateTime)> ExerciseRefTime;
    std::function<void(TDateTime)> ExerciseSyncTime;

    // The rate store. Unset: the lines read are kept in ThePrefs().Rates and written back as they were.
    std::function<void(const RateLine&)> AddRate; // adds or replaces the pair's rate
    std::function<std::vector<RateLine>()> Rates;

    // The credential store of the proxy password. StorePassword answers false
    // when no store is reachable; ReadPassword answers nullopt when it holds none.
    std::function<bool(const std::string&)> StorePassword;
    std::function<std::optional<std::string>()> ReadPassword;
    // Told once per session when the password could not be stored and stays in memory only.
    std::function<void()> PasswordKeptInMemory;

    // "vorda.ini" could not be written; after the message. Unset: std::_Exit.
    std::function<void(int)> Exit;

    // A value the reader left out, one line naming it. Unset: the line goes to stderr.
    std::function<void(const std::string&)> ReadWarning;
};

SettingsHooks& SettingsPeers();

inline constexpr const char* kSettingsFileName = "vorda.ini";
inline constexpr const char* kSyncFileName = "vorda-sync.ini";
inline constexpr const char* kUnableToWrite = "Unable to write the settings file, please re-install Vorda.";
inline constexpr const char* kUnableToRead = "Unable to read the settings file";

// "vorda.ini" exists but cannot be read: start-up ends with this message (the
// reason and the path follow kUnableToRead) and the file is never written over.
class UnreadableSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "vorda-profile-" + number + ".ini".
std::string ProfileFileName(int32_t number);

// name inside the data folder when that exists; when it does not, create makes
// it, otherwise name is returned unchanged (relative to the working folder).
std::string DataPath(bool create, const std::string& name);

// What a reading left out, one line each (each also went to ReadWarning): a
// time or date out of range. Such a value is not used (an alarm slot holding
// one has no alarm) and the rest of the file is read; empty when the file read cleanly.
using ReadWarnings = std::vector<std::string>;

// Reads the named file of the data folder; a file that cannot be opened loads
// nothing (but see LoadAtStart).
ReadWarnings Load(const std::string& name);
ReadWarnings ReadSettings(TokenReader& in);

// What a layout (a settings-service copy, a profile file) holds, and what kept
// it from reading completely and cleanly: a value out of range, a block cut off
// by the end of the text. A layout with any problem is never applied.
struct LayoutSummary {
    int Clocks = 0;
    int Feeds = 0;
    int Rates = 0;
    int Logos = 0;
    int Notes = 0;
    int UserCities = 0;
    std::vector<std::string> Problems;  // empty: it read cleanly
    std::vector<std::string> CityNames; // what its items' "City" lines name, in order
};
// Where a layout comes from. A settings-service copy holds user-city lines and
// item blocks, each line ended, as the writer made it; a profile file holds
// item blocks only (its "City" lines are not read).
enum class LayoutSource { ServiceCopy, ProfileFile };
// Reads text as a layout and applies nothing. Every word that is not part of
// the layout is skipped.
LayoutSummary ReadLayoutSummary(const std::string& text, LayoutSource source);
// When text reads cleanly, its items (and the user cities of a service copy)
// replace the program's in one step; otherwise nothing changes. Nothing else in
// the text is applied. Answers what the reading found.
LayoutSummary ApplyLayout(const std::string& text, LayoutSource source);
// "2 clocks, 1 feed, 0 exchange rates, 3 notes, 1 user city" (logos only when there are any).
std::string LayoutCountsText(const LayoutSummary& summary);

// The layout a put sends (SyncCopyText) is what the change time stands for:
// LocalChangeTime is stamped with now when that text differs from the one kept
// at the last load or synchronisation. Save calls it first.
void StampLayoutChange();
// Keeps layout (the text a put sends) as the one synchronised or loaded, without a stamp.
void KeepLayoutDigest(std::string_view layout);

// Stamps a layout change (StampLayoutChange), writes "vorda.ini", then the current profile's file (silently skipped
// when that fails). Clears Changed once "vorda.ini" is safely in place; when it cannot be written the user is told and
// the program ends with exit code -1.
void Save();
// Load("vorda.ini"), raising UnreadableSettingsError when it exists but
// cannot be read; a profile "Default" when the file named none. The proxy
// password comes from the credential store; one found in the file is moved
// there by the next save, which is made due at once.
ReadWarnings LoadAtStart();
// The items of the profile's file replace the program's when the file reads
// cleanly (a missing file holds none); otherwise nothing changes and the
// answer's Problems say why.
LayoutSummary LoadProfile(int32_t number);
void DeleteProfileFile(int32_t number);

// The whole "vorda.ini" as Save writes it (makes the installation ID when empty).
std::string SettingsText();
// The settings-service copy "vorda-sync.ini": the user-city lines, then the item blocks.
std::string SyncCopyText();
void WriteItems(TokenWriter& out);
void WriteUserCities(TokenWriter& out);
void WriteRates(TokenWriter& out);
void WriteProfiles(TokenWriter& out);

// Four numbers 1000..9999 from the system's random source, joined.
std::string MakeInstallationId();

} // namespace vorda
