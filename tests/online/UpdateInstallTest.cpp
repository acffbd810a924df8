/*
 * Hands complete HTTP replies to ApplyUpdateReply, with no network or event loop, and checks the
 * result, the files and the city tables. A reply counts only if its release line is signed by the
 * expected key, fits the kind, size and bytes of the file, and names a version newer than the
 * installed one. A city database is then written to the data folder and loaded, and the clocks are
 * bound to it again; a package goes to the cache folder for the caller to open, or is merely
 * named. TestReleaseKey makes the signed replies, and the fixture's Apply adds the folders, the
 * key and the installed versions. Refused replies must leave folders and cities as they were.
 */
#include "online/UpdateInstall.h"
#include "online/ReleaseCheck.h"
#include "online/ReleaseSignature.h"

#include "base/Tokens.h"
#include "model/Item.h"
#include "model/ItemList.h"
#include "model/Prefs.h"
#include "model/SharedTimeValues.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "settings/SharedSettings.h"
#include "timezone/CityTables.h"

#include "support/TestReleaseKey.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vorda {

namespace fs = std::filesystem;

namespace {

// Reads in binary, so a NUL or a line end comes back as written. A missing file gives an empty
// string, which fails a comparison with the expected contents.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class UpdateInstallTest : public ::testing::Test {
protected:
    fs::path Folder = fs::path(testing::TempDir()) / ("vorda-update-install-" + std::to_string(::getpid()));
    TestReleaseKey Key;
    CityTables Cities;
    Prefs Settings;
    SharedTimeValues Time;
    // Takes references to the two members above, which therefore have to be declared first.
    ItemList List{Settings, Time};
    ProfileList Profiles;

    void SetUp() override {
        List.UseCities(&Cities);
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // The database the program started with, from the shipped folder.
        fs::create_directories(Folder / "share");
        // A single city with another name than those in the new files, so its name and the count
        // of 1 tell that the old database is still in use.
        std::ofstream(Folder / "share" / "cities.dat") << "dt 1\nct 0 \"Old Town\" 1 0 0 0 0 0 0 0 0\n";
        Cities.Load((Folder / "share" / "cities.dat").string());
        // Made empty so that any file in it comes from the update. The cache folder is not made:
        // its absence proves that no package was written.
        fs::create_directories(Folder / "data");
    }
    void TearDown() override {
        // Items point at cities in Cities, so they are destroyed before the list lets go of the
        // tables.
        List.DestroyAllItems();
        List.UseCities(nullptr);
        Profiles.Clear();
        // Set by only one test, but cleared here so that a failed ASSERT cannot leave it to the
        // next one.
        unsetenv("APPDATA");
        fs::remove_all(Folder);
    }

    // Returns the raw signature; replies that are put together by hand turn it into hex first.
    std::string Signature(std::string_view data) const { return Key.Sign(data); }
    // The settings files over the test's own model.
    SettingsFiles Files(SettingsDesktop& desktop) {
        return SettingsFiles(SettingsModel{Settings, Time, List, Profiles, nullptr}, desktop);
    }
    // A program 1.89 with the city database dt 1 of the fixture; packages go to the cache folder.
    UpdateResult Apply(const std::string& reply, InstalledRelease installed = {"1.89", 1}, bool selfUpdate = true) {
        // Replies are verified against this fixture's key, so one signed by any other key has to
        // be refused.
        return ApplyUpdateReply(reply, {(Folder / "data").string(), (Folder / "cache").string(), selfUpdate},
                                Key.PublicKey(), installed, List, Profiles, Cities);
    }
};

const std::string kNewCities = "dt 2026001\nct 0 \"New Town\" 2 0 0 0 0 0 0 0 0\nct 0 \"Port\" 3 0 0 0 0 0 0 0 0\n";

TEST_F(UpdateInstallTest, SignedCityDatabaseIsWrittenAndLoaded) {
    UpdateResult result = Apply(Key.Published("DATA", kNewCities, "2026001"));
    EXPECT_EQ(result.Status, "New Cities Data");
    EXPECT_TRUE(result.CitiesReloaded);
    EXPECT_EQ(ReadAll(Folder / "data" / "cities.dat"), kNewCities);
    EXPECT_EQ(Cities.Version(), 2026001);
    ASSERT_EQ(Cities.CityCount(), 2);
    EXPECT_EQ(Cities.City(0).Name, "New Town");
    // The tables now name the downloaded copy as their source instead of the shipped file.
    EXPECT_EQ(Cities.LoadedFile(), (Folder / "data" / "cities.dat").string());
}

