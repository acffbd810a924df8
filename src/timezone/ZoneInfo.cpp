/*
 * Turns the bytes of a TZif file into a table of moments and offsets, and answers from it which
 * offset holds at a UTC moment and which UTC moment a local time means. LoadSystemZone checks the
 * name, reads the file and hands the bytes to ZoneInfo::Parse, which walks them with Bytes and
 * passes the footer text to PosixZoneRule::Parse. Lookups then go through ZoneInfo::At, which uses
 * the table up to its last transition and the footer's rule after it. The conversions from local
 * time are built on At alone: they try offsets and check each one by looking it up again.
 */
#include "timezone/ZoneInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vorda {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so 29 February is its last day and needs no special case.
    // For 1970-01-01 y becomes 1969, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468
    // gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The reverse of DaysFromCivil, for the year alone. January and February belong to the March-based
// year before, hence the one added at the end.
std::int64_t YearOfDays(std::int64_t z) {
    z += 719468;
    // Subtracting 146096 first makes the truncating division round down for negative z.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return yoe + era * 400 + (month <= 2);
}

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(std::int64_t y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Division rounding towards minus infinity. One second before 1970 must be day -1, where plain
// division would give day 0 and so the wrong year.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// --- TZif -----------------------------------------------------------------

class Bytes {
public:
    explicit Bytes(std::string_view data)
        : Data(data) {}
    // Either takes all count bytes or fails with out and At unchanged. At never passes the end, so
    // the subtraction cannot wrap, however large count is.
    bool Take(std::size_t count, std::string_view& out) {
        if (count > Data.size() - At)
            return false;
        out = Data.substr(At, count);
        At += count;
        return true;
    }
    bool Skip(std::size_t count) {
        std::string_view ignored;
        return Take(count, ignored);
    }
    std::string_view Rest() const { return Data.substr(At); }

private:
    std::string_view Data;
    std::size_t At = 0;
};

std::uint64_t BigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    // The cast stops bytes from 0x80 up from being sign-extended over the bits already gathered.
    for (const char c : bytes)
        value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

struct Counts {
    std::uint32_t IsUt = 0, IsStd = 0, Leap = 0, Time = 0, Type = 0, Char = 0;
};

bool ReadHeader(Bytes& in, char& version, Counts& counts) {
    std::string_view header;
    if (!in.Take(44, header) || header.substr(0, 4) != "TZif")
        return false;
    // The version byte follows the four letters; the six counts are four bytes each from byte 20
    // on, in the order of this array.
    version = header[4];
    std::uint32_t* fields[] = {&counts.IsUt, &counts.IsStd, &counts.Leap, &counts.Time, &counts.Type, &counts.Char};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = static_cast<std::uint32_t>(BigEndian(header.substr(20 + 4 * i, 4)));
    // Far beyond any real zone: a file claiming more is not one.
    return counts.Time <= 100000 && counts.Type >= 1 && counts.Type <= 256 && counts.Char <= 10000 &&
           counts.Leap <= 10000 && counts.IsUt <= counts.Type && counts.IsStd <= counts.Type;
}

// Bytes in the block after a header. Times take timeSize bytes, 4 in the first block and 8 in the
// second; each leap entry adds a 4-byte correction to its time.
std::size_t DataSize(const Counts& c, std::size_t timeSize) {
    return c.Time * timeSize + c.Time + c.Type * 6 + c.Char + c.Leap * (timeSize + 4) + c.IsStd + c.IsUt;
}

// --- POSIX TZ strings --------------------------------------------------------

class TzText {
public:
    explicit TzText(std::string_view text)
        : Text(text) {}
    bool AtEnd() const { return At == Text.size(); }
    // The end reads as a NUL character, which is neither digit, letter nor sign, so the scanning
    // loops stop there without a test of their own.
    char Peek() const { return AtEnd() ? '\0' : Text[At]; }
    bool Eat(char c) {
        if (Peek() != c)
            return false;
        ++At;
        return true;
    }
    // "<+0330>" or at least three letters.
    bool Name() {
        if (Eat('<')) {
            const std::size_t close = Text.find('>', At);
            if (close == std::string_view::npos || close - At < 3)
                return false;
            At = close + 1;
            return true;
        }
        const std::size_t start = At;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            ++At;
        return At - start >= 3;
    }
    bool Number(int& value, int most) {
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            return false;
        value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Text[At++] - '0');
            // Checked after each digit, so value cannot overflow on a long row of digits: with a
            // limit of 167, "9999" already fails at 999.
            if (value > most)
                return false;
        }
        return true;
    }
    // [+-]hh[:mm[:ss]], hours up to 167 as TZif's extension allows.
    bool Seconds(std::int32_t& seconds) {
        const bool negative = Eat('-');
        if (!negative)
            Eat('+');
        int h = 0, m = 0, s = 0;
        if (!Number(h, 167))
            return false;
        // Minutes and seconds stay 0 where their colon is absent, but a colon with no number after
        // it fails.
        if (Eat(':') && (!Number(m, 59) || (Eat(':') && !Number(s, 59))))
            return false;
        // The sign covers the whole time: "-1:30" is -5400 seconds, not -3600 + 1800.
        seconds = (h * 3600 + m * 60 + s) * (negative ? -1 : 1);
        return true;
    }

