/*
 * Checks the text of a calendar event from its parts up to the whole file. Escaping, line folding
 * and UTC times are compared with exact strings. The last test writes a complete event to a
 * temporary file, runs a Python script on it and compares what the script prints, so that a
 * separate program judges the result.
 */
#include "base/CalendarEvent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorda {

namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, 0);
}

// A CR LF pair gives one line break escape, and so does a CR or an LF alone, as the end of the
// third text shows.
TEST(CalendarEventTest, TextValuesEscapeTheirSpecialCharacters) {
    const struct {
        const char* Text;
        const char* Escaped;
    } cases[] = {
        {"Tokyo Tue 09:00, London Tue 00:00", "Tokyo Tue 09:00\\, London Tue 00:00"},
        {"a;b\\c", "a\\;b\\\\c"},
        {"line\r\nnext\nlast\r", "line\\nnext\\nlast\\n"},
        {"bell\a tab\t", "bell tab\t"}, // control characters other than tab are not allowed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CalendarEscapedText(c.Text), c.Escaped);
    }
}

// The limit does not count the line break itself: 75 octets fit, and a 76th moves behind CR LF and
// a space.
TEST(CalendarEventTest, FoldingKeepsLinesTo75OctetsAndCharactersWhole) {
    EXPECT_EQ(CalendarFoldedLine("SUMMARY:short"), "SUMMARY:short\r\n");
    const std::string exact(75, 'x');
    EXPECT_EQ(CalendarFoldedLine(exact), exact + "\r\n");
    EXPECT_EQ(CalendarFoldedLine(exact + "y"), exact + "\r\n y\r\n");
    // A two-octet character across the 75th octet moves whole to the next line.
    const std::string accented = std::string(74, 'a') + "\xC3\xA9" + "b";
    EXPECT_EQ(CalendarFoldedLine(accented), std::string(74, 'a') + "\r\n \xC3\xA9" + "b\r\n");
    // Continuation lines hold a space and 74 octets.
    const std::string folded = CalendarFoldedLine(std::string(75 + 74 + 3, 'z'));
    EXPECT_EQ(folded, std::string(75, 'z') + "\r\n " + std::string(74, 'z') + "\r\n zzz\r\n");
}

TEST(CalendarEventTest, UtcTimesAreWholeSecondsWithZ) {
    EXPECT_EQ(CalendarUtcText(At(2027, 1, 5, 0, 0)), "20270105T000000Z");
    EXPECT_EQ(CalendarUtcText(At(2027, 12, 31, 23, 59, 59)), "20271231T235959Z");
    // A tenth of a millisecond before midnight rounds up, and the carry reaches the day: 4 January
    // becomes the 5th.
    EXPECT_EQ(CalendarUtcText(At(2027, 1, 4, 23, 59, 59) + 0.9999 / 86400), "20270105T000000Z");
}

// The file a calendar program reads: a strict reader (Python's icalendar, with line checks of its own) takes it whole.
TEST(CalendarEventTest, AStrictReaderReadsTheEvent) {
    CalendarEvent event;
    event.Uid = "3f2b7c1e-9d4a-4c55-8e0f-1a2b3c4d5e6f@vorda.example";
    event.Stamp = At(2027, 1, 3, 1, 48, 53);
    event.Start = At(2027, 1, 5, 0, 0);
    event.End = At(2027, 1, 5, 1, 0);
    event.Summary =
        "Meeting: Tokyo, London, New York, S\xC3\xA3o Paulo; D\xC3\xBCsseldorf and \xE6\x9D\xB1\xE4\xBA\xAC";
    event.Description = "Tokyo Tue 09:00\nLondon Tue 00:00\nNew York Mon 19:00\nS\xC3\xA3o Paulo Mon 21:00\n"
                        "Kolkata Tue 05:30\nKiritimati Tue 14:00, back\\slash";
    const std::string text = CalendarText(event);

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "vorda-planner-event.ics";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the reader starts. Binary mode keeps the CR LF line ends as they are.
    std::ofstream(file, std::ios::binary) << text;
    // The path is quoted for the shell, and error output joins the normal output so that a failure
    // message can show it.
    const std::string command = std::string(VORDA_SYSTEM_PYTHON) + " " + VORDA_SOURCE_DIR +
                                "/tests/base/read_calendar.py '" + file.string() + "' 2>&1";
    FILE* reader = ::popen(command.c_str(), "r");
    ASSERT_NE(reader, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, reader) != nullptr)
        output += buffer;
    // pclose waits for the script and gives its exit status. The file is removed before the status
    // is checked, since a failed assertion leaves the test at once.
    const int status = ::pclose(reader);
    std::filesystem::remove(file);
    ASSERT_EQ(status, 0) << output << "\n" << text;
    // The summary must come back unfolded and unescaped, just as it was set above. Line breaks of
    // the description are printed as |.
    EXPECT_EQ(output, "VERSION=2.0\n"
                      "DTSTAMP=2027-01-03 01:48:53\n"
                      "DTSTART=2027-01-05 00:00:00\n"
                      "DTEND=2027-01-05 01:00:00\n"
                      "UID=" +
                          event.Uid +
                          "\n"
                          "SUMMARY=" +
                          event.Summary +
                          "\n"
                          "DESCRIPTION=Tokyo Tue 09:00|London Tue 00:00|New York Mon 19:00|S\xC3\xA3o Paulo Mon "
                          "21:00|Kolkata Tue 05:30|Kiritimati Tue 14:00, back\\slash\n");
}

} // namespace

} // namespace vorda
