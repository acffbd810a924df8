// Applying a downloaded layout: the old one is kept beside it, only cities and
// items are taken, and a copy that cannot be stored changes nothing.
#include "online/SyncCopy.h"
#include "settings/SettingsFixture.h"

namespace {

// Names come in item order through each item's City pointer, so two items on one city give its
// name twice.
std::vector<std::string> CityNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Items().Count(); ++i)
        names.push_back(Items()[i]->City->Name);
    return names;
}

// Two items but one City line: "Greenwich" is named by an item without being defined here, so it
// does not count as a user city and the count stays 1.
const std::string Before = "City \"Old Place\" 2.000 0 0 0 0 0 0\n"
                           "New \"Large\"\n X  1\n Y  2\n City  \"Old Place\"\nEnd\n"
                           "New \"Small\"\n X  3\n Y  4\n City  \"Greenwich\"\nEnd\n";
// The lines ahead of the City line ask for values opposite to those checked after the download,
// such as ProxyAuto 0 against an expected true.
const std::string Downloaded = "ProxyHost  \"proxy.evil.example\"\nProxyEnabled  1\nProxyAuto  0\nDisableInternet\n"
                               "City \"New Place\" 5.500 0 0 0 0 0 0\n"
                               "New \"Medium\"\n X  300\n Y  400\n City  \"New Place\"\nEnd\n";

} // namespace

TEST_F(SettingsFixture, DownloadReplacesOnlyTheLayoutAndKeepsTheOldOne) {
    Read(Before);
    // Taken before the download is applied, because SyncCopyText describes the layout as it is at
    // the moment of the call.
    const std::string oldLayout = SyncCopyText();
    ASSERT_EQ(CityNames(), (std::vector<std::string>{"Old Place", "Greenwich"}));

    ASSERT_TRUE(ApplyDownloadedLayout(Downloaded));
    EXPECT_EQ(FileText(DataFile(kBeforeSyncFileName)), oldLayout);
    EXPECT_EQ(FileText(DataFile(kSyncFileName)), Downloaded);
    EXPECT_EQ(CityNames(), std::vector<std::string>{"New Place"});
    ASSERT_EQ(UserCityCount(), 1);
    EXPECT_EQ(UserCity(0).Name, "New Place");
    EXPECT_EQ(ViewOf(*Items()[0]).X, 300);
    // The other lines of the download are not applied.
    EXPECT_EQ(ThePrefs().Connection.ProxyHost, "");
    EXPECT_TRUE(ThePrefs().Connection.ProxyAuto);
    EXPECT_FALSE(ThePrefs().DisableInternet);
}

TEST_F(SettingsFixture, DownloadThatCannotBeStoredChangesNothing) {
    Read(Before);
    // The first pass blocks the copy of the old layout, the second the downloaded file. Each
    // folder is removed at the end of its pass, so the second failure has a single cause.
    for (const char* blocked : {kBeforeSyncFileName, kSyncFileName}) {
        SCOPED_TRACE(blocked);
        std::filesystem::create_directory(DataFile(blocked)); // no file can replace a folder
        EXPECT_FALSE(ApplyDownloadedLayout(Downloaded));
        EXPECT_EQ(CityNames(), (std::vector<std::string>{"Old Place", "Greenwich"}));
        EXPECT_EQ(UserCityCount(), 1);
        std::filesystem::remove(DataFile(blocked));
    }
}

TEST_F(SettingsFixture, PutSendsTheTransferFileItWrote) {
    Read(Before);
    const std::string text = WriteTransferFile();
    EXPECT_EQ(text, SyncCopyText());
    EXPECT_EQ(FileText(DataFile(kSyncFileName)), text);
    EXPECT_NE(text.find("City \"Old Place\""), std::string::npos);
}
