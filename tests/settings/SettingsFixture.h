#pragma once

// A temporary data folder, an empty item list of StoringView windows, a city
// database of two cities, no user cities, in-memory rates, and fresh settings
// for each test.

#include "settings/StoringView.h"

#include "base/Tokens.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/ItemUi.h"
#include "model/ItemView.h"
#include "model/Prefs.h"
#include "model/RateLines.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/TestItemUi.h"
#include "timezone/CityTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vorda {

// The rate store of a test: every line kept in the order given.
class RecordingRates final : public RateLines {
public:
    std::vector<RateLine> List;
    void KeepRate(const RateLine& line) override { List.push_back(line); }
    std::vector<RateLine> Lines() const override { return List; }
};

// The desktop of a test: notices and exit codes recorded, the credential store as the test sets it.
class RecordingDesktop final : public SettingsDesktop {
public:
    RecordingDesktop(std::vector<std::string>& notices, std::vector<int>& exitCodes)
        : Notices(notices)
        , ExitCodes(exitCodes) {}
    std::vector<std::string>& Notices;
    std::vector<int>& ExitCodes;
    std::function<bool(const std::string&)> Store;
    std::function<std::optional<std::string>()> Read;
    std::function<void()> KeptInMemory;

    bool StorePassword(const std::string& password) override { return Store && Store(password); }
    std::optional<std::string> ReadPassword() override { return Read ? Read() : std::nullopt; }
    void PasswordKeptInMemory() override {
        if (KeptInMemory) {
            KeptInMemory();
        }
    }
    void Notice(const std::string& text) override { Notices.push_back(text); }
    void Exit(int code) override { ExitCodes.push_back(code); }
};

// A profile list's notice goes where the item model's notices go.
class NoticingProfiles final : public ProfileListObserver {
public:
    explicit NoticingProfiles(std::vector<std::string>& notices)
        : Notices(notices) {}
    void ProfilesChanged() override {}
    void ProfileNotFound() override { Notices.push_back(kProfileNotFound); }

private:
    std::vector<std::string>& Notices;
};

class SettingsFixture : public ::testing::Test {
public:
    StoringFactory Factory;
    std::vector<std::string> Notices;
    TestItemUi Ui{&Factory};
    std::vector<int> ExitCodes;
    RecordingRates Rates;
    RecordingDesktop Desktop{Notices, ExitCodes};
    NoticingProfiles ProfileNotices{Notices};
    CityTables Cities;
    Prefs Settings;
    SharedTimeValues Time;
    ItemList List{Settings, Time};
    ProfileList Profiles;
    // Made with the fixture: a window of a test may hold on to them from its start.
    std::unique_ptr<SettingsFiles> Files =
        std::make_unique<SettingsFiles>(SettingsModel{Settings, Time, List, Profiles, &Rates}, Desktop);
    std::filesystem::path Home;

    void SetUp() override {
        Home =
            std::filesystem::temp_directory_path() / ("vorda-settings-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home / "Vorda");
        ::setenv("APPDATA", Home.c_str(), 1);

        // A test that runs a table of cases tears down and sets up again between them.
        List.DestroyAllItems();
        Time = SharedTimeValues{};
        Ui.Noticed = [this](const std::string& text) { Notices.push_back(text); };
        List.SetUi(&Ui);
        Settings = Prefs{};
        Settings.Clock = [] { return int64_t{4102444800}; }; // 2100-01-01, beyond 32 bits
        Profiles.Clear();
        Profiles.SetObserver(&ProfileNotices);
        Rates.List.clear();
        Desktop.Store = nullptr;
        Desktop.Read = nullptr;
        Desktop.KeptInMemory = nullptr;

        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0\nct 0 \"Home Town\" 1 0 0 0 0 0 0 0 0\n");
        Cities.Load(cities);
        List.UseCities(&Cities);
    }

    void TearDown() override {
        List.DestroyAllItems();
        List.UseCities(nullptr);
        List.SetUi(nullptr);
        Profiles.Clear();
        Profiles.SetObserver(nullptr);
        std::filesystem::remove_all(Home);
        ::unsetenv("APPDATA");
    }

    // The settings files save through desktop from now on (made anew: no window may hold the old ones).
    void UseDesktop(SettingsDesktop& desktop) {
        Files = std::make_unique<SettingsFiles>(SettingsModel{Settings, Time, List, Profiles, &Rates}, desktop);
    }
    // Lines read are kept in the settings, as when no rate store is there yet.
    void WithoutRateStore() {
        Files = std::make_unique<SettingsFiles>(SettingsModel{Settings, Time, List, Profiles, nullptr}, Desktop);
    }

    static StoringView& ViewOf(const Item& item) { return static_cast<StoringView&>(*item.Window); }

    // Reads text as "vorda.ini" and applies it.
    ReadWarnings Read(const std::string& text) { return Files->ApplySettingsText(text); }
    std::string SettingsText() { return Files->SettingsText(); }
    std::string SyncCopyText() { return Files->SyncCopyText(); }
    std::string ProfileText() { return Files->ProfileText(); }
    void Save() { Files->Save(); }
    ReadWarnings LoadAtStart() { return Files->LoadAtStart(); }
    LayoutSummary LoadProfile(int32_t number) { return Files->LoadProfile(number); }
    LayoutSummary ApplyLayout(const std::string& text, LayoutSource source) { return Files->ApplyLayout(text, source); }
    void KeepLayoutDigest(std::string_view layout) { Files->KeepLayoutDigest(layout); }
    void StampLayoutChange() { Files->StampLayoutChange(); }

    std::filesystem::path DataFile(const std::string& name) const { return Home / "Vorda" / name; }

    // A file that cannot be opened gives an empty string, just like an empty file.
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text can be read back on
        // return; earlier contents are replaced.
        std::ofstream(path, std::ios::binary) << text;
    }
};

} // namespace vorda
