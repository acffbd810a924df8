// City times from the system's zoneinfo: the reader of zoneinfo files and TZ
// rules against the C library, every shipped city at every hour, the changes
// that the nth-weekday model cannot express, local times that are skipped or
// repeated, and zone names that could point outside the zoneinfo folder.

#include "base/DateTime.h"
#include "base/Tokens.h"
#include "timezone/CityClock.h"
#include "timezone/CityTables.h"
#include "timezone/ConverterMoment.h"
#include "timezone/ZoneInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vorda {

namespace {

const std::string kSource = VORDA_SOURCE_DIR;

// timegm reads the fields as UTC whatever TZ says, so expected moments stay the same while a
// ReferenceZone is alive. tm counts years from 1900 and months from 0.
std::int64_t Utc(int y, int mo, int d, int h, int mi = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    return static_cast<std::int64_t>(timegm(&tm));
}

// The C library's answer for the zone named by TZ.
class ReferenceZone final {
public:
    // TZ belongs to the whole process, so the zone holds for all code until the destructor puts
    // the old value back. The leading colon makes the C library take the text as a zoneinfo name
    // rather than a POSIX rule, and tzset applies it.
    explicit ReferenceZone(const std::string& zone) {
        const char* old = std::getenv("TZ");
        // Copied before setenv runs, since that call may invalidate the pointer from getenv. An
        // unset TZ is remembered as nullopt, so that it is unset again later.
        Saved = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TZ", (":" + zone).c_str(), 1);
        ::tzset();
    }
    ~ReferenceZone() {
        if (Saved)
            ::setenv("TZ", Saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, at the wrong moment.
    ReferenceZone(const ReferenceZone&) = delete;
    ReferenceZone& operator=(const ReferenceZone&) = delete;

    // Static because the zone lives in TZ, not in the object: the answer is for the named zone
    // only while a ReferenceZone exists. localtime_r need not call tzset itself, so it relies on
    // the constructor having done so.
    static ZoneOffset At(std::int64_t utc) {
        const auto t = static_cast<std::time_t>(utc);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {static_cast<std::int32_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
    }

private:
    std::optional<std::string> Saved;
};

void LoadShippedCities(CityTables& tables) {
    // ASSERT_TRUE returns without a value, so this helper must be void; a failure leaves the
    // helper, not the calling test.
    ASSERT_TRUE(tables.Load(kSource + "/data/cities.dat"));
}

// Only the zone is filled in, so the expected offsets cannot come from the city's own offset and
// rule.
CityDef CityOfZone(const std::string& zone) {
    CityDef city;
    city.Name = zone;
    city.Zone = zone;
    return city;
}

} // namespace

// Cities sharing a zone must show the same time, so each zone is compared once, through its first
// city. The map keeps pointers into tables, which therefore must not be reloaded during the test.
TEST(ZoneInfo, EveryShippedCityShowsItsZonesTimeAtEveryHourAndNoon) {
    CityTables tables;
    LoadShippedCities(tables);
    std::map<std::string, std::vector<const CityDef*>> byZone;
    for (int i = 0; i < tables.CityCount(); ++i) {
        ASSERT_FALSE(tables.City(i).Zone.empty()) << tables.City(i).Name << " has no zone record";
        byZone[tables.City(i).Zone].push_back(&tables.City(i));
    }
    const std::int64_t yearStart = Utc(2027, 1, 1, 0), yearEnd = Utc(2028, 1, 1, 0);
    int agreeing = 0;
    for (const auto& [zone, cities] : byZone) {
        SCOPED_TRACE(zone);
        ReferenceZone reference(zone);
        const CityDef& city = *cities.front();
        // Without a zone the city would fall back on its offset and rule, and the comparison below
        // would no longer test the zone file.
        ASSERT_NE(CityZone(city), nullptr) << "the system's zoneinfo has it";
        bool same = true;
        // Compares offset, daylight flag and the displayed clock. Read as if it were UTC, the
        // local time must be exactly the offset ahead of the moment: at +2, noon UTC has to read
        // 14:00.
        const auto check = [&](std::int64_t utc) {
            const ZoneOffset expected = ReferenceZone::At(utc);
            const CityMoment moment = CityTimeAt(city, DateTimeOfUnixSeconds(utc), false);
            if (moment.OffsetHours * 3600 != expected.UtcOffset || moment.DaylightSaving != expected.DaylightSaving ||
                UnixSecondsOf(moment.Local) != utc + expected.UtcOffset) {
                // Only the first difference in a zone is reported, as one wrong rule could fail
                // for thousands of hours.
                if (same)
                    ADD_FAILURE() << "differs at " << utc << ": " << moment.OffsetHours << " h against "
                                  << expected.UtcOffset << " s";
                same = false;
            }
        };
        // The hourly pass covers 2027 with the end excluded. The noon pass after it starts from
        // 12:00 UTC and subtracts the zone's offset: at +9 it asks about 03:00 UTC, which is noon
        // there.
        for (std::int64_t utc = yearStart; utc < yearEnd; utc += 3600)
            check(utc);
        // Local noon of every day of six years.
        for (std::int64_t day = Utc(2027, 1, 1, 12); day < Utc(2033, 1, 1, 12); day += 86400)
            check(day - ReferenceZone::At(day).UtcOffset);
        // A zone counts with all its cities, so the total reaches CityCount only if every zone
        // agreed.
        agreeing += same ? static_cast<int>(cities.size()) : 0;
    }
    EXPECT_EQ(agreeing, tables.CityCount());
}

TEST(ZoneInfo, ChangesTheNthWeekdayModelCannotExpress) {
    // Daylight is the zone file's own flag, not a sign of a higher offset: Casablanca has it set
    // at +0 and clear at +1.
    const struct {
        const char* Zone;
        std::int64_t Utc;
        double Hours;
        bool Daylight;
    } cases[] = {
        // Berlin: 02:00 CET becomes 03:00 CEST at 01:00 UTC; back at 01:00 UTC in October.
        {"Europe/Berlin", Utc(2027, 3, 28, 0, 59), 1, false},
        {"Europe/Berlin", Utc(2027, 3, 28, 1), 2, true},
        {"Europe/Berlin", Utc(2027, 3, 28, 2), 2, true},
        {"Europe/Berlin", Utc(2027, 10, 31, 0, 59), 2, true},
        {"Europe/Berlin", Utc(2027, 10, 31, 1), 1, false},
        // New York: at 02:00 local, 07:00 and 06:00 UTC.
        {"America/New_York", Utc(2027, 3, 14, 6, 59), -5, false},
        {"America/New_York", Utc(2027, 3, 14, 7), -4, true},
        {"America/New_York", Utc(2027, 11, 7, 5, 59), -4, true},
        {"America/New_York", Utc(2027, 11, 7, 6), -5, false},
        // Lord Howe Island's half hour of daylight saving.
        {"Australia/Lord_Howe", Utc(2027, 1, 15, 0), 11, true},
        {"Australia/Lord_Howe", Utc(2027, 7, 15, 0), 10.5, false},
        // Casablanca is at +0 during Ramadan (February 2027) and at +1 otherwise.
        {"Africa/Casablanca", Utc(2027, 2, 15, 12), 0, true},
        {"Africa/Casablanca", Utc(2027, 5, 15, 12), 1, false},
        // Cairo's summer time ends on the last Thursday of October: 31 October in 2030.
        {"Africa/Cairo", Utc(2030, 10, 24, 12), 3, true},
        {"Africa/Cairo", Utc(2030, 11, 1, 12), 2, false},
        // Santiago's ends on the first Sunday of April, 7 April in 2029.
        {"America/Santiago", Utc(2029, 4, 1, 12), -3, true},
        {"America/Santiago", Utc(2029, 4, 8, 12), -4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + " at " + std::to_string(c.Utc));
        const CityDef city = CityOfZone(c.Zone);
        const CityMoment moment = CityTimeAt(city, DateTimeOfUnixSeconds(c.Utc), false);
        EXPECT_DOUBLE_EQ(moment.OffsetHours, c.Hours);
        EXPECT_EQ(moment.DaylightSaving, c.Daylight);
        // Made after CityTimeAt has answered, so the city's result is obtained before TZ names its
        // zone.
        ReferenceZone reference(c.Zone);
        EXPECT_EQ(moment.OffsetHours * 3600, ReferenceZone::At(c.Utc).UtcOffset) << "and the C library agrees";
    }

    // The standard offset, daylight saving left out, as the picker lists it.
    const struct {
        const char* Zone;
        std::int64_t Utc;
        double Hours;
    } standard[] = {{"Europe/Berlin", Utc(2027, 7, 1, 12), 1},      {"Australia/Lord_Howe", Utc(2027, 1, 15, 0), 10.5},
                    {"Africa/Casablanca", Utc(2027, 2, 15, 12), 1}, {"America/New_York", Utc(2027, 1, 15, 12), -5},
                    {"America/Santiago", Utc(2029, 1, 15, 12), -4}, {"Asia/Kolkata", Utc(2027, 7, 1, 12), 5.5}};
    for (const auto& s : standard) {
        SCOPED_TRACE(s.Zone);
        EXPECT_DOUBLE_EQ(StandardOffsetHours(CityOfZone(s.Zone), DateTimeOfUnixSeconds(s.Utc)), s.Hours);
    }

    // A city without a zone keeps the described model: +1, summer from midnight of the last Sunday of March.
    CityDef user;
    user.Name = "Home";
    user.UtcOffset = 1;
    user.StartWeek = 5, user.StartDay = 7, user.StartMonth = 3;
    user.EndWeek = 5, user.EndDay = 7, user.EndMonth = 10;
    EXPECT_EQ(CityZone(user), nullptr);
    // At +1 the two moments are 23:30 on 27 March and 00:30 on the 28th, either side of midnight.
    // Berlin's zone would change only at 01:00 UTC, so the second check also shows that the rule
    // is used here.
    const DateTime beforeMidnight = DateTimeOfUnixSeconds(Utc(2027, 3, 27, 22, 30)); // 23:30 local
    EXPECT_FALSE(CityTimeAt(user, beforeMidnight, false).DaylightSaving);
    const DateTime afterMidnight = DateTimeOfUnixSeconds(Utc(2027, 3, 27, 23, 30));
    EXPECT_TRUE(CityTimeAt(user, afterMidnight, false).DaylightSaving) << "from local midnight, as described";
}

TEST(ZoneInfo, SkippedAndRepeatedLocalTimesBothWays) {
    const auto local = [](int y, int mo, int d, int h, int mi) {
        return EncodeDate(y, mo, d) + EncodeTime(h, mi, 0, 0);
    };
    // A repeated time takes the earlier moment: 02:30 in Berlin on 31 October is 00:30 UTC at +2,
    // not 01:30 UTC at +1. A skipped time gives the moment of the change, whatever the minutes.
    const struct {
        const char* Zone;
        DateTime Local;
        std::int64_t Utc;
    } cases[] = {
        // 02:30 does not exist on the spring night: the moment the clocks change.
        {"Europe/Berlin", local(2027, 3, 28, 2, 30), Utc(2027, 3, 28, 1)},
        {"America/New_York", local(2027, 3, 14, 2, 30), Utc(2027, 3, 14, 7)},
        // 02:30 happens twice on the autumn night: the first time, still on summer time.
        {"Europe/Berlin", local(2027, 10, 31, 2, 30), Utc(2027, 10, 31, 0, 30)},
        {"America/New_York", local(2027, 11, 7, 1, 30), Utc(2027, 11, 7, 5, 30)},
        // Ordinary hours either side.
        {"Europe/Berlin", local(2027, 3, 28, 3, 30), Utc(2027, 3, 28, 1, 30)},
        {"America/New_York", local(2027, 11, 7, 12, 0), Utc(2027, 11, 7, 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Zone) + " " + std::to_string(c.Local.Days()));
        const CityDef city = CityOfZone(c.Zone);
        ConverterInputs inputs;
        // The converter takes the day and the time of day apart: the whole day number goes into
        // Date, and the remaining fraction into Time.
        inputs.Date = DateTime(static_cast<double>(DayNumber(c.Local)));
        inputs.Time = c.Local - inputs.Date;
        const DateTime utc = ConvertedMoment(city, false, inputs);
        EXPECT_EQ(UnixSecondsOf(utc), c.Utc);
        // And back: the converter's inputs for that moment show the city's clock then.
        const ConverterInputs shown = InputsAt(city, false, utc);
        const CityMoment moment = CityTimeAt(city, utc, false);
        // Compared with the city's clock rather than with c.Local, because a skipped time does not
        // come back: 02:30 in Berlin becomes 01:00 UTC, which shows as 03:00.
        EXPECT_EQ(UnixSecondsOf(shown.Date + shown.Time), UnixSecondsOf(moment.Local));
    }
}

TEST(ZoneInfo, ZoneNamesStayInsideTheZoneinfoFolder) {
    // A name is made of parts joined by single slashes, none of them empty, "." or "..". Blanks
    // and line ends are refused, while a plus sign and more than two parts are accepted.
    const struct {
        const char* Name;
        bool Valid;
    } names[] = {
        {"Europe/Berlin", true},
        {"America/Argentina/Salta", true},
        {"Etc/GMT+5", true},
        {"UTC", true},
        {"", false},
        {"/etc/passwd", false},
        {"../../etc/passwd", false},
        {"Europe/../../etc", false},
        {"Europe//Berlin", false},
        {"Europe/Berlin/", false},
        {"Europe/Ber lin", false},
        {"Europe/Berlin\n", false},
        {"Europe/./Berlin", false},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(IsZoneName(n.Name), n.Valid);
    }
    EXPECT_EQ(LoadSystemZone("../../etc/passwd"), nullptr);
    // A name with no file behind it gives null just as a refused name does.
    EXPECT_EQ(LoadSystemZone("No/Such_Zone"), nullptr);
    EXPECT_NE(LoadSystemZone("Europe/Berlin"), nullptr);

    // A zone record with such a name is ignored; the city keeps its offset and rule.
    CityTables tables;
    // A tz record applies to the city before it. Refusing the first one must neither fail the load
    // nor disturb the next city, which gets its zone.
    TokenReader in("dt 1\ncn \"Europe\"\nco 0 \"Germany\"\n"
                   "ct 0 \"Berlin\" 1 5 7 3 5 7 10 52.52 13.4\ntz \"../../etc/passwd\"\n"
                   "ct 0 \"Hamburg\" 1 5 7 3 5 7 10 53.55 10\ntz \"Europe/Berlin\"\n");
    ASSERT_TRUE(tables.Load(in));
    ASSERT_EQ(tables.CityCount(), 2);
    EXPECT_EQ(tables.City(0).Zone, "");
    EXPECT_EQ(tables.City(1).Zone, "Europe/Berlin");
}

// Zone files are read whole, in pieces when they are long; one past 1 MiB, or a folder, is not a zone.
TEST(ZoneInfo, ZoneFilesAreReadWholeUpToTheirLimit) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char folder[] = "/tmp/vorda-zones-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string root = folder;
    ASSERT_EQ(::mkdir((root + "/Own").c_str(), 0700), 0);
    std::string berlin;
    {
        std::FILE* in = std::fopen("/usr/share/zoneinfo/Europe/Berlin", "rb");
        ASSERT_NE(in, nullptr);
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            berlin.append(buffer, got);
        std::fclose(in);
    }
    // A failed assertion in here leaves only the lambda, not the test.
    const auto write = [&root](const char* name, const std::string& bytes) {
        std::FILE* out = std::fopen((root + "/Own/" + name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    };
    // The line ends make the file far longer than one 4096-byte buffer. Whether such bytes still
    // form a zone is left to Parse, whose answer on the same string is the expected one below.
    const std::string padded = berlin + std::string(100000, '\n');
    write("Berlin", berlin);
    write("Padded", padded);
    // Fills the file up to 1048577 bytes, one more than 1 MiB, so that it is just past the limit.
    write("Big", berlin + std::string((1 << 20) + 1 - berlin.size(), '\n'));
    ASSERT_EQ(::mkdir((root + "/Own/Folder").c_str(), 0700), 0);
    const char* saved = std::getenv("TZDIR");
    const std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("TZDIR", folder, 1);
    // The results are only stored while TZDIR points to the test's folder. An assertion failing
    // here would leave the test with TZDIR still changed and the folder not removed.
    const std::shared_ptr<const ZoneInfo> own = LoadSystemZone("Own/Berlin");
    const bool paddedRead = LoadSystemZone("Own/Padded") != nullptr;
    const bool bigRead = LoadSystemZone("Own/Big") != nullptr;
    const bool folderRead = LoadSystemZone("Own/Folder") != nullptr;
    if (old)
        ::setenv("TZDIR", old->c_str(), 1);
    else
        ::unsetenv("TZDIR");
    std::filesystem::remove_all(root);

    ASSERT_NE(own, nullptr);
    const std::int64_t summer = Utc(2026, 7, 1, 12, 0);
    // The folder is gone by now, so the zone must answer from what it has read. The outer
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(own->At(summer), (ZoneOffset{7200, true}));
    EXPECT_EQ(paddedRead, ZoneInfo::Parse(padded).has_value()) << "the file is read past its first piece";
    EXPECT_FALSE(bigRead);
    EXPECT_FALSE(folderRead);
}

TEST(ZoneInfo, DamagedZoneFilesAreRefused) {
    const std::optional<ZoneInfo> none = ZoneInfo::Parse("");
    EXPECT_FALSE(none.has_value());
    EXPECT_FALSE(ZoneInfo::Parse("TZif2").has_value());
    // As long as a TZif header, so it is the content and not the length that must be refused.
    EXPECT_FALSE(ZoneInfo::Parse(std::string(44, 'x')).has_value());
    // POSIX offsets count west of Greenwich, so CET-1 is an hour ahead of UTC. Accepted are names
    // in angle brackets, daylight saving without dates, and negative change times. Refused are a
    // two-letter name, month 13, a start without an end, a name without an offset, and anything
    // left over after a complete rule.
    const struct {
        const char* Rule;
        bool Valid;
    } rules[] = {{"CET-1CEST,M3.5.0,M10.5.0/3", true},
                 {"<+0330>-3:30", true},
                 {"EST5EDT", true},
                 {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", true},
                 {"AB-1", false},
                 {"CET-1CEST,M13.5.0,M10.5.0", false},
                 {"CET-1CEST,M3.5.0", false},
                 {"CET", false},
                 {"CET-1CEST,M3.5.0,M10.5.0/3x", false}};
    for (const auto& r : rules) {
        SCOPED_TRACE(r.Rule);
        EXPECT_EQ(PosixZoneRule::Parse(r.Rule).has_value(), r.Valid);
    }
}

} // namespace vorda
