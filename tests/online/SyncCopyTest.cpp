// Applying a downloaded layout: the old one is kept beside it, only cities and
// items are taken, and a copy that cannot be stored changes nothing.
#include "online/SyncCopy.h"
#include "settings/SettingsFixture.h"

namespace vorda {

namespace {

// Collects the names in list order, so that one comparison checks the number, the order and the
// cities of the items. Each item must have its City set, since the pointer is followed directly.
std::vector<std::string> CityNames(const ItemList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]->City->Name);
    return names;
}

// Two clocks but a single City line: "Greenwich" is found without one, which is why this text
// gives one user city and not two.
const std::string Before = "City \"Old Place\" 2.000 0 0 0 0 0 0\n"
                           "New \"Large\"\n X  1\n Y  2\n City  \"Old Place\"\nEnd\n"
                           "New \"Small\"\n X  3\n Y  4\n City  \"Greenwich\"\nEnd\n";
// The first four lines are connection options that must have no effect. Below them stand one user
// city and the one clock that uses it.
const std::string Downloaded = "ProxyHost  \"proxy.evil.example\"\nProxyEnabled  1\nProxyAuto  0\nDisableInternet\n"
                               "City \"New Place\" 5.500 0 0 0 0 0 0\n"
                               "New \"Medium\"\n X  300\n Y  400\n City  \"New Place\"\nEnd\n";

} // namespace

TEST_F(SettingsFixture, DownloadReplacesOnlyTheLayoutAndKeepsTheOldOne) {
    Read(Before);
    // Taken before the download is applied, because afterwards SyncCopyText would describe the new
    // layout.
    const std::string oldLayout = SyncCopyText();
    ASSERT_EQ(CityNames(List), (std::vector<std::string>{"Old Place", "Greenwich"}));

    ASSERT_TRUE(ApplyDownloadedLayout(*Files, Downloaded).Applied);
    EXPECT_EQ(FileText(DataFile(kBeforeSyncFileName)), oldLayout);
    // The copy is stored word for word, proxy lines included. They are passed over when the layout
    // is applied, not when it is saved.
    EXPECT_EQ(FileText(DataFile(kSyncFileName)), Downloaded);
    EXPECT_EQ(CityNames(List), std::vector<std::string>{"New Place"});
    // One and not two: the old user city is replaced, not joined by the new one. Stopping here on
    // a wrong count also protects the access to index 0 below.
    ASSERT_EQ(Cities.UserCityCount(), 1);
    EXPECT_EQ(Cities.UserCity(0).Name, "New Place");
    EXPECT_EQ(ViewOf(*List[0]).X, 300);
    // The other lines of the download are not applied.
    EXPECT_EQ(Settings.Connection.ProxyHost, "");
    EXPECT_TRUE(Settings.Connection.ProxyAuto);
    EXPECT_FALSE(Settings.DisableInternet);
}

TEST_F(SettingsFixture, DownloadThatCannotBeStoredChangesNothing) {
    Read(Before);
    // Before is read once for both rounds, so the second round also depends on the first having
    // left the layout alone.
    for (const char* blocked : {kBeforeSyncFileName, kSyncFileName}) {
        SCOPED_TRACE(blocked);
        std::filesystem::create_directory(DataFile(blocked)); // no file can replace a folder
        EXPECT_FALSE(ApplyDownloadedLayout(*Files, Downloaded).Applied);
        EXPECT_EQ(CityNames(List), (std::vector<std::string>{"Old Place", "Greenwich"}));
        // The download holds one user city as well, so it is the names above that tell the two
        // layouts apart. This count catches cities that were added (2) or cleared (0).
        EXPECT_EQ(Cities.UserCityCount(), 1);
        // If the folder stayed, the second round would still meet the first obstacle and say
        // nothing about the second file name.
        std::filesystem::remove(DataFile(blocked));
    }
}

