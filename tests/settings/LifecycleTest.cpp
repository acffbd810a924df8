/*
 * Exercises the settings on disk over the life of the program: loading at start, saving, switching
 * profile files, finding the data folder and moving the proxy password into a credential store.
 * The tests put files under the Home folder, fill the shared objects (Settings, Profiles, List,
 * Cities) with LoadAtStart or Read, change them, call Save and then look at the files that result.
 * TearDown followed by SetUp inside one test plays a restart of the program. Notices and ExitCodes
 * record what the user would be told and how the program would end, so a failed save can be
 * checked while the test runs on.
 */
#include "SettingsFixture.h"
#include "support/FilesHolding.h"

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace vorda {

namespace {

// The names are sorted because a directory iterator gives no fixed order. Hidden names are listed
// too, so comparing the whole vector also catches a stray temporary file.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SettingsFixture, FreshStartHasProfileDefaultAndSavesIt) {
    LoadAtStart();
    ASSERT_EQ(Profiles.Entries().size(), 1u);
    EXPECT_EQ(Profiles.Entries()[0].Name, "Default");
    EXPECT_EQ(Profiles.Entries()[0].Number, 1);
    EXPECT_EQ(Profiles.CurrentProfile, "Default");
    EXPECT_FALSE(Profiles.DeleteEnabled());

    // The flag is raised first, so that finding it clear after Save shows that Save cleared it.
    Settings.MarkChanged();
    Save();
    EXPECT_FALSE(Settings.Changed);
    const std::string text = FileText(DataFile("vorda.ini"));
    // One search for all three lines also proves that they follow each other in this order.
    EXPECT_NE(text.find("ProfileCount  1\nProfile \"Default\" 1\nCurrProfile \"Default\"\n"), std::string::npos);
    EXPECT_NE(text.find("LocalChangeTime 0\n"), std::string::npos) << "an empty layout is older than any stored copy";
    EXPECT_EQ(FolderEntries(Home / "Vorda"), (std::vector<std::string>{"vorda-profile-1.ini", "vorda.ini"}))
        << "no temporary file is left";
}

TEST_F(SettingsFixture, SaveWritesTheCurrentProfileFileAndStartUpReadsItBack) {
    // Line breaks don't matter to the reader. The first End closes the alarm, the second the
    // clock. CurrProfile says "Work" while the profile is "work", number 2, hence
    // vorda-profile-2.ini below.
    Read("Profile \"Default\" 1 Profile \"work\" 2 CurrProfile \"Work\" "
         "New \"Large\" X 40 Y 50 City \"Home Town\" Alarm 2 AlarmOn 1 AlarmTime 6 0 0 0 AlarmDate 2026 1 2 End End");
    Save();
    EXPECT_TRUE(std::filesystem::exists(DataFile("vorda-profile-2.ini")))
        << "the current profile's file, though \"Work\" is not \"work\" letter for letter";
    const std::string items = FileText(DataFile("vorda-profile-2.ini"));
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(items.rfind("New \"Large\"\n X  40\n Y  50\n", 0), 0u);
    // The profile file has to equal the end of the main file, from its first item on: both hold
    // the same layout text.
    EXPECT_EQ(FileText(DataFile("vorda.ini")).substr(FileText(DataFile("vorda.ini")).find("New ")), items);

    // The text is kept in memory over the restart and written into the data folder again before
    // the load.
    const std::string saved = FileText(DataFile("vorda.ini"));
    TearDown();
    SetUp();
    WriteText(DataFile("vorda.ini"), saved);
    LoadAtStart();
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(ViewOf(*List[0]).Y, 50);
    EXPECT_TRUE(List[0]->Alarms[2].InUse);
    // The file has date and time on separate lines; the model holds their sum, here 2 January 2026
    // at 06:00.
    EXPECT_EQ(List[0]->Alarms[2].AlarmTime, EncodeDate(2026, 1, 2) + EncodeTime(6, 0, 0, 0));
    EXPECT_EQ(Profiles.CurrentProfile, "Work") << "the text of CurrProfile is kept";
    // Saving what was just loaded must give the same bytes, otherwise the file would drift with
    // each run.
    Save();
    EXPECT_EQ(FileText(DataFile("vorda.ini")), saved);
}

TEST_F(SettingsFixture, AClockWithAnImpossibleRuleDoesNotStopTheRestOfTheFile) {
    // The clock that uses the impossible city comes first, so the second clock and the ShowAbout
    // after the last End prove that reading went on.
    Read("City \"Nowhere\" 1 1 7 13 5 7 10 "
         "New \"Large\" City \"Nowhere\" End New \"Small\" City \"Home Town\" End ShowAbout");
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[1]->City->Name, "Home Town");
    EXPECT_TRUE(Settings.ShowAboutPending) << "keys after the items are still read";
}