// A new database in which the cities stand elsewhere, one renamed (an alias) and one
// gone: before anything else runs, every clock shows and is saved as its own city,
// and the one the database lost keeps its name and rule as a user city.
TEST_F(UpdateInstallTest, NewDatabaseRebindsEveryClockBeforeTheNextSave) {
    // The positions matter: Tokyo 0, Beijing 1, London 2, Bombay 3, Oslo 4. The new database below
    // holds other cities at all five of them.
    const std::string old = "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\nct 0 \"Beijing\" 8 0 0 0 0 0 0 0 0\n"
                            "ct 0 \"London\" 0 5 7 3 5 7 10 0 0\nct 0 \"Bombay\" 5.5 0 0 0 0 0 0 0 0\n"
                            "ct 0 \"Oslo\" 1 5 7 3 5 7 10 59.91 10.75\n";
    // Replaces the fixture's one-city file. It has no dt line, but Apply is told that version 1 is
    // installed, so 2026002 still counts as newer.
    std::ofstream(Folder / "share" / "cities.dat") << old;
    Cities.Load((Folder / "share" / "cities.dat").string());
    // Each clock keeps a pointer to its city in the tables, and loading a new database replaces
    // what such pointers refer to.
    for (int i : {0, 1, 2, 3, 4, 4}) // two Oslo clocks
        List.CreateItem()->SetCity(Cities.City(i));
    // Tokyo moves from 0 to 8, Beijing from 1 to 7 and London from 2 to 5. A clock bound by its
    // old position would turn from Tokyo into Bengaluru, or from Oslo into Malacca. The last line
    // is the alias that leads Bombay to Mumbai at 6; Oslo is in neither list.
    const std::string moved = "dt 2026002\nct 0 \"Bengaluru\" 5.5 0 0 0 0 0 0 0 0\n"
                              "ct 0 \"Shanghai\" 8 0 0 0 0 0 0 0 0\nct 0 \"Ho Chi Minh City\" 7 0 0 0 0 0 0 0 0\n"
                              "ct 0 \"Chengdu\" 8 0 0 0 0 0 0 0 0\nct 0 \"Malacca\" 8 0 0 0 0 0 0 0 0\n"
                              "ct 0 \"London\" 0 5 7 3 5 7 10 0 0\nct 0 \"Mumbai\" 5.5 0 0 0 0 0 0 0 0\n"
                              "ct 0 \"Beijing\" 8 0 0 0 0 0 0 0 0\nct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\n"
                              "al \"Bombay\" \"Mumbai\"\n";
    Settings.Changed = false;

    const UpdateResult result = Apply(Key.Published("DATA", moved, "2026002"));

    // Oslo is named once although two clocks show it.
    EXPECT_EQ(result.Status, "New Cities Data. Clocks that kept an old city: Oslo");
    const char* const shown[] = {"Tokyo", "Beijing", "London", "Mumbai", "Oslo", "Oslo"};
    for (int i = 0; i < List.Count(); ++i)
        EXPECT_EQ(List[i]->CityName(), shown[i]) << "clock " << i;
    // The pointer is compared too, since a clock could show the right name and still be bound to
    // the wrong entry.
    EXPECT_EQ(List[0]->City, &Cities.City(8));
    // Both Oslo clocks share one user city; a second copy would be saved as a double entry.
    ASSERT_EQ(Cities.UserCityCount(), 1);
    EXPECT_EQ(&Cities.UserCity(0), List[4]->City);
    EXPECT_EQ(&Cities.UserCity(0), List[5]->City);
    EXPECT_TRUE(Settings.Changed) << "the kept city is saved at the next tick";

    PlainSettingsDesktop desktop;
    const std::string saved = Files(desktop).SyncCopyText();
    // Position 0 means that the user city comes before the clocks that refer to it. The text
    // searched for includes the line feed, so nothing follows the rule on that line.
    EXPECT_EQ(saved.find("City \"Oslo\" 1.000 5 7 3 5 7 10\n"), 0u) << saved;
    std::string names;
    // Clock lines have a blank before "City" and two after it, while the user city line has a
    // single one after it and is passed over. The 7 is the length of " City  ": from the line for
    // Tokyo it leaves the name with its quotes.
    for (size_t at = saved.find(" City  "); at != std::string::npos; at = saved.find(" City  ", at + 1))
        names += saved.substr(at + 7, saved.find('\n', at) - at - 7) + " ";
    EXPECT_EQ(names, "\"Tokyo\" \"Beijing\" \"London\" \"Mumbai\" \"Oslo\" \"Oslo\" ");
}

