/*
 * Checks the logic of the time service without a network or a running clock: reading a daytime
 * reply, timing the next sync, writing and reading exercise lines, and the state changes of the
 * slave link. The tests pass in their own moments and texts, so time moves only as a test steps
 * it. The schedule functions keep their due moment in a variable the caller owns and update it
 * there, while the line buffer and the link remember earlier calls, which makes the order of steps
 * part of those tests.
 */
#include "timesvc/DaytimeReply.h"
#include "timesvc/ExerciseLine.h"
#include "timesvc/SlaveLink.h"
#include "timesvc/SyncSchedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorda {

namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

constexpr const char* kNistLine = "\n55918 11-12-23 14:05:09 00 0 0 50.0 UTC(NIST) * \n";

TEST(DaytimeReply, ReadsTheServiceLineOrFailsWithError) {
    struct Case {
        const char* Reply;
        const char* Status;
        std::optional<DateTime> Utc;
    };
    // The service writes year-month-day, the status text day/month/year without leading zeros:
    // "26-01-05 00:00:00" becomes "5/1/26 0:0:0 GMT".
    const Case cases[] = {
        {kNistLine, "23/12/11 14:5:9 GMT", At(2011, 12, 23, 14, 5, 9)},
        {"60000 26-01-05 00:00:00 00 0 0 0.0 UTC(NIST) *\n", "5/1/26 0:0:0 GMT", At(2026, 1, 5, 0, 0, 0)},
        {"\n55918 11-12-23 14:05\n", "Error", std::nullopt},             // fewer than seven numbers
        {"\n55918 11-02-30 14:05:09 00 0 0\n", "Error", std::nullopt},   // 30 February
        {"\n55918 11-12-23 24:00:00 00 0 0\n", "Error", std::nullopt},   // hour 24
        {"\n55918 123-12-23 14:05:09 00 0 0\n", "Error", std::nullopt},  // not a two-digit year
        {"\n55918 11-12-23 14:05:99999999999\n", "Error", std::nullopt}, // number past int
        {"", "Error", std::nullopt},
        {"Go away\n", "Error", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        const DaytimeResult r = ReadDaytimeReply(c.Reply);
        EXPECT_EQ(r.Status, c.Status);
        // Has to stop the test on a mismatch, because the block below dereferences r.Utc knowing
        // only that c.Utc is set.
        ASSERT_EQ(r.Utc.has_value(), c.Utc.has_value());
        if (c.Utc) {
            EXPECT_DOUBLE_EQ((*r.Utc).Days(), (*c.Utc).Days());
        }
    }
}

TEST(DaytimeReply, IsCompleteOnlyOnceItsLineHasEnded) {
    const std::string reply = kNistLine;
    // The leading line feed alone, or the line cut anywhere before its end, is not yet a reply.
    EXPECT_FALSE(DaytimeReplyComplete("\n"));
    for (size_t cut = 0; cut + 1 < reply.size(); ++cut)
        EXPECT_FALSE(DaytimeReplyComplete(reply.substr(0, cut))) << cut;
    // A caller has to wait for this before reading, since the reader gives the same "Error" for a
    // short piece as for a bad reply. The first 20 characters end in "14:0" and hold six numbers,
    // one fewer than the reader needs.
    EXPECT_TRUE(DaytimeReplyComplete(reply));
    // The first piece alone would have read as "Error": the cut falls inside the time.
    EXPECT_EQ(ReadDaytimeReply(reply.substr(0, 20)).Status, "Error");
}

TEST(SyncSchedule, HourlyFromTenSyncsAtElevenAndTwelveWhateverTheResult) {
    DateTime next;
    const DateTime ten = At(2011, 12, 23, 10, 0, 0);
    EXPECT_EQ(ScheduleNext(1, next, ten), "Next in 1.0 hours");
    EXPECT_DOUBLE_EQ(next.Days(), At(2011, 12, 23, 11, 0, 0).Days());

    // One tick a second up to 12:30; nothing here depends on whether a sync worked.
    std::vector<DateTime> syncs;
    std::string lastText;
    for (int s = 1; s <= 9000; ++s) {
        const DateTime now = ten + s * kOneSecond;
        // Besides reporting that a sync is due, this call moves next on by one period, which is
        // why noon is reached without another ScheduleNext.
        const ScheduleStep step = ShowNext(1, next, now);
        if (step.SyncNow)
            syncs.push_back(now);
        lastText = step.NextText;
        if (s == 1800) {
            EXPECT_EQ(step.NextText, "Next in 0.5 hours");
        }
    }
    ASSERT_EQ(syncs.size(), 2u);
    // Sums of day fractions need not match exactly, hence the tolerance; at a tenth of a second, a
    // sync one tick late would still fail.
    EXPECT_NEAR(syncs[0].Days(), At(2011, 12, 23, 11, 0, 0).Days(), kOneSecond / 10);
    EXPECT_NEAR(syncs[1].Days(), At(2011, 12, 23, 12, 0, 0).Days(), kOneSecond / 10);
    EXPECT_EQ(lastText, "Next in 0.5 hours");
}

TEST(SyncSchedule, ManuallyAndUnknownSchedulesNeverSyncAndShowNothing) {
    const DateTime now = At(2011, 12, 23, 10, 0, 0);
    for (int schedule : {0, 5, -1, 99}) {
        SCOPED_TRACE(schedule);
        DateTime next = now - 1; // long overdue
        for (int tick = 0; tick < 3; ++tick) {
            const ScheduleStep step = ShowNext(schedule, next, now + tick * kOneSecond);
            EXPECT_FALSE(step.SyncNow);
            EXPECT_EQ(step.NextText, "");
        }
        EXPECT_EQ(ScheduleNext(schedule, next, now), "");
        // Without a period the due moment is simply set to now, replacing the overdue one.
        EXPECT_DOUBLE_EQ(next.Days(), now.Days());
    }
}

TEST(SyncSchedule, PeriodsOfTheLongerSchedules) {
    const DateTime now = At(2011, 12, 23, 10, 0, 0);
    // A month is a fixed 30 days, 30 * 24 = 720 hours, whatever the calendar says.
    const std::pair<int, const char*> cases[] = {
        {2, "Next in 24.0 hours"}, {3, "Next in 168.0 hours"}, {4, "Next in 720.0 hours"}};
    for (const auto& [schedule, text] : cases) {
        DateTime next;
        EXPECT_EQ(ScheduleNext(schedule, next, now), text);
        // A saved moment in the past syncs at the first tick, once.
        next = now - 1;
        EXPECT_TRUE(ShowNext(schedule, next, now).SyncNow);
        EXPECT_FALSE(ShowNext(schedule, next, now).SyncNow);
    }
}

TEST(ExerciseLine, WritesTwentyOneBytesWithoutMilliseconds) {
    // 9.999 seconds must still be written as 09: the fraction is cut off, not rounded up to 10.
    const std::string line = ExerciseLine(At(2011, 12, 23, 14, 5, 9) + 999 * kOneSecond / 1000);
    EXPECT_EQ(line, "2011/12/23 14:05:09\r\n");
    EXPECT_EQ(line.size(), 21u);
    EXPECT_EQ(ExerciseLine(At(1900, 1, 1, 0, 0, 0)), "1900/01/01 00:00:00\r\n");
    EXPECT_DOUBLE_EQ((WholeSeconds(At(2011, 12, 23, 14, 5, 9) + 0.4 * kOneSecond)).Days(),
                     At(2011, 12, 23, 14, 5, 9).Days());
}

TEST(ExerciseLine, ReadsAnyFieldWidthAndRejectsWhatIsNoTime) {
    // Padding, extra blanks and text after the seconds do not matter, but the separators, the
    // number of fields and their ranges do.
    const std::pair<const char*, std::optional<DateTime>> cases[] = {
        {"2011/12/23 14:05:09\r\n", At(2011, 12, 23, 14, 5, 9)},
        {"2011/1/2 3:4:5", At(2011, 1, 2, 3, 4, 5)},
        {"  2011/01/02   03:04:05 trailing", At(2011, 1, 2, 3, 4, 5)},
        {"2011/12/23 14:05", std::nullopt},
        {"2011/13/23 14:05:09\r\n", std::nullopt},
        {"2011/12/23 14:60:09\r\n", std::nullopt},
        {"2011-12-23 14:05:09\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, time] : cases) {
        SCOPED_TRACE(text);
        const std::optional<DateTime> read = ReadExerciseLine(text);
        ASSERT_EQ(read.has_value(), time.has_value());
        if (time) {
            EXPECT_DOUBLE_EQ((*read).Days(), (*time).Days());
        }
    }
}

TEST(ExerciseLineBuffer, TakesTheLastCompleteLineAndWaitsForAnUnfinishedOne) {
    // One buffer serves the whole test, so each call starts with whatever unfinished text the
    // previous one left.
    ExerciseLineBuffer buffer;
    // Two lines in one read: the newer one counts.
    EXPECT_EQ(buffer.Add("2011/12/23 14:05:09\r\n2011/12/23 15:00:00\r\n"), "2011/12/23 15:00:00\r\n");
    // A line in two pieces is read once it has ended.
    EXPECT_EQ(buffer.Add("2012/01/01 00:"), std::nullopt);
    // "00:01" completes the held "2012/01/01 00:"; the text after the line end is held in turn
    // until the next call brings its "\r\n".
    EXPECT_EQ(buffer.Add("00:01\r\n2012/01/01 00:00:02"), "2012/01/01 00:00:01\r\n");
    EXPECT_EQ(buffer.Add("\r\n"), "2012/01/01 00:00:02\r\n");
    // Endless text without a line end is not kept.
    EXPECT_EQ(buffer.Add(std::string(200, 'x')), std::nullopt);
    EXPECT_EQ(buffer.Add("2013/02/03 04:05:06\r\n"), "2013/02/03 04:05:06\r\n");
}

TEST(SlaveLink, StatesAndSocketWorkThroughALinkLifetime) {
    SlaveLink link;
    std::vector<std::string> log;
    // The three callbacks write to one log, so it shows the order of socket calls and state
    // changes together.
    link.Open = [&] { log.push_back("open"); };
    link.Close = [&] { log.push_back("close"); };
    link.Changed = [&](SlaveState s) { log.push_back(SlaveStatusText(s)); };
    const auto step = [&](auto event, std::vector<std::string> expected) {
        // Cleared first, so that each expectation covers one event alone.
        log.clear();
        event();
        EXPECT_EQ(log, expected);
    };
    EXPECT_STREQ(SlaveStatusText(link.State()), "Ready");
    step([&] { link.Tick(); }, {}); // not active: the timer does nothing
    step([&] { link.Activate(); }, {"Connecting..", "open"});
    step([&] { link.Tick(); }, {"Reconnecting..", "close", "open"}); // no master yet
    step([&] { link.Tick(); }, {"Reconnecting..", "close", "open"}); // again every second
    step([&] { link.Established(); }, {"Connected"});
    step([&] { link.Tick(); }, {});
    step([&] { link.Lost(); }, {"Disconnected"});
    step([&] { link.Tick(); }, {"Reconnecting..", "close", "open"});
    step([&] { link.Lost(); }, {}); // a failed retry is not reported
    step([&] { link.Established(); }, {"Connected"});
    // "Disconnected" is reported here because the link had been connected; the last step, dropped
    // while still connecting, ends with "close".
    step([&] { link.Deactivate(); }, {"Disconnecting..", "close", "Disconnected"});
    step([&] { link.Tick(); }, {});
    step([&] { link.Established(); }, {}); // late event of the dropped socket
    step([&] { link.Activate(); }, {"Connecting..", "open"});
    step([&] { link.Deactivate(); }, {"Disconnecting..", "close"}); // never connected
}

} // namespace

} // namespace vorda
