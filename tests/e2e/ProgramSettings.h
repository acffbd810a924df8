#pragma once

// A model of the test's own that writes the settings file a started program
// reads, or reads back the one it saved: preferences, time values, an item list
// of StoringView windows and the profiles, as a program just started has them
// ("Default" profile, no update check during the test).

#include "base/DateTime.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/StoringView.h"
#include "support/TestItemUi.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace vorda {

class ProgramSettings {
public:
    // Items name their cities in cities; null: the list's own tables.
    explicit ProgramSettings(CityTables* cities = nullptr) {
        List.SetUi(&Ui);
        List.UseCities(cities);
        Settings.AutoUpdateNext = UnixToDateTime(static_cast<std::int64_t>(std::time(nullptr))) + 30;
        Settings.ProfileCount = 1;
        Profiles.AddProfile("Default", 1);
    }
    ~ProgramSettings() { List.DestroyAllItems(); }
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    // The whole "vorda.ini" of the model as it is.
    std::string Text() { return Files().SettingsText(); }
    // Reads text as "vorda.ini" into the model.
    ReadWarnings Apply(const std::string& text) { return Files().ApplySettingsText(text); }

    ItemList& Items() { return List; }

private:
    // No credential store, and a failed write ends the process.
    class PlainDesktop final : public SettingsDesktop {};

    SettingsFiles Files() { return SettingsFiles(SettingsModel{Settings, Time, List, Profiles, nullptr}, Desktop); }

    StoringFactory Windows;
    TestItemUi Ui{&Windows};
    PlainDesktop Desktop;
    Prefs Settings;
    SharedTimeValues Time;
    ProfileList Profiles;
    ItemList List{Settings, Time};
};

} // namespace vorda