// A profile not on the desktop names a city the new database lacks: it is kept
// too, so switching to that profile later finds it.
TEST_F(UpdateInstallTest, ClocksOfAnotherProfileKeepACityTheNewDatabaseLacks) {
    std::ofstream(Folder / "share" / "cities.dat") << "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\n"
                                                      "ct 0 \"Reykjavik\" 0 0 0 0 0 0 0 64.15 -21.94\n";
    Cities.Load((Folder / "share" / "cities.dat").string());
    // Profile files are looked for under APPDATA, so the folder, the variable and the file have to
    // be ready before the update is applied.
    fs::create_directories(Folder / "appdata" / "Vorda");
    setenv("APPDATA", (Folder / "appdata").c_str(), 1);
    // The number picks the file: profile 2 is vorda-profile-2.ini, written below. Its clocks are
    // not in List while Home is shown.
    Profiles.AddProfile("Work", 2);
    Profiles.AddProfile("Home", 1);
    std::ofstream(Folder / "appdata" / "Vorda" / "vorda-profile-2.ini")
        << "New \"Large\"\n City  \"Reykjavik\"\nEnd\nNew \"Large\"\n City  \"Tokyo\"\nEnd\n";
    List.CreateItem()->SetCity(Cities.City(0)); // Home shows Tokyo
    // Tokyo stays and Reykjavik is gone, so the only clock that loses its city is in the profile
    // file and not in List.
    const std::string fewer = "ct 0 \"Tokyo\" 9 0 0 0 0 0 0 0 0\nct 0 \"Lima\" -5 0 0 0 0 0 0 0 0\n";
    Settings.Changed = false;

    EXPECT_EQ(Apply(Key.Published("DATA", fewer, "2026003")).Status,
              "New Cities Data. Clocks that kept an old city: Reykjavik");
    ASSERT_EQ(Cities.UserCityCount(), 1);
    EXPECT_EQ(Cities.UserCity(0).Name, "Reykjavik");
    EXPECT_EQ(Cities.UserCity(0).UtcOffset, 0.0f);
    EXPECT_TRUE(Settings.Changed);
    PlainSettingsDesktop desktop;
    // Loading the profile after the update must find both cities by name: Reykjavik among the user
    // cities, Tokyo in the new database.
    Files(desktop).LoadProfile(2);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[0]->City, &Cities.UserCity(0));
    EXPECT_EQ(List[1]->City, &Cities.City(0));
}