TEST_F(SettingsFixture, DownloadThatDoesNotReadCleanlyChangesNothingAndSaysWhy) {
    // One complete item, so an unfinished or wrong item that a case appends is reported as item 2.
    const std::string good = "City \"New Place\" 5.500 0 0 0 0 0 0\n"
                             "New \"Medium\"\n X  300\n Y  400\n City  \"New Place\"\nEnd\n";
    // Complete down to both End lines, which leaves month 13 and day 45 as the reason for the
    // refusal. The message counts alarms from 1, so "Alarm 0" in the text is reported as Alarm 1.
    const std::string alarm = "New \"Small\"\n X  5\n Y  6\n Alarm 0\n  AlarmOn  1\n  AlarmTime 7 30 0 0 \n"
                              "  AlarmDate 2099 13 45 \n End\nEnd\n";
    const struct {
        const char* Name;
        std::string Text;
        std::string Problem;
    } cases[] = {
        {"an item cut off", good + "New \"Large\"\n X  10\n Y  20\n ColorName  \"Umi\"\n",
         "item 2 ends before its \"End\""},
        {"cut inside a note", good + "New \"Large\"\n  AttachNote\n   Text \"Call", "item 2 ends before its \"End\""},
        {"cut inside an alarm", good + "New \"Large\"\n Alarm 0\n  AlarmOn  1\n", "item 2 ends before its \"End\""},
        {"a date out of range", good + alarm, "item 2 (Small), Alarm 1: AlarmDate 2099 13 45 is out of range"},
        {"a city line cut off", good + "City \"Other\" 1.000 0 0", "the last line is cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Read(Before);
        const DownloadOutcome outcome = ApplyDownloadedLayout(*Files, c.Text);
        EXPECT_FALSE(outcome.Applied);
        EXPECT_EQ(outcome.Problem, c.Problem);
        EXPECT_EQ(CityNames(List), (std::vector<std::string>{"Old Place", "Greenwich"}));
        EXPECT_EQ(Cities.UserCityCount(), 1);
        // A text that does not read is refused before either file is written. As no round leaves a
        // file behind, the same check stays valid for the next one.
        EXPECT_FALSE(std::filesystem::exists(DataFile(kBeforeSyncFileName)));
        EXPECT_FALSE(std::filesystem::exists(DataFile(kSyncFileName)));
        // The items go first because they point to their cities. Both are emptied so that the next
        // Read(Before) starts from nothing.
        List.DestroyAllItems();
        Cities.ClearUserCities();
    }
    EXPECT_TRUE(ApplyDownloadedLayout(*Files, good).Applied) << "the same layout without the broken part";
}

TEST_F(SettingsFixture, QuestionNamesWhatEachSideHolds) {
    // Two user cities, a feed, an exchange rate and a clock with a note. That last item counts
    // twice, once as a clock and once as a note.
    const std::string remote = "City \"A\" 1.000 0 0 0 0 0 0\nCity \"B\" 2.000 0 0 0 0 0 0\n"
                               "New \"FeedLarge\"\n URL \"http://x/\"\nEnd\n"
                               "New \"FXRATE\"\nEnd\nNew \"Small\"\n  AttachNote\n   Text \"n\"\n  End\nEnd\n";
    Read(Before);
    EXPECT_EQ(SyncQuestionText("Replace?", ReadLayoutSummary(SyncCopyText(), LayoutSource::ServiceCopy),
                               ReadLayoutSummary(remote, LayoutSource::ServiceCopy)),
              "Replace?\n\nThis computer: 2 clocks, 0 feeds, 0 exchange rates, 0 notes, 1 user city\n"
              "Settings service: 1 clock, 1 feed, 1 exchange rate, 1 note, 2 user cities");
    // An empty summary shows zeros. Logos are named when there is one, as the question above has
    // no "0 logos", and the item is counted although its End is missing.
    EXPECT_EQ(SyncQuestionText("Replace?", {}, ReadLayoutSummary("New \"Logo\"\n", LayoutSource::ServiceCopy)),
              "Replace?\n\nThis computer: 0 clocks, 0 feeds, 0 exchange rates, 0 notes, 0 user cities\n"
              "Settings service: 0 clocks, 0 feeds, 0 exchange rates, 1 logo, 0 notes, 0 user cities"
              " (it does not read cleanly: item 1 ends before its \"End\")");
}

TEST_F(SettingsFixture, PutSendsTheTransferFileItWrote) {
    Read(Before);
    const std::string text = WriteTransferFile(*Files);
    EXPECT_EQ(text, SyncCopyText());
    EXPECT_EQ(FileText(DataFile(kSyncFileName)), text);
    // Three empty texts would agree with each other too, so this makes sure that the user city is
    // really in them.
    EXPECT_NE(text.find("City \"Old Place\""), std::string::npos);
}

} // namespace vorda
