/*
 * Checks clock readings against UTC in several time zones, and the choice of data and cache
 * folders against the environment. Both depend on variables that belong to the whole process, so
 * each test sets them through a scoped object that puts the old values back. These tests therefore
 * cannot run side by side on threads of one process. The path tests also use a small folder tree
 * of their own, made afresh and removed around each test.
 */
#include "platform/SystemClock.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace vorda {

namespace fs = std::filesystem;

namespace {

// Sets a variable, or unsets it when given null, until the end of the enclosing block. The old
// value is copied because setenv may invalidate what getenv returned, and HadOld tells a variable
// that was empty from one that was not set. tzset runs after both changes so that the C library
// takes up a new TZ at once.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : Name(name) {
        if (const char* old = std::getenv(name))
            Old = old, HadOld = true;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
        tzset();
    }
    ~ScopedEnv() {
        if (HadOld)
            setenv(Name.c_str(), Old.c_str(), 1);
        else
            unsetenv(Name.c_str());
        tzset();
    }

private:
    std::string Name, Old;
    bool HadOld = false;
};

// These zones keep no daylight saving time, so the expected values hold all year. Tokyo is nine
// hours ahead of UTC, hence -540.
TEST(RealSystemClock, BiasIsUtcMinusLocalOfTheZone) {
    const struct {
        const char* Zone;
        int Bias;
    } cases[] = {
        {"UTC", 0}, {"Asia/Tokyo", -540}, {"Asia/Kolkata", -330}, {"America/Caracas", 240}, {"Asia/Kathmandu", -345}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Zone);
        ScopedEnv tz("TZ", c.Zone);
        RealSystemClock clock;
        const DateTime local = clock.LocalNow();
        EXPECT_EQ(clock.BiasMinutes(), c.Bias);
        // Local time plus bias is UTC, the same moment as the epoch reading.
        const double utcSeconds = ((local + clock.BiasMinutes() / 1440.0).Days() - 25569.0) * 86400.0;
        // Bias in minutes over 1440 is a part of a day: Tokyo's -540 takes off 0.375. Day 25569 is
        // the Unix epoch on this scale. The two clocks are read one after the other, so 2 seconds
        // of difference are allowed.
        EXPECT_NEAR(utcSeconds, static_cast<double>(clock.EpochMilliseconds()) / 1000.0, 2.0);
    }
}

TEST(RealSystemClock, ZoneFileSwappedWhileRunningShowsAtTheNextReading) {
    const fs::path folder = fs::temp_directory_path() / ("vorda-zone-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path zone = folder / "localtime";
    const auto swapTo = [&](const char* name) { // as a zone change does: a new file renamed over the old
        fs::copy_file(fs::path("/usr/share/zoneinfo") / name, folder / "next", fs::copy_options::overwrite_existing);
        fs::rename(folder / "next", zone);
    };
    swapTo("Asia/Tokyo");
    // TZ may name a zone file with or without a leading colon, and both forms must notice the
    // swap. The inner list ends with Tokyo, so the second pass starts from the zone it expects.
    for (const std::string& tz : {zone.string(), ":" + zone.string()}) {
        SCOPED_TRACE(tz);
        ScopedEnv env("TZ", tz.c_str());
        RealSystemClock clock;
        clock.LocalNow();
        EXPECT_EQ(clock.BiasMinutes(), -540);
        for (const auto& [name, bias] :
             {std::pair{"Asia/Kolkata", -330}, {"America/Caracas", 240}, {"Asia/Tokyo", -540}}) {
            swapTo(name);
            // A fresh reading comes before the bias is asked for; the clock object stays the same
            // across swaps, so it must not hold on to the first zone.
            clock.LocalNow();
            EXPECT_EQ(clock.BiasMinutes(), bias) << name;
        }
    }
    fs::remove_all(folder);
}

// Second 60 is read as 59 and the milliseconds are kept, so both sides stand for 23:59:59.500 and
// the time does not spill into the next day.
TEST(RealSystemClock, LeapSecondReadsAsTheLastSecond) {
    EXPECT_DOUBLE_EQ(LocalDateTimeOf(2016, 12, 31, 23, 59, 60, 500).Days(),
                     LocalDateTimeOf(2016, 12, 31, 23, 59, 59, 500).Days());
}

// Builds a data folder named Vorda with two small files under a root that carries the process id,
// so that test processes running at once do not share it.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() / ("vorda-paths-" + std::to_string(::getpid()));
        fs::create_directories(Root / "Vorda" / "icons");
        std::ofstream(Root / "Vorda" / "cities.dat") << "x";
        std::ofstream(Root / "Vorda" / "icons" / "mine.png") << "x";
    }
    void TearDown() override { fs::remove_all(Root); }
    fs::path Root;
};

TEST_F(PathsTest, DataFolderFollowsTheEnvironment) {
    {
        ScopedEnv appdata("APPDATA", "/tmp/appdata/");
        EXPECT_EQ(DataFolder(), "/tmp/appdata/Vorda");
    }
    // Stays unset to the end of the test, since APPDATA would win over the variables tried below.
    ScopedEnv appdata("APPDATA", nullptr);
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
        EXPECT_EQ(DataFolder(), "/tmp/xdg/Vorda");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(DataFolder(), "/home/someone/.local/share/Vorda");
}

TEST_F(PathsTest, ARelativeXdgDataHomeIsIgnored) {
    ScopedEnv appdata("APPDATA", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    // "~/data" counts as relative too: the shell expands a tilde, not the program reading the
    // variable.
    for (const char* relative : {"xdg", "./xdg", "../share", "~/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", relative);
        EXPECT_EQ(DataFolder(), "/home/someone/.local/share/Vorda") << relative;
    }
}

TEST_F(PathsTest, CacheFolderFollowsXdgCacheHomeAndIgnoresARelativeOne) {
    ScopedEnv appdata("APPDATA", "/tmp/appdata"); // names the data folder only
    ScopedEnv home("HOME", "/home/someone");
    // A null entry leaves the variable unset. A trailing slash must not be doubled in the result,
    // and values that are not absolute fall back to the folder under HOME.
    const struct {
        const char* Xdg;
        const char* Folder;
    } cases[] = {
        {nullptr, "/home/someone/.cache/vorda"},   {"", "/home/someone/.cache/vorda"},
        {"/tmp/cache/", "/tmp/cache/vorda"},       {"cache", "/home/someone/.cache/vorda"},
        {"./cache", "/home/someone/.cache/vorda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xdg ? c.Xdg : "(unset)");
        ScopedEnv xdg("XDG_CACHE_HOME", c.Xdg);
        EXPECT_EQ(CacheFolder(), c.Folder);
    }
}

TEST_F(PathsTest, FindsFilesInOrderAndNeverLeavesTheFolders) {
    ScopedEnv appdata("APPDATA", Root.c_str());
    EXPECT_EQ(FindDataFile("cities.dat"), (Root / "Vorda" / "cities.dat").string()) << "the data folder comes first";
    EXPECT_EQ(FindDataFile("icons/mine.png"), (Root / "Vorda" / "icons" / "mine.png").string());
    // Shipped files are found beside the program or in the source tree.
    EXPECT_FALSE(FindDataFile("alarm1.wav").empty());
    // Both paths with ".." lead back to a file that exists, so they must be refused for their
    // form, not because nothing is found there.
    for (const char* bad : {"", "/etc/passwd", "../Vorda/cities.dat", "icons/../../Vorda/cities.dat", "nothing.here"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FindDataFile(bad), "");
    }
}

} // namespace

} // namespace vorda
