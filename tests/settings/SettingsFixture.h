#pragma once

// A temporary data folder, an empty item list of StoringView windows, a city
// database of two cities, no user cities, in-memory rates, and fresh settings
// for each test.

#include "settings/StoringView.h"

#include "model/Item.h"
#include "model/ItemHooks.h"
#include "model/ItemList.h"
#include "model/ItemView.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "timezone/CityDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vorda {

class SettingsFixture : public ::testing::Test {
public:
    StoringFactory Factory;
    std::vector<std::string> Notices;
    std::vector<RateLine> RateList;
    bool OnTop = false;
    std::vector<int> ExitCodes;
    std::filesystem::path Home;

    void SetUp() override {
        Home =
            std::filesystem::temp_directory_path() / ("vorda-settings-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Home);
        std::filesystem::create_directories(Home / "Vorda");
        ::setenv("APPDATA", Home.c_str(), 1);

        Items().DestroyAllItems();
        SharedTime() = SharedTimeValues{};
        Hooks() = ItemHooks{};
        Hooks().Factory = &Factory;
        Hooks().Notice = [this](const std::string& text) { Notices.push_back(text); };
        ThePrefs() = Prefs{};
        ThePrefs().Clock = [] { return int64_t{4102444800}; }; // 2100-01-01, beyond 32 bits
        Profiles().Clear();
        SettingsPeers() = SettingsHooks{};
        SettingsPeers().ToggleAlwaysOnTop = [this] { OnTop = !OnTop; };
        SettingsPeers().AlwaysOnTop = [this] { return OnTop; };
        SettingsPeers().AddRate = [this](const RateLine& r) { RateList.push_back(r); };
        SettingsPeers().Rates = [this] { return RateList; };
        SettingsPeers().Exit = [this](int code) { ExitCodes.push_back(code); };

        TokenReader cities("ct 0 \"Greenwich\" 0 0 0 0 0 0 0 0 0\nct 0 \"Home Town\" 1 0 0 0 0 0 0 0 0\n");
        LoadCities(cities);
        ClearUserCities();
    }

    void TearDown() override {
        Items().DestroyAllItems();
        Hooks() = ItemHooks{};
        SettingsPeers() = SettingsHooks{};
        Profiles().Clear();
        TokenReader none("");
        LoadCities(none);
        ClearUserCities();
        std::filesystem::remove_all(Home);
        ::unsetenv("APPDATA");
    }

    static StoringView& ViewOf(const Item& item) { return static_cast<StoringView&>(*item.Window); }

    static void Read(const std::string& text) {
        TokenReader in(text);
        ReadSettings(in);
    }

    std::filesystem::path DataFile(const std::string& name) const { return Home / "Vorda" / name; }

    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

} // namespace vorda