TEST_F(SettingsFixture, SaveClearsTemporariesLeftByAKilledWriteAndNothingElse) {
    // The names that must go are a dot, the settings file's name, ".tmp-" and six letters or
    // digits. The names in the loop below each miss a part of that: the leading dot and ".tmp-",
    // or the six characters, as "long-name" does.
    WriteText(DataFile(".vorda.ini.tmp-a1B2c3"), "half a file");
    WriteText(DataFile(".vorda-profile-1.ini.tmp-Zz9yX8"), "half a file");
    for (const char* mine : {"vorda.ini.backup", "vorda.ini.mynote", "vorda.ini.a1B2c3", ".vorda.ini.tmp-long-name"}) {
        WriteText(DataFile(mine), "the user's own");
    }
    LoadAtStart();
    Save();
    EXPECT_EQ(FolderEntries(Home / "Vorda"),
              (std::vector<std::string>{".vorda.ini.tmp-long-name", "vorda-profile-1.ini", "vorda.ini",
                                        "vorda.ini.a1B2c3", "vorda.ini.backup", "vorda.ini.mynote"}));
}

TEST_F(SettingsFixture, SaveWritesThroughALinkAndKeepsTheFileMode) {
    const auto elsewhere = Home / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    WriteText(elsewhere / "real.ini", "TransactionID \"old\"\n");
    ::chmod((elsewhere / "real.ini").c_str(), 0640);
    // A relative link target is resolved from the folder that holds the link, so this leads from
    // Home/Vorda to Home/elsewhere.
    std::filesystem::create_symlink("../elsewhere/real.ini", DataFile("vorda.ini"));
    // The modes 0640 and 0604 differ from each other and from the usual 0644, so a file created
    // anew with a default mode would be noticed.
    WriteText(DataFile("vorda-profile-1.ini"), "");
    ::chmod(DataFile("vorda-profile-1.ini").c_str(), 0604);

    LoadAtStart();
    EXPECT_EQ(Settings.ServiceId, "old");
    Settings.ServiceId = "new";
    Save();
    EXPECT_TRUE(std::filesystem::is_symlink(DataFile("vorda.ini"))) << "the link stays a link";
    EXPECT_NE(FileText(elsewhere / "real.ini").find("TransactionID \"new\""), std::string::npos);
    EXPECT_EQ(FolderEntries(elsewhere), std::vector<std::string>{"real.ini"}) << "the temporary was beside the target";
    const auto mode = [](const std::filesystem::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask drops the file type bits and leaves the permission bits to compare.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(elsewhere / "real.ini"), 0640u);
    EXPECT_EQ(mode(DataFile("vorda-profile-1.ini")), 0604u);
}

TEST_F(SettingsFixture, ReadOnlySettingsFileIsNotReplacedAndEndsTheProgram) {
    // The folder stays writable, so renaming a new file over this one could succeed in spite of
    // its mode 0444. Save has to respect the mode itself, and since the test has no branch for
    // root, for root as well.
    WriteText(DataFile("vorda.ini"), "TransactionID \"old\"\n");
    ::chmod(DataFile("vorda.ini").c_str(), 0444);
    Settings.ServiceId = "new";
    Save();
    EXPECT_EQ(Notices, std::vector<std::string>{kUnableToWrite});
    EXPECT_EQ(ExitCodes, std::vector<int>{-1});
    EXPECT_EQ(FileText(DataFile("vorda.ini")), "TransactionID \"old\"\n");
    struct stat st {};
    ::stat(DataFile("vorda.ini").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Runs fn as an ordinary user when we are root (who may read any file), in a child process; its result.
bool AsOrdinaryUser(const std::function<bool()>& fn) {
    // An ordinary user is already subject to file modes, so fn runs in this process.
    if (::geteuid() != 0) {
        return fn();
    }
    // The child works on a copy of the memory: what fn changes in the fixture is lost with it, and
    // only the exit status comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to be dropped first; after setuid the process would no longer have the
        // right to change it.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        // _Exit runs no destructors or exit handlers, so the child can't tear down the fixture or
        // report test results a second time. Status 0 stands for true.
        std::_Exit(dropped && fn() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as false, not only one that returned 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsFixture, UnreadableSettingsFileStopsTheStartAndIsKept) {
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        const char* Reason;
    } cases[] = {
        {"another user's file",
         [](const std::filesystem::path& ini) {
             WriteText(ini, "TransactionID \"theirs\"\n");
             ::chmod(ini.c_str(), 0600);
             // Mode 0600 keeps out the other user that root turns into. An ordinary user owns the
             // file, so for him it takes mode 0.
             if (::geteuid() != 0) {
                 ::chmod(ini.c_str(), 0);
             }
         },
         "Permission denied"},
        {"a folder", [](const std::filesystem::path& ini) { std::filesystem::create_directories(ini / "x"); },
         "Is a directory"},
    };
    // The child must be able to pass through both folders. Otherwise they would cause the
    // "Permission denied", and the second case would never get to "Is a directory".
    std::filesystem::permissions(Home, std::filesystem::perms::all);
    std::filesystem::permissions(Home / "Vorda", std::filesystem::perms::all);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // remove_all copes with whatever an earlier case left under this name, be it a file or a
        // folder with content.
        std::filesystem::remove_all(DataFile("vorda.ini"));
        c.Make(DataFile("vorda.ini"));
        const std::string expected =
            std::string(kUnableToRead) + ": " + c.Reason + "\n" + DataFile("vorda.ini").string();
        EXPECT_TRUE(AsOrdinaryUser([&] {
            try {
                LoadAtStart();
            } catch (const UnreadableSettingsError& error) {
                return error.what() == expected;
            }
            // A load that ends without the exception fails the case: the start went on although
            // the settings were not read.
            return false;
        }));
    }
    // The folder of the last case still has its content, so the failed start neither removed nor
    // replaced it.
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("vorda.ini") / "x"));
}