TEST_F(UpdateInstallTest, RefusedFilesLeaveNothingWrittenAndTheOldCitiesInUse) {
    // Breaks off in the middle of a city line but is signed as it stands, so only the check for
    // completeness can refuse it.
    const std::string truncated = "dt 2026001\nct 0 \"New Town\" 2 0 0";
    std::string flipped = kNewCities;
    // Turns the second "2" of 2026001 into "3", which gives a believable "dt 2036001" of the same
    // length. The size still agrees, so only the signed release line can tell that the bytes
    // differ.
    flipped[5] ^= 1;
    const std::string line = TestReleaseKey::ReleaseLine("cities", "2026001", kNewCities);
    // The signature of the file itself is always right here, so each case depends on its release
    // line and the signature of that line.
    const auto reply = [&](const std::string& file, const std::string& releaseLine, const std::string& lineSignature) {
        return TestReleaseKey::PublishedReply("DATA", file, Signature(file), releaseLine, lineSignature);
    };
    // A genuine signature over the file does not say which kind or version was released, so
    // without a release line it is not enough.
    const std::string bytesOnly = "HTTP/1.0 200 OK\r\n\r\nDATA " + std::to_string(kNewCities.size()) + " " +
                                  TestReleaseKey::Hex(Signature(kNewCities)) + "\n" + kNewCities;
    // Version, size and bytes are right, but the line speaks of a program. It must not vouch for a
    // city database.
    const std::string asProgram = TestReleaseKey::ReleaseLine("program", "2026001", kNewCities);
    // Describes a file that is one byte longer than the one sent.
    const std::string longer = TestReleaseKey::ReleaseLine("cities", "2026001", kNewCities + " ");
    const struct {
        const char* Name;
        std::string Reply;
        std::string Status;
    } cases[] = {
        {"release line signed by another key", reply(kNewCities, line, std::string(64, 'x')), kNotSignedText},
        {"one byte flipped", reply(flipped, line, Signature(line)), kNotSignedText},
        {"the file's own signature alone", bytesOnly, kNotSignedText},
        {"release line of a program", reply(kNewCities, asProgram, Signature(asProgram)), kNotSignedText},
        {"release line of another size", reply(kNewCities, longer, Signature(longer)), kNotSignedText},
        {"no release line signature", reply(kNewCities, line, ""), kNotSignedText},
        {"signed but cut off", Key.Published("DATA", truncated, "2026001"),
         "Error: The new city database is incomplete"},
        {"no city at all", Key.Published("DATA", "dt 5\n", "5"), "Error: The new city database is incomplete"},
        {"fewer bytes than announced",
         "HTTP/1.0 200 OK\r\n\r\nDATA 500 " + TestReleaseKey::Hex(Signature(kNewCities)) + "\n" + kNewCities,
         "Error: The reply ended after " + std::to_string(kNewCities.size()) + " of 500 bytes"},
        {"program signed by another key",
         TestReleaseKey::PublishedReply("FILE", "deb", Signature("deb"),
                                        TestReleaseKey::ReleaseLine("program", "2.0", "deb"), std::string(64, 'y')),
         kNotSignedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing is reset between the cases, because a refusal must change nothing. If one case
        // writes a file, the cases after it fail as well.
        UpdateResult result = Apply(c.Reply);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_FALSE(result.CitiesReloaded);
        EXPECT_TRUE(result.OpenPath.empty());
        EXPECT_TRUE(fs::is_empty(Folder / "data")) << "nothing written";
        EXPECT_FALSE(fs::exists(Folder / "cache")) << "nothing written";
        EXPECT_EQ(Cities.CityCount(), 1);
        EXPECT_EQ(Cities.City(0).Name, "Old Town");
    }
}

// Releases signed in their day but not newer than what the program has are refused.
TEST_F(UpdateInstallTest, OnlyReleasesNewerThanTheInstalledOnesAreTaken) {
    const std::string package("!<arch>\n\0\1\2", 11);
    // Its own dt line stays 2020001 in all cases, even the one released as 2099002 and accepted.
    // The version that counts is therefore the one in the signed release line.
    const std::string cities = "dt 2020001\nct 0 \"New Town\" 2 0 0 0 0 0 0 0 0\n";
    const InstalledRelease installed{"1.89", 2099001};
    // Versions are compared part by part as numbers: 1.100 is newer than 1.89 because 100 exceeds
    // 89, and 1.89.0 is the same as 1.89. An equal version is refused like an older one; for
    // cities 2099001 is refused and 2099002 is taken.
    const struct {
        const char* Word;
        std::string File;
        const char* Version;
        std::string Status;
    } cases[] = {
        {"DATA", cities, "2020001", kNotNewerText},     {"DATA", cities, "2099001", kNotNewerText},
        {"FILE", package, "1.80", kNotNewerText},       {"FILE", package, "1.89", kNotNewerText},
        {"FILE", package, "1.89.0", kNotNewerText},     {"FILE", package, "1.100", "New Executable"},
        {"DATA", cities, "2099002", "New Cities Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Word) + " " + c.Version);
        // Accepted cases leave files and new cities behind, so each case starts again from empty
        // folders and the shipped database.
        fs::remove_all(Folder / "data");
        fs::remove_all(Folder / "cache");
        fs::create_directories(Folder / "data");
        Cities.Load((Folder / "share" / "cities.dat").string());
        UpdateResult result = Apply(Key.Published(c.Word, c.File, c.Version), installed);
        EXPECT_EQ(result.Status, c.Status);
        if (c.Status == kNotNewerText) {
            EXPECT_TRUE(fs::is_empty(Folder / "data")) << "nothing written";
            EXPECT_FALSE(fs::exists(Folder / "cache")) << "nothing written";
            EXPECT_TRUE(result.OpenPath.empty());
            EXPECT_EQ(Cities.City(0).Name, "Old Town");
        }
    }
}

TEST_F(UpdateInstallTest, SignedPackageIsSavedAsDebInTheCacheFolderForTheOpenAction) {
    const std::string package("!<arch>\n\0\1\2", 11);
    UpdateResult result = Apply(Key.Published("FILE", package, "1.90"));
    EXPECT_EQ(result.Status, "New Executable");
    EXPECT_EQ(result.OpenPath, (Folder / "cache" / "update.deb").string()) << "made when missing";
    EXPECT_EQ(ReadAll(Folder / "cache" / "update.deb"), package);
    EXPECT_TRUE(fs::is_empty(Folder / "data")) << "the package is no data of the user's";
    // Filled only when a new program is named without being saved; here the package is ready to
    // open instead.
    EXPECT_TRUE(result.NewerVersion.empty());
}

// A build that leaves its updates to the distribution names a genuine new program, whether the
// service sent the package (a service that does not know "pkg=0") or only its release line, and
// writes and opens nothing; new city databases it still installs.
TEST_F(UpdateInstallTest, ADistributionBuildNamesTheNewProgramAndNeverWritesItsPackage) {
    const std::string package("!<arch>\n\0\1\2", 11);
    // Has its own key pair, so its release line is well formed but does not verify against the
    // fixture's key.
    TestReleaseKey other;
    // A named program gives an empty Status and its version in NewerVersion; the wording is left
    // to the caller. A build that updates itself gets the same result when no package came with
    // the reply. The checks are not relaxed because nothing will be saved: "tampered!!!" has 11
    // bytes like the package, so its size agrees and only its contents are wrong, and a genuine
    // release line for cities cannot announce a program.
    const struct {
        const char* Name;
        std::string Reply;
        bool SelfUpdate;
        std::string Status;
        std::string NewerVersion;
    } cases[] = {
        {"the package from an older service", Key.Published("FILE", package, "1.90"), false, "", "1.90"},
        {"named without it", Key.Announced("1.90", package), false, "", "1.90"},
        {"named to a build that updates itself", Key.Announced("1.90", package), true, "", "1.90"},
        {"named but not newer", Key.Announced("1.89", package), false, kNotNewerText, ""},
        {"named by another key", other.Announced("1.90", package), false, kNotSignedText, ""},
        {"tampered package from an older service",
         TestReleaseKey::PublishedReply("FILE", "tampered!!!", Signature(package),
                                        TestReleaseKey::ReleaseLine("program", "1.90", package),
                                        Signature(TestReleaseKey::ReleaseLine("program", "1.90", package))),
         false, kNotSignedText, ""},
        {"a city release named as a program",
         "HTTP/1.0 200 OK\r\n\r\nNEWER\n" + TestReleaseKey::ReleaseLine("cities", "2026001", kNewCities) +
             TestReleaseKey::Hex(Signature(TestReleaseKey::ReleaseLine("cities", "2026001", kNewCities))) + "\n",
         false, kNotSignedText, ""},
        {"no release line", "HTTP/1.0 200 OK\r\n\r\nNEWER\n", false, kNotSignedText, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const UpdateResult result = Apply(c.Reply, {"1.89", 1}, c.SelfUpdate);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.NewerVersion, c.NewerVersion);
        EXPECT_TRUE(result.OpenPath.empty());
        EXPECT_FALSE(fs::exists(Folder / "cache")) << "nothing written";
        EXPECT_TRUE(fs::is_empty(Folder / "data")) << "nothing written";
    }

    // The data folder is still empty after the loop, so the file found below comes from this call.
    // Leaving packages to the distribution does not hold back city data.
    const UpdateResult cities = Apply(Key.Published("DATA", kNewCities, "2026001"), {"1.89", 1}, false);
    EXPECT_EQ(cities.Status, "New Cities Data");
    EXPECT_TRUE(cities.CitiesReloaded);
    EXPECT_TRUE(fs::exists(Folder / "data" / "cities.dat"));
}

TEST_F(UpdateInstallTest, TextVerdicts) {
    EXPECT_EQ(Apply("HTTP/1.0 200 OK\r\n\r\nOK\n").Status, "No updates available");
    // The word must be in capitals here, although the sync reply also takes "ok" in small letters.
    EXPECT_EQ(Apply("HTTP/1.0 200 OK\r\n\r\nok\n").Status, "An error occurred");
    UpdateResult debug = Apply("HTTP/1.0 200 OK\r\n\r\nDEBUG all well\n");
    EXPECT_EQ(debug.Status, "");
    // The body is handed on whole, with the word DEBUG and the line feed, and Status stays empty.
    EXPECT_EQ(debug.DebugText, "DEBUG all well\n");
}

} // namespace

} // namespace vorda
