#pragma once

// The one settings object: options that belong to no single window, and the
// changed flag that makes the next tick save. Reading and writing the files:
// settings/SettingsFile.h (SettingsFiles: LoadAtStart, Save, LoadProfile, ...).

#include "base/DateTime.h"
#include "base/NoteDef.h"
#include "net/Proxy.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorda {

// One "FXCCY" line: a stored exchange rate.
struct RateLine {
    std::string Base;
    std::string Quote;
    double Rate = 0;
    DateTime Date;
};

// How Exercise Time starts, as the settings file asks ("ETMaster" ...); the
// Exercise Time window takes it over once the settings are read.
struct ExerciseStart {
    std::string MasterHost; // the slave page's host field; empty: as the window has it
    bool MasterEnabled = false;
    bool SlaveEnabled = false;
    std::optional<DateTime> SyncTime;
};

class Prefs final {
public:
    Prefs();

    bool ShowAboutPending = false;  // "ShowAbout" read: the next tick opens the About box
    bool ShowHelpPending = false;   // "ShowHelp" read: the next tick opens the help page
    bool Changed = false;           // changed since the last successful save
    bool RefreshAllPending = false; // new city database: the next tick re-applies every item's city
    bool DisableInternet = false;
    bool AlwaysOnTop = false;         // items keep to the topmost band
    int SnoozeMinutes = 0;            // the alarm notice's last snooze length; 0: none chosen yet
    bool NoTrayMessageOff = false;    // "Do not show again" of the message at a start without a tray
    bool PlacementMessageOff = false; // "Do not show again" of the message that windows cannot be placed

    std::string InstallationId; // 16 digits, made by the first save
    std::string ServiceId;      // the user's ID on the settings service

    // Seconds since 1970-01-01 UTC. LocalChangeTime moves only when the layout a put
    // would send changes (see StampLayoutChange in settings/SettingsFile.h).
    int64_t LocalChangeTime = 0;
    int64_t RemoteChangeTime = 0;
    int64_t LastVordaSync = 0;
    int64_t LastFXFetch = 0; // last exchange-rate fetch

    int32_t ProfileCount = 0; // highest profile number handed out

    // Digest of the layout (user cities and items, as a put sends them) as of the
    // last load or synchronisation; unset: as of an empty layout.
    std::optional<uint64_t> LayoutDigest;

    NoteDef DefaultNote; // new notes start from it; note blocks omit a font equal to its font

    // Kept here for the windows that edit them.
    ConnectionSettings Connection;     // the password is never written to a file
    std::string TimeServer;            // daytime server host
    int TimeServerUpdate = 0;          // 0 manually, 1 hourly, 2 daily, 3 weekly, 4 monthly
    DateTime TimeServerNext;           // next clock synchronisation (UTC)
    DateTime AutoUpdateNext;           // next update check (local time)
    int AutoUpdateManual = 0;          // 0 automatically, 1 manually
    std::vector<std::string> FeedURLs; // address list of the feed settings dialog
    std::vector<RateLine> Rates;       // while no rate store is connected, so none is lost
    ExerciseStart Exercise;

    // What the credential store holds, as far as this session knows; and
    // whether the store failed, so the password stays in memory only (the user
    // was told, and the store is not asked again this session).
    std::optional<std::string> StoredProxyPassword;
    bool PasswordInMemoryTold = false;

    // Seconds since 1970; tests replace it.
    std::function<int64_t()> Clock;

    // Sets Changed: the next tick saves. The save stamps LocalChangeTime when the layout changed.
    void MarkChanged();
    int64_t Now() const;
};

} // namespace vorda