TEST_F(SettingsFixture, UnwritableSettingsFileKeepsTheOldOneAndEndsTheProgram) {
    WriteText(DataFile("vorda.ini"), "TransactionID \"old\"\n");
    Settings.ServiceId = "new";
    Settings.MarkChanged();
    ::chmod((Home / "Vorda").c_str(), 0500);
    // Asking for write access after taking it away tells whether modes bind this user at all,
    // which decides how the failure is provoked.
    const bool rootIgnoresModes = ::access((Home / "Vorda").c_str(), W_OK) == 0;
    if (rootIgnoresModes) {
        // Root may write anywhere: make the target a folder instead, which no rename can replace.
        ::chmod((Home / "Vorda").c_str(), 0700);
        std::filesystem::remove(DataFile("vorda.ini"));
        std::filesystem::create_directories(DataFile("vorda.ini") / "keep");
    }
    Save();
    ::chmod((Home / "Vorda").c_str(), 0700);
    EXPECT_EQ(Notices, std::vector<std::string>{kUnableToWrite});
    EXPECT_EQ(ExitCodes, std::vector<int>{-1});
    // The flag stays up after a failed save, so the changes still count as unsaved.
    EXPECT_TRUE(Settings.Changed);
    if (rootIgnoresModes) {
        EXPECT_TRUE(std::filesystem::is_directory(DataFile("vorda.ini") / "keep"));
        // Neither a temporary nor a profile file may be left beside the target.
        EXPECT_EQ(FolderEntries(Home / "Vorda"), std::vector<std::string>{"vorda.ini"});
    } else {
        EXPECT_EQ(FileText(DataFile("vorda.ini")), "TransactionID \"old\"\n");
    }
}

TEST_F(SettingsFixture, DataPathFallsBackToTheWorkingFolderUntilTheFirstSave) {
    std::filesystem::remove_all(Home / "Vorda");
    const auto work = Home / "work";
    std::filesystem::create_directories(work);
    // The working folder belongs to the whole process, so it is put back before the checks, where
    // a failure could no longer leave it changed.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    WriteText(work / "vorda.ini", "TransactionID \"from-work-folder\"\n");

    // With create unset and no data folder, the bare name comes back, which means the working
    // folder.
    EXPECT_EQ(DataPath(false, "vorda.ini"), "vorda.ini");
    LoadAtStart();
    EXPECT_EQ(Settings.ServiceId, "from-work-folder");
    Save();
    std::filesystem::current_path(previous);
    EXPECT_NE(FileText(DataFile("vorda.ini")).find("TransactionID \"from-work-folder\""), std::string::npos);
    // The save created the data folder, so the same call now leads there.
    EXPECT_EQ(DataPath(false, "vorda.ini"), (Home / "Vorda" / "vorda.ini").string());
}

