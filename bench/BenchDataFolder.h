#pragma once

// A data folder of its own (APPDATA for the time it lives) and the settings
// model saved into it: one city, "Greenwich", and the items shown through ui.

#include "base/Tokens.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "timezone/CityTables.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorda {

class BenchDataFolder {
public:
    explicit BenchDataFolder(ItemUi& ui) {
        char pattern[] = "/tmp/vorda-bench-XXXXXX";
        Folder = ::mkdtemp(pattern);
        ::setenv("APPDATA", Folder.c_str(), 1);
        List.SetUi(&ui);
        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0");
        List.Cities().Load(cities);
        Files.LoadAtStart();
    }
    ~BenchDataFolder() {
        List.DestroyAllItems();
        Profiles.Clear();
        List.SetUi(nullptr);
        ::unsetenv("APPDATA");
        std::filesystem::remove_all(Folder);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ProfileList Profiles;
    PlainSettingsDesktop Desktop;
    SettingsFiles Files = PlainSettingsFiles(SettingsModel{Settings, Time, List, Profiles}, Desktop);

private:
    std::string Folder;
};

} // namespace vorda
