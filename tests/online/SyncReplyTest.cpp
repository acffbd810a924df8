// Reading the settings service's reply, and what the dialog does next.
#include "online/SyncReply.h"

#include <gtest/gtest.h>

namespace vorda {

namespace {

// Puts a complete head, ended by its empty line, in front of the body. Cases about the head itself
// write out the whole reply instead.
std::string Reply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// Holds one user city and one item block, so HoldsLayout accepts it. It is compared byte for byte
// after reading, down to the last line feed.
const std::string Layout = "City  \"Home\" 1.000 0 0 0 0 0 0\nNew \"Large\"\n X  10\nEnd\n";

} // namespace

TEST(SyncReply, ReadingTable) {
    using Outcome = SyncReplyDef::Outcome;
    // The time text after "OK" and its separator may have at most 63 characters: 61 spaces and
    // "12" are read as 12, one space more makes the reply Invalid. The number must fit int64_t,
    // whose largest value has 19 digits, so the 20 nines fail. Without an empty line there is no
    // body, and the reply is Refused with nothing after "Error : ". A NUL ends the text: the
    // length 8 covers "OK 3\nNew", and "tail" never reaches FileText.
    const struct {
        const char* Name;
        std::string Reply;
        Outcome Result;
        std::string Status;
        int64_t Time;
        std::string File;
    } cases[] = {
        {"OK with a change time", Reply("OK 1700000000\n"), Outcome::Ok, "", 1700000000, ""},
        {"ok in small letters, any separator", Reply("ok:42\n"), Outcome::Ok, "", 42, ""},
        {"a get with a file text", Reply("OK 5\n" + Layout), Outcome::Ok, "", 5, Layout},
        {"no line feed", Reply("OK 77"), Outcome::Ok, "", 77, ""},
        {"carriage return before the line feed", Reply("OK 77\r\nx"), Outcome::Ok, "", 77, "x"},
        {"head ended by a lone line feed", "HTTP/1.0 200 OK\n\nOK 9\n", Outcome::Ok, "", 9, ""},
        {"not OK is shown whole", Reply("Unknown ID\nsecond line"), Outcome::Refused, "Error : Unknown ID\nsecond line",
         0, ""},
        {"empty body", Reply(""), Outcome::Refused, "Error : ", 0, ""},
        {"no head end", "HTTP/1.0 200 OK\r\nOK 1\n", Outcome::Refused, "Error : ", 0, ""},
        {"63-character time", Reply("OK " + std::string(61, ' ') + "12\n"), Outcome::Ok, "", 12, ""},
        {"64-character time", Reply("OK " + std::string(62, ' ') + "12\n"), Outcome::Invalid, "Invalid response", 0,
         ""},
        {"time that is no number", Reply("OK soon\n"), Outcome::Invalid, "Invalid response", 0, ""},
        {"time missing", Reply("OK\n"), Outcome::Invalid, "Invalid response", 0, ""},
        {"time too large", Reply("OK 99999999999999999999\n"), Outcome::Invalid, "Invalid response", 0, ""},
        {"NUL ends the reply", Reply(std::string("OK 3\nNew", 8) + '\0' + "tail"), Outcome::Ok, "", 3, "New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All four fields are compared in each case, so a refused or invalid reply must also leave
        // the time 0 and the file text empty.
        const SyncReplyDef read = ReadSyncReply(c.Reply);
        EXPECT_EQ(read.Result, c.Result);
        EXPECT_EQ(read.Status, c.Status);
        EXPECT_EQ(read.RemoteChangeTime, c.Time);
        EXPECT_EQ(read.FileText, c.File);
    }
}

TEST(SyncReply, NextStepByActionAndChangeTimes) {
    using Next = SyncStepDef::Next;
    // With Check, 200 against a local 100 asks to get, 100 against 200 asks to put, and 150
    // against 150 ends the exchange. For Get an OK with a time is not enough: when the text holds
    // no layout, be it empty or an HTML page, the step is ShowError instead of ApplyDownload.
    const struct {
        const char* Name;
        SyncAction Action;
        std::string Body;
        int64_t Local;
        Next What;
        std::string Status;
        std::string Question;
    } cases[] = {
        {"check, remote newer", SyncAction::Check, "OK 200\n", 100, Next::AskGet, "Local settings out of date",
         "Local settings are out of date. Are you sure you want to replace them?"},
        {"check, remote older", SyncAction::Check, "OK 100\n", 200, Next::AskPut, "",
         "Remote settings are out of date. Are you sure you want to replace them?"},
        {"check, equal", SyncAction::Check, "OK 150\n", 150, Next::AlreadyUpToDate, "Already synchronized", ""},
        {"put", SyncAction::Put, "OK 300\n", 100, Next::FinishPut, "Updated remote settings", ""},
        {"get", SyncAction::Get, "OK 300\n" + Layout, 100, Next::ApplyDownload, "Updated local settings", ""},
        {"get of an empty copy", SyncAction::Get, "OK 0\n", 100, Next::ShowError, "Invalid response", ""},
        {"get of a text without items or cities", SyncAction::Get, "OK 300\n<html>Service down</html>\n", 100,
         Next::ShowError, "Invalid response", ""},
        {"refused", SyncAction::Put, "Unknown ID", 100, Next::ShowError, "Error : Unknown ID", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const SyncStepDef step = NextSyncStep(c.Action, Reply(c.Body), c.Local);
        EXPECT_EQ(step.What, c.What);
        EXPECT_EQ(step.Status, c.Status);
        EXPECT_EQ(step.Question, c.Question);
    }
    const SyncStepDef equal = NextSyncStep(SyncAction::Check, Reply("OK 150\n"), 150);
    EXPECT_EQ(equal.Notice, "Local and remote settings are already up to date.");
    // ApplyDownload needs the time and the text from the same reply, so the step must carry both
    // on unchanged.
    const SyncStepDef get = NextSyncStep(SyncAction::Get, Reply("OK 300\n" + Layout), 100);
    EXPECT_EQ(get.RemoteChangeTime, 300);
    EXPECT_EQ(get.FileText, Layout);
}

// The first word of a line decides. Leading blanks are skipped, "Newish" is not "New", and a
// quoted "New" after another word does not count.
TEST(SyncReply, LayoutIsAUserCityOrAnItemBlock) {
    EXPECT_TRUE(HoldsLayout("New \"Large\"\nEnd\n"));
    EXPECT_TRUE(HoldsLayout("  City \"Home\" 1.000 0 0 0 0 0 0\n"));
    EXPECT_FALSE(HoldsLayout(""));
    EXPECT_FALSE(HoldsLayout("ProxyHost  \"evil.example\"\nNewish\n"));
    EXPECT_FALSE(HoldsLayout("Label \"New\"\n"));
}

} // namespace vorda