// APPDATA goes before XDG_DATA_HOME, and that before .local/share under HOME. The value "/x/"
// shows that a trailing slash is not doubled.
TEST_F(SettingsFixture, DataFolderFollowsTheEnvironment) {
    const struct {
        const char* AppData;
        const char* Xdg;
        const char* Home;
        std::string Folder;
    } cases[] = {
        {"/a/b", "/x", "/h", "/a/b/Vorda"},
        {nullptr, "/x/", "/h", "/x/Vorda"},
        {nullptr, nullptr, "/h", "/h/.local/share/Vorda"},
    };
    // HOME is copied into a string because the pointer from getenv may not outlive the setenv
    // calls below.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const auto set = [](const char* name, const char* value) {
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        };
        set("APPDATA", c.AppData);
        set("XDG_DATA_HOME", c.Xdg);
        set("HOME", c.Home);
        EXPECT_EQ(DataPath(true, "f"), c.Folder + "/f") << "create set: always inside the folder";
    }
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", home.c_str(), 1);
}

// The change time stands for the layout a put sends: a save stamps it only when that changed.
TEST_F(SettingsFixture, ChangeTimeMovesOnlyWithTheLayout) {
    WriteText(DataFile("vorda.ini"), "LocalChangeTime 1000\nRemoteChangeTime 1000\nLastVordaSync 1000\n"
                                     "City \"Far\" 2.000 0 0 0 0 0 0\n"
                                     "New \"Large\"\n X  10\n Y  20\n City  \"Far\"\n  AttachNote\n   Text \"hi\"\n"
                                     "   Color 16777088\n  End\nEnd\n");
    LoadAtStart();
    Prefs& prefs = Settings;
    // Loading, the update check's next date, a time-sync schedule, the service ID: no layout change.
    prefs.MarkChanged();
    prefs.AutoUpdateNext += 7;
    prefs.TimeServerUpdate = 3;
    prefs.ServiceId = "someone";
    Save();
    EXPECT_EQ(prefs.LocalChangeTime, 1000);
    EXPECT_NE(FileText(DataFile("vorda.ini")).find("LocalChangeTime 1000\n"), std::string::npos);

    // X goes from 10 to 11, the smallest move there is.
    List[0]->WindowMoved(11, 20); // the user dragged it
    prefs.MarkChanged();
    Save();
    EXPECT_EQ(prefs.LocalChangeTime, prefs.Now()) << "a moved clock is a change";

    prefs.LocalChangeTime = 2000; // as a synchronisation sets it
    // Takes the present layout as the one the time 2000 belongs to, so the next save sees no
    // difference and leaves the time alone.
    KeepLayoutDigest(SyncCopyText());
    prefs.MarkChanged();
    Save();
    EXPECT_EQ(prefs.LocalChangeTime, 2000);
    auto city = std::make_unique<UserCityDef>();
    city->Name = "Near";
    Cities.AddUserCity(std::move(city));
    // There is no MarkChanged here: the new city in the layout is enough for the save to stamp the
    // time.
    Save();
    EXPECT_EQ(prefs.LocalChangeTime, prefs.Now()) << "a new user city is a change";
}

TEST_F(SettingsFixture, ProfileFileThatDoesNotReadCleanlyChangesNothing) {
    const struct {
        const char* Name;
        std::string Text;
        // Items and alarms are counted from 1 in these messages, so "Alarm 1" in the file is
        // reported as Alarm 2.
        std::string Problem;
    } cases[] = {
        {"cut off", "New \"Small\"\n X  1\nEnd\nNew \"Medium\"\n X  2\n", "item 2 ends before its \"End\""},
        {"a date out of range", "New \"Small\"\n Alarm 1\n  AlarmDate 2099 13 45 \n End\nEnd\n",
         "item 1 (Small), Alarm 2: AlarmDate 2099 13 45 is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Read("New \"Large\" X 7 End");
        WriteText(DataFile("vorda-profile-4.ini"), c.Text);
        // Loading is all or nothing: in the cut-off text the first item is complete, yet it must
        // not appear either.
        const LayoutSummary loaded = LoadProfile(4);
        EXPECT_EQ(loaded.Problems, std::vector<std::string>{c.Problem});
        ASSERT_EQ(List.Count(), 1);
        EXPECT_EQ(List[0]->Kind, ItemKind::Large);
        EXPECT_EQ(ViewOf(*List[0]).X, 7);
        List.DestroyAllItems();
    }
}

