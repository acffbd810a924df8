#pragma once

// The one settings object: options that belong to no single window, and the
// changed flag that makes the next tick save.

#include "settings/NoteDef.h"

#include <cstdint>
#include <functional>
#include <string>

class TPrefs final {
public:
    bool ShowAboutPending = false;  // "ShowAbout" read: the next tick opens the About box
    bool ShowHelpPending = false;   // "ShowHelp" read: the next tick opens the help page
    bool Changed = false;           // changed since the last successful save
    bool RefreshAllPending = false; // new city database: the next tick re-applies every item's city
    bool DisableInternet = false;

    std::string InstallationId; // 16 digits, made by the first save
    std::string ServiceId;

    // Seconds since 1970-01-01 UTC.
    int64_t LocalChangeTime = 0;
    int64_t RemoteChangeTime = 0;
    int64_t LastVordaSync = 0;

    int32_t ProfileCount = 0; // highest profile number handed out

    NoteDef DefaultNote; // new notes start from it; note blocks omit a font equal to its font

    // Seconds since 1970; tests replace it.
    std::function<int64_t()> Clock;

    // Sets Changed and stamps LocalChangeTime.
    void MarkChanged();
    int64_t Now() const;
};

// The global settings object.
TPrefs& Prefs();