private:
    std::string_view Text;
    std::size_t At = 0;
};

} // namespace

std::optional<PosixZoneRule> PosixZoneRule::Parse(std::string_view text) {
    TzText in(text);
    PosixZoneRule rule;
    std::int32_t west = 0;
    if (!in.Name() || !in.Seconds(west))
        return std::nullopt;
    // POSIX counts offsets west of UTC, this class east, so the sign turns: "CET-1CEST" gives west
    // = -3600 and Standard = 3600.
    rule.Standard = -west;
    if (in.AtEnd())
        return rule;
    if (!in.Name())
        return std::nullopt;
    rule.KeepsDaylight = true;
    // Daylight time is one hour ahead unless the text states its own offset, which replaces this
    // below.
    rule.Daylight = rule.Standard + 3600;
    if (!in.AtEnd() && in.Peek() != ',') {
        if (!in.Seconds(west))
            return std::nullopt;
        rule.Daylight = -west;
    }
    // Reads one ",date[/time]" part into c. It is called for the start and then the end, as both
    // move the same reader.
    const auto change = [&in](Change& c) {
        if (!in.Eat(','))
            return false;
        if (in.Eat('M')) {
            c.Kind = 'M';
            if (!in.Number(c.Month, 12) || c.Month < 1 || !in.Eat('.') || !in.Number(c.Week, 5) || c.Week < 1 ||
                !in.Eat('.') || !in.Number(c.Day, 6))
                return false;
        } else if (in.Eat('J')) {
            c.Kind = 'J';
            if (!in.Number(c.Day, 365) || c.Day < 1)
                return false;
        } else {
            c.Kind = 'D';
            if (!in.Number(c.Day, 365))
                return false;
        }
        // Without a slash the time keeps the default of 7200, 02:00 local.
        return !in.Eat('/') || in.Seconds(c.Time);
    };
    // A zone with daylight saving but no rule follows the US rule, as POSIX says.
    if (in.AtEnd()) {
        // The numbers are day, week and month: the second Sunday of March to the first Sunday of
        // November, both at 02:00 local time.
        rule.Start = {'M', 0, 2, 3, 7200};
        rule.End = {'M', 0, 1, 11, 7200};
        return rule;
    }
    // Text left over after the second change makes the whole string invalid.
    if (!change(rule.Start) || !change(rule.End) || !in.AtEnd())
        return std::nullopt;
    return rule;
}

