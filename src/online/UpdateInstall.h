#pragma once

// What the update check does with the service's reply: files are written only
// when they are genuine releases newer than what the program has (ReleaseCheck.h),
// and a new city database only once it loaded whole.

#include "base/Translatable.h"

#include <string>
#include <string_view>

namespace vorda {

class CityTables;
class ItemList;
class ProfileList;

struct InstalledRelease;

struct UpdateResult {
    std::string Status;          // the dialog's new status text; empty: keep the current one
    std::string DebugText;       // "DEBUG": the verdict line for a message box
    std::string OpenPath;        // a verified program package to hand to the open action
    bool CitiesReloaded = false; // the tables hold the new database; every item was re-bound to it
    std::string NewerVersion;    // a genuine newer program that this build leaves to the distribution
};

// Where a reply's files go, and whether the program updates itself.
struct UpdatePlaces {
    std::string DataFolder;  // a new "cities.dat"
    std::string CacheFolder; // a new "update.deb" (made when missing)
    bool SelfUpdate = true;  // false: a new program is only named (NewerVersion), never written or opened
};

inline constexpr const char* kNewCitiesKeptPattern =
    QT_TRANSLATE_NOOP("vorda::UpdateInstall", "New Cities Data. Clocks that kept an old city: %1");
inline constexpr const char* kNotSignedText =
    QT_TRANSLATE_NOOP("vorda::UpdateInstall", "The update is not signed by Vorda");
inline constexpr const char* kNotNewerText =
    QT_TRANSLATE_NOOP("vorda::UpdateInstall", "The update is not newer than the installed one");
inline constexpr const char* kUpdatePackageName = "update.deb";

// Applies a whole reply (head and body) for a program that has installed. New files go
// where places say; the city tables are reloaded in place and every item of items re-bound
// to its city before this returns (ItemList::RefreshAll). profiles: whose files' cities are
// kept when the new database lacks them. A genuine new program that is not installed here
// (the program does not update itself, or the service sent "NEWER") is named in NewerVersion.
UpdateResult ApplyUpdateReply(std::string_view reply, const UpdatePlaces& places, std::string_view publicKey,
                              const InstalledRelease& installed, ItemList& items, const ProfileList& profiles,
                              CityTables& cities);

} // namespace vorda
