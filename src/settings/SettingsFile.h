#pragma once

// The settings file "vorda.ini", the profile files "vorda-profile-N.ini" and
// the settings-service copy: where they are, when they are read and written,
// and what a layout holds. The text of each comes from settings/SettingsText.h,
// what the program makes of it from settings/SettingsApply.h.

#include "base/Translatable.h"
#include "settings/SettingsApply.h"
#include "settings/SettingsDocument.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsProblems.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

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

// What saving and loading need from the desktop. The defaults do without:
// no credential store, no notice, and a failed write ends the process at once.
class SettingsDesktop {
public:
    virtual ~SettingsDesktop() = default;
    // Puts the proxy password into the credential store; false when no store is reachable.
    virtual bool StorePassword(const std::string& password);
    // The proxy password the store holds, nullopt when it holds none.
    virtual std::optional<std::string> ReadPassword();
    // Told once per session when the password could not be stored and stays in memory only.
    virtual void PasswordKeptInMemory();
    // A one-button message ("vorda.ini" could not be written).
    virtual void Notice(const std::string& text);
    // Ends the program after "vorda.ini" could not be written.
    virtual void Exit(int code);

protected:
    SettingsDesktop() = default;
    SettingsDesktop(const SettingsDesktop&) = default;
    SettingsDesktop& operator=(const SettingsDesktop&) = default;
};

// "vorda-profile-" + number + ".ini".
std::string ProfileFileName(int32_t number);

// name inside the data folder when that exists; when it does not, create makes
// it, otherwise name is returned unchanged (relative to the working folder).
std::string DataPath(bool create, const std::string& name);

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
// Reads text as a layout and applies nothing. Every word that is not part of
// the layout is skipped.
LayoutSummary ReadLayoutSummary(const std::string& text, LayoutSource source);
// "2 clocks, 1 feed, 0 exchange rates, 3 notes, 1 user city" (logos only when there are any).
std::string LayoutCountsText(const LayoutSummary& summary);
// Its parts, one and more of each kind, for their translation where they are shown.
inline constexpr std::array<const char*, 12> kLayoutCountPatterns = {
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 clock"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 clocks"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 feed"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 feeds"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 exchange rate"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 exchange rates"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 logo"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 logos"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 note"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 notes"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 user city"),
    QT_TRANSLATE_NOOP("vorda::LayoutCounts", "%1 user cities")};

void DeleteProfileFile(int32_t number);

// Four numbers 1000..9999 from the system's random source, joined.
std::string MakeInstallationId();

// The settings files of one program: its model, and the desktop the save step
// asks for the credential store and the way out.
class SettingsFiles final {
public:
    SettingsFiles(SettingsModel model, SettingsDesktop& desktop);

    SettingsModel& Model() { return Parts; }

    // Reads "vorda.ini" whole and then applies it, raising UnreadableSettingsError
    // when it exists but cannot be read; a profile "Default" when the file named
    // none. The proxy password comes from the credential store; one found in the
    // file is moved there by the next save, which is made due at once. The
    // warnings also went to stderr.
    ReadWarnings LoadAtStart();
    // Reads text as "vorda.ini" whole, then applies it (ApplySettings); the
    // warnings also go to stderr.
    ReadWarnings ApplySettingsText(const std::string& text);
    // Stamps a layout change (StampLayoutChange), writes "vorda.ini", then the
    // current profile's file (silently skipped when that fails). Clears Changed
    // once "vorda.ini" is safely in place; when it cannot be written the user is
    // told and the program ends with exit code -1.
    void Save();

    // When text reads cleanly, its items (and the user cities of a service copy)
    // replace the program's in one step; otherwise nothing changes. Nothing else in
    // the text is applied. Answers what the reading found.
    LayoutSummary ApplyLayout(const std::string& text, LayoutSource source);
    // The items of the profile's file replace the program's when the file reads
    // cleanly (a missing file holds none); otherwise nothing changes and the
    // answer's Problems say why.
    LayoutSummary LoadProfile(int32_t number);

    // The whole "vorda.ini" as Save writes it (makes the installation ID when empty).
    std::string SettingsText();
    // The settings-service copy "vorda-sync.ini": the user-city lines, then the item blocks.
    std::string SyncCopyText();
    // A profile file: the item blocks.
    std::string ProfileText();

    // The layout a put sends (SyncCopyText) is what the change time stands for:
    // LocalChangeTime is stamped with now when that text differs from the one kept
    // at the last load or synchronisation. Save calls it first.
    void StampLayoutChange();
    // Keeps layout (the text a put sends) as the one synchronised or loaded, without a stamp.
    void KeepLayoutDigest(std::string_view layout);

private:
    ReadWarnings LoadSettingsFile();
    void StoreProxyPassword();

    SettingsModel Parts;
    SettingsDesktop& Desktop;
    bool StoringPassword = false; // a tick inside the store's local loop saves again
};

} // namespace vorda