std::int64_t PosixZoneRule::ChangeUtc(const Change& change, int year, std::int32_t offsetBefore) {
    std::int64_t day = 0; // days since 1970 of the change's date
    if (change.Kind == 'J') {
        // J days leave 29 February uncounted: J60 is 1 March in every year, so leap years need one
        // day more from there on.
        day = DaysFromCivil(year, 1, 1) + change.Day - 1 + (IsLeap(year) && change.Day >= 60 ? 1 : 0);
    } else if (change.Kind == 'D') {
        // Counted from 0 with 29 February included, so day 59 is 29 February in a leap year and 1
        // March otherwise.
        day = DaysFromCivil(year, 1, 1) + change.Day;
    } else {
        const std::int64_t first = DaysFromCivil(year, change.Month, 1);
        // first % 7 may be negative for dates before 1970; adding 11 (4 + 7) keeps the sum
        // positive.
        const int firstWeekday = static_cast<int>(((first % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
        // The first such weekday plus whole weeks; week 5 may overshoot and steps back to the last
        // one. For M10.5.0 in 2024, 1 October is a Tuesday (2), giving 1 + 5 + 28 = 34, then 27.
        int date = 1 + (change.Day - firstWeekday + 7) % 7 + (change.Week - 1) * 7;
        while (date > DaysInMonth(year, change.Month))
            date -= 7;
        day = first + date - 1;
    }
    return day * SecondsPerDay + change.Time - offsetBefore;
}

ZoneOffset PosixZoneRule::At(std::int64_t utc) const {
    if (!KeepsDaylight)
        return {Standard, false};
    const int year = static_cast<int>(YearOfDays(FloorDiv(utc + Standard, SecondsPerDay)));
    // Each change is stated in the local time in force before it: standard time for the start,
    // daylight time for the end. With "CET-1CEST,M3.5.0,M10.5.0/3" both fall at 01:00 UTC.
    const std::int64_t start = ChangeUtc(Start, year, Standard);
    const std::int64_t end = ChangeUtc(End, year, Daylight);
    // Where start is later than end, as south of the equator, daylight saving spans the new year,
    // so standard time is the stretch from end to start. Each change counts from its own second
    // on.
    const bool inDaylight = start < end ? utc >= start && utc < end : !(utc >= end && utc < start);
    return inDaylight ? ZoneOffset{Daylight, true} : ZoneOffset{Standard, false};
}

std::optional<ZoneInfo> ZoneInfo::Parse(std::string_view bytes) {
    Bytes in(bytes);
    char version = 0;
    Counts counts;
    // The first block holds 32-bit times only; version 2 and later repeat it with 64-bit times.
    if (!ReadHeader(in, version, counts) || version < '2' || !in.Skip(DataSize(counts, 4)) ||
        !ReadHeader(in, version, counts))
        return std::nullopt;
    std::string_view times, types, infos;
    if (!in.Take(counts.Time * 8, times) || !in.Take(counts.Time, types) || !in.Take(counts.Type * 6, infos) ||
        !in.Skip(counts.Char + counts.Leap * 12 + counts.IsStd + counts.IsUt))
        return std::nullopt;
    ZoneInfo zone;
    for (std::uint32_t i = 0; i < counts.Type; ++i) {
        const std::string_view info = infos.substr(i * 6, 6);
        // The offset is stored as a two's complement number; passing through 32 bits restores its
        // sign.
        const auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(BigEndian(info.substr(0, 4))));
        if (offset < -25 * 3600 || offset > 26 * 3600)
            return std::nullopt;
        zone.Types.push_back({offset, info[4] != 0});
    }
    for (std::uint32_t i = 0; i < counts.Time; ++i) {
        const auto at = static_cast<std::int64_t>(BigEndian(times.substr(i * 8, 8)));
        const auto type = static_cast<unsigned char>(types[i]);
        // At searches the table by halves and indexes Types with these values, so the times must
        // strictly ascend and each type must exist.
        if (type >= counts.Type || (!zone.Transitions.empty() && at <= zone.Transitions.back()))
            return std::nullopt;
        zone.Transitions.push_back(at);
        zone.TypeAfter.push_back(type);
    }
    // The footer: "\n" TZ string "\n"; an empty string means no rule past the table.
    const std::string_view rest = in.Rest();
    if (rest.size() < 2 || rest.front() != '\n')
        return std::nullopt;
    const std::size_t close = rest.find('\n', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view footer = rest.substr(1, close - 1);
    if (!footer.empty()) {
        zone.Rule = PosixZoneRule::Parse(footer);
        // A footer that cannot be read fails the whole file, so a zone never loses its rule
        // unnoticed.
        if (!zone.Rule)
            return std::nullopt;
    }
    return zone;
}

ZoneOffset ZoneInfo::At(std::int64_t utc) const {
    // Finds the first transition after utc, so the one before it is in force, and a transition
    // counts from its own second. With transitions 100 and 200, utc 100 uses entry 0.
    const auto after = std::upper_bound(Transitions.begin(), Transitions.end(), utc);
    // Tested first, so a zone without transitions is answered by its rule. Without a rule the last
    // recorded type goes on for good.
    if (after == Transitions.end() && Rule)
        return Rule->At(utc);
    if (after == Transitions.begin())
        return Types.front();
    return Types[TypeAfter[static_cast<std::size_t>(std::distance(Transitions.begin(), after)) - 1]];
}

std::int32_t ZoneInfo::StandardOffsetAt(std::int64_t utc) const {
    const ZoneOffset now = At(utc);
    if (!now.DaylightSaving)
        return now.UtcOffset;
    const auto after = std::upper_bound(Transitions.begin(), Transitions.end(), utc);
    if (after == Transitions.end() && Rule)
        return Rule->StandardOffset();
    // Back through the recorded changes to the last standard time, else forward to the next.
    const auto index = static_cast<std::size_t>(std::distance(Transitions.begin(), after));
    for (std::size_t i = index; i-- > 0;)
        if (!Types[TypeAfter[i]].DaylightSaving)
            return Types[TypeAfter[i]].UtcOffset;
    for (std::size_t i = index; i < TypeAfter.size(); ++i)
        if (!Types[TypeAfter[i]].DaylightSaving)
            return Types[TypeAfter[i]].UtcOffset;
    // No recorded change leads to standard time: daylight saving is taken to be one hour.
    return now.UtcOffset - 3600;
}

std::vector<std::int64_t> ZoneInfo::MomentsShowing(std::int64_t local) const {
    // Offsets change at most once or twice within two days: the ones in force a
    // day either side are the candidates.
    std::vector<std::int64_t> moments;
    // When clocks go from +2 to +1 at 01:00 UTC, local 02:30 passes the check with both offsets,
    // as 00:30 and 01:30 UTC. When they go from +1 to +2 at 01:00 UTC, neither offset passes for
    // 02:30, and the list stays empty. On ordinary days both candidates are equal and the second
    // is dropped.
    for (const std::int32_t offset : {At(local - SecondsPerDay).UtcOffset, At(local + SecondsPerDay).UtcOffset}) {
        const std::int64_t utc = local - offset;
        if (At(utc).UtcOffset == offset && std::find(moments.begin(), moments.end(), utc) == moments.end())
            moments.push_back(utc);
    }
    std::sort(moments.begin(), moments.end());
    return moments;
}

int ZoneInfo::Occurrences(std::int64_t local) const {
    return static_cast<int>(MomentsShowing(local).size());
}

std::int64_t ZoneInfo::UtcFromLocal(std::int64_t local) const {
    const std::vector<std::int64_t> moments = MomentsShowing(local);
    if (!moments.empty())
        return moments.front();
    const std::int32_t before = At(local - SecondsPerDay).UtcOffset;
    const std::int32_t after = At(local + SecondsPerDay).UtcOffset;

    // Skipped: the clocks changed between local - before and local - after (UTC);
    // the change itself is the first moment that exists after the gap.
    std::int64_t low = local - std::max(before, after), high = local - std::min(before, after);
    const std::int32_t lowOffset = At(low).UtcOffset;
    // Halves the span while low keeps the old offset and high does not, until they are one second
    // apart. For 02:30 skipped between +1 and +2, the span is 00:30 to 01:30 UTC and the result
    // 01:00.
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (At(middle).UtcOffset == lowOffset ? low : high) = middle;
    }
    return high;
}

bool IsZoneName(std::string_view name) {
    if (name.empty() || name.size() > 255)
        return false;
    std::size_t partStart = 0;
    // Runs one step past the end so that the last part is checked like the others. A slash at
    // either end or two in a row give an empty part, so absolute paths are refused.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..")
                return false;
            partStart = i + 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '+' && c != '-')
            return false;
    }
    return true;
}

std::shared_ptr<const ZoneInfo> LoadSystemZone(std::string_view name) {
    if (!IsZoneName(name))
        return nullptr;
    const char* folder = std::getenv("TZDIR");
    // An empty TZDIR counts as unset.
    const std::string path = std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + std::string(name);
    // Read through stdio: a file stream would first set up the C++ locale, which costs the first
    // clock's window more than the reading.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    constexpr std::size_t limit = 1 << 20;
    std::string bytes;
    char buffer[16384];
    std::size_t got = 0;
    // Stops once more than limit bytes are held, so a huge file is turned down without being read
    // to its end.
    while (bytes.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || bytes.size() > limit)
        return nullptr;
    std::optional<ZoneInfo> zone = ZoneInfo::Parse(bytes);
    return zone ? std::make_shared<const ZoneInfo>(std::move(*zone)) : nullptr;
}

} // namespace vorda