TEST_F(SettingsFixture, LoadProfileReplacesTheItemsAndDeleteRemovesTheFile) {
    WriteText(DataFile("vorda-profile-4.ini"), "New \"Small\" X 1 End New \"Medium\" X 2 End");
    Read("New \"Large\" End");
    LoadProfile(4);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List[1]->Kind, ItemKind::Medium);
    DeleteProfileFile(4);
    EXPECT_FALSE(std::filesystem::exists(DataFile("vorda-profile-4.ini")));
    DeleteProfileFile(4); // a failure is ignored
    // A missing profile file counts as an empty layout, so the two items are removed, unlike with
    // a file that is there but broken.
    LoadProfile(4);
    EXPECT_EQ(List.Count(), 0);
}

} // namespace

namespace {

// Stands in for the desktop's credential store. The fields belong to the test object, so they
// outlast TearDown and SetUp, just as a real store outlasts a restart, and tests clear Stored by
// hand where it matters.
class PasswordTest : public SettingsFixture {
public:
    std::optional<std::string> Store; // what the credential store holds
    bool StoreReachable = true;
    // Holds each secret the store accepted, in order, so storing the same one twice shows as two
    // entries.
    std::vector<std::string> Stored;
    // Counts the calls that fail as well, which Stored does not.
    int Attempts = 0;
    int ToldInMemory = 0;

    void SetUp() override {
        SettingsFixture::SetUp();
        // The hooks are set after the base SetUp, and again at each restart a test plays.
        Desktop.Store = [this](const std::string& secret) {
            ++Attempts;
            if (!StoreReachable) {
                // This nested Save must not ask the store again, or the two would call each other
                // without end.
                Save(); // a tick while the store's answer is awaited
                return false;
            }
            Stored.push_back(secret);
            Store = secret;
            return true;
        };
        Desktop.Read = [this] { return StoreReachable ? Store : std::nullopt; };
        Desktop.KeptInMemory = [this] { ++ToldInMemory; };
    }
};

TEST_F(PasswordTest, PasswordInTheFileMovesToTheStoreAndLeavesTheFile) {
    WriteText(DataFile("vorda.ini"), "ProxyUser  \"bob\"\nProxyPassword  \"s3cret\"\n");
    LoadAtStart();
    EXPECT_EQ(Settings.Connection.ProxyPassword, "s3cret");
    EXPECT_TRUE(Settings.Changed) << "the clear-text copy is rewritten at the next tick";
    Save();
    Save();
    EXPECT_EQ(Stored, std::vector<std::string>{"s3cret"}) << "stored once";
    // Searches the files under Home, not only vorda.ini, so a copy in another file would be found
    // too.
    EXPECT_TRUE(FilesHolding(Home, "s3cret").empty());
    EXPECT_NE(FileText(DataFile("vorda.ini")).find("ProxyUser  \"bob\"\n"), std::string::npos);

    TearDown();
    SetUp();
    Stored.clear();
    ASSERT_EQ(Store, "s3cret");
    int reads = 0;
    // Counts the reads for this run only; the SetUp of the next restart puts the usual hook back.
    Desktop.Read = [&] {
        ++reads;
        return Store;
    };
    LoadAtStart();
    EXPECT_EQ(reads, 0) << "without a proxy login the store is not asked";
    EXPECT_TRUE(Settings.Connection.ProxyPassword.empty());

    TearDown();
    SetUp();
    Stored.clear();
    // This is the state the first run left behind: the user name in the file, the password only in
    // the store.
    WriteText(DataFile("vorda.ini"), "ProxyUser  \"bob\"\n");
    LoadAtStart();
    EXPECT_EQ(Settings.Connection.ProxyPassword, "s3cret") << "read back from the store";
    EXPECT_FALSE(Settings.Changed);
    Save();
    EXPECT_TRUE(Stored.empty()) << "unchanged: not stored again";
}

TEST_F(PasswordTest, WithoutAStoreThePasswordStaysInMemoryAndTheUserIsToldOnce) {
    StoreReachable = false;
    LoadAtStart();
    Save();
    EXPECT_EQ(ToldInMemory, 0) << "no password, nothing to tell";
    Settings.Connection.ProxyPassword = "first";
    Save();
    // A new password after the failure is neither offered to the store nor announced; it just
    // replaces the one in memory.
    Settings.Connection.ProxyPassword = "second";
    Save();
    Save();
    EXPECT_EQ(Attempts, 1) << "a failed store is not asked again, nor from a save while it is asked";
    EXPECT_EQ(ToldInMemory, 1);
    EXPECT_EQ(Settings.Connection.ProxyPassword, "second");
    EXPECT_TRUE(FilesHolding(Home, "first").empty());
    EXPECT_TRUE(FilesHolding(Home, "second").empty());
}

} // namespace

} // namespace vorda
