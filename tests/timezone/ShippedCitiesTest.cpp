// The shipped city database: against the system's zoneinfo (the model of
// fixed offset plus midnight rules must give each city's real offset at local
// noon on every day of the comparison window, except for the listed cities),
// against a hand-kept table of the cities a traveller checks first, and on the
// picker's map.

#include "base/IndexedArray.h"
#include "base/Tokens.h"
#include "timezone/CityMap.h"
#include "timezone/CitySearch.h"
#include "timezone/CityTables.h"
#include "timezone/CityTexts.h"
#include "timezone/TimeZoneRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vorda {

namespace {

const std::string kSource = VORDA_SOURCE_DIR;

struct Listing {
    std::string Tzdata; // release the listing was made from
    std::string From;
    int Days = 0;
    std::map<int, std::pair<std::string, std::string>> Cities; // index -> zone, name
};

// Lines "index<TAB>zone<TAB>name[<TAB>...]" after a header naming the window.
Listing ReadListing(const std::string& path) {
    Listing out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto window = line.find("comparison window ");
        if (line.starts_with("#")) {
            if (const auto release = line.find("tzdata "); release != std::string::npos)
                out.Tzdata = line.substr(release + 7, line.find(';') - release - 7);
            if (window != std::string::npos) {
                std::istringstream w(line.substr(window + 18));
                std::getline(w, out.From, ',');
                w >> out.Days;
            }
            continue;
        }
        std::istringstream fields(line);
        std::string index, zone, name;
        std::getline(fields, index, '\t');
        std::getline(fields, zone, '\t');
        std::getline(fields, name, '\t');
        out.Cities[std::stoi(index)] = {zone, name};
    }
    return out;
}

// Release of the installed zoneinfo ("2025b"), empty when unknown.
std::string InstalledTzdata() {
    std::ifstream in("/usr/share/zoneinfo/tzdata.zi");
    std::string line;
    std::getline(in, line);
    return line.starts_with("# version ") ? line.substr(10) : std::string();
}

class ScopedTz {
public:
    ScopedTz() {
        const char* tz = std::getenv("TZ");
        Had = tz != nullptr;
        if (Had)
            Saved = tz;
    }
    ~ScopedTz() {
        if (Had)
            setenv("TZ", Saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void Set(const std::string& zone) {
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }

private:
    bool Had = false;
    std::string Saved;
};

// Each test reads the shipped database into tables of its own.
class ShippedCities : public testing::Test {
protected:
    CityTables Tables;

    const CityDef* Shipped(const std::string& name) const {
        for (int i = 0; i < Tables.CityCount(); ++i)
            if (Tables.City(i).Name == name)
                return &Tables.City(i);
        return nullptr;
    }
};

TEST_F(ShippedCities, TablesAreConsistent) {
    Tables.Load(kSource + "/data/cities.dat");
    EXPECT_GT(Tables.Version(), 2000000);
    EXPECT_GE(Tables.CityCount(), 900);
    EXPECT_LE(Tables.CityCount(), 1000);
    for (int i = 0; i < Tables.CountryCount(); ++i) {
        EXPECT_GE(Tables.Country(i).Continent, 0);
        EXPECT_LT(Tables.Country(i).Continent, Tables.ContinentCount());
    }
    std::set<std::string> names;
    for (int i = 0; i < Tables.CityCount(); ++i) {
        const CityDef& c = Tables.City(i);
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(names.insert(c.Name).second) << "names must be unique: settings refer to cities by name";
        EXPECT_GE(c.Country, 0);
        EXPECT_LT(c.Country, Tables.CountryCount());
        EXPECT_LE(std::abs(c.Latitude), 90.0f);
        EXPECT_LE(std::abs(c.Longitude), 180.0f);
        if (c.StartWeek != 0) {
            EXPECT_NO_THROW(EvaluateDaylightSaving(c, EncodeDate(2030, 6, 1), false));
        }
    }
}

TEST_F(ShippedCities, ModelAgreesWithZoneinfoAtLocalNoon) {
    Tables.Load(kSource + "/data/cities.dat");
    const Listing zones = ReadListing(kSource + "/tools/cities/city-zones.txt");
    const Listing inexact = ReadListing(kSource + "/tools/cities/inexact.txt");
    ASSERT_EQ(static_cast<int>(zones.Cities.size()), Tables.CityCount());
    ASSERT_GE(zones.Days, 365 * 6);
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(std::sscanf(zones.From.c_str(), "%d-%d-%d", &y, &m, &d), 3) << zones.From;
    const int firstDay = static_cast<int>(EncodeDate(y, m, d).Days());

    ScopedTz tz;
    std::set<int> differing;
    for (const auto& [index, entry] : zones.Cities) {
        const CityDef& city = Tables.City(index);
        ASSERT_EQ(city.Name, entry.second) << "city-zones.txt does not match cities.dat at " << index;
        tz.Set(entry.first);
        for (int day = firstDay; day < firstDay + zones.Days; ++day) {
            const DateTime noon(day + 0.5);
            const int minutes = OffsetMinutes(city, EvaluateDaylightSaving(city, noon, false));
            const std::time_t utc =
                static_cast<std::time_t>(std::llround((noon - UnixToDateTime(0)) * 86400.0)) - minutes * 60;
            std::tm local{};
            localtime_r(&utc, &local);
            if (local.tm_gmtoff != minutes * 60) {
                differing.insert(index);
                break;
            }
        }
    }
    std::set<int> listed;
    for (const auto& [index, entry] : inexact.Cities)
        listed.insert(index);
    // The listing is exact for the release it was made from; a newer system
    // release may move a few cities, and then the tool should be run again.
    if (InstalledTzdata() == zones.Tzdata)
        EXPECT_EQ(differing, listed);
    else
        std::printf("zoneinfo %s differs from the listing's %s: regenerate with tools/cities\n",
                    InstalledTzdata().c_str(), zones.Tzdata.c_str());
    EXPECT_GE((Tables.CityCount() - static_cast<int>(differing.size())) * 100, Tables.CityCount() * 97);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    return out;
}

// Name, country, zone, offset and daylight rule of the cities a traveller
// checks first, kept by hand beside the generator.
TEST_F(ShippedCities, TravellersTableHolds) {
    Tables.Load(kSource + "/data/cities.dat");
    const Listing zones = ReadListing(kSource + "/tools/cities/city-zones.txt");
    std::map<std::string, std::string> zoneOf;
    for (const auto& [index, entry] : zones.Cities)
        zoneOf[entry.second] = entry.first;

    std::ifstream table(kSource + "/tools/cities/traveller-cities.tsv");
    ASSERT_TRUE(table) << "no traveller-cities.tsv";
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.starts_with("#"))
            continue;
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 6u) << line;
        ++rows;
        SCOPED_TRACE(f[0]);
        const CityDef* city = Shipped(f[0]);
        if (city == nullptr) {
            ADD_FAILURE() << "no city spelt " << f[0];
            continue;
        }
        EXPECT_EQ(Tables.Country(city->Country).Name, f[1]);
        EXPECT_EQ(zoneOf[f[0]], f[2]);
        EXPECT_DOUBLE_EQ(city->UtcOffset, std::stof(f[3]));
        const std::string start = RuleText(city->StartWeek, city->StartDay, city->StartMonth);
        const std::string end = RuleText(city->EndWeek, city->EndDay, city->EndMonth);
        EXPECT_EQ(city->StartWeek == 0 ? "-" : start, f[4]);
        EXPECT_EQ(city->StartWeek == 0 ? "-" : end, f[5]);
    }
    EXPECT_GT(rows, 20);
}

// Names the earlier databases got wrong stay out.
TEST_F(ShippedCities, OutdatedNamesAreGone) {
    Tables.Load(kSource + "/data/cities.dat");
    for (const char* name : {"Shenyeng", "Shijianzhuang",
                             "L\xC3\xB3"
                             "dz",
                             "Rangoon", "Ujungpandang", "Bandjarmasin", "Jullundur", "Bur Said", "El Giza", "Homyel"})
        EXPECT_EQ(Shipped(name), nullptr) << name;
    for (int i = 0; i < Tables.CountryCount(); ++i) {
        const std::string& name = Tables.Country(i).Name;
        for (const char* old : {"Holy Sea", "S.A.R", "Swaziland"})
            EXPECT_EQ(name.find(old), std::string::npos) << name;
        EXPECT_NE(name, "Macedonia");
    }
}

// The cities as the generator chose them: city-zones.txt's lines, "index, zone,
// name, GeoNames id, rule, ISO country".
struct ChosenCity {
    int Index = 0;
    std::string Zone, Rule, Code;
};
std::vector<ChosenCity> ReadChosen() {
    std::vector<ChosenCity> out;
    std::ifstream in(kSource + "/tools/cities/city-zones.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#"))
            continue;
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 6)
            out.push_back({std::stoi(f[0]), f[1], f[4], f[5]});
    }
    return out;
}

double Km(const CityDef& a, const CityDef& b) {
    const double rad = std::acos(-1.0) / 180;
    const double dLat = (b.Latitude - a.Latitude) * rad, dLng = (b.Longitude - a.Longitude) * rad;
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(a.Latitude * rad) * std::cos(b.Latitude * rad) * std::pow(std::sin(dLng / 2), 2);
    return 12742 * std::asin(std::sqrt(h));
}

// A zone's offsets from UTC at noon UTC of every day of 2027 and 2028.
std::vector<long> Timekeeping(ScopedTz& tz, const std::string& zone) {
    tz.Set(zone);
    std::vector<long> offsets;
    for (int day = 0; day < 731; ++day) {
        const std::time_t at = 1798804800 + day * 86400; // 2027-01-01 12:00 UTC
        std::tm local{};
        localtime_r(&at, &local);
        offsets.push_back(local.tm_gmtoff);
    }
    return offsets;
}

// Every capital; every country on every time it keeps (zone1970.tab, the
// country the zone is named for); no population pick within 25 km of a larger
// city of its country and time; at most 60 cities of a country.
TEST_F(ShippedCities, SelectionRulesHold) {
    Tables.Load(kSource + "/data/cities.dat");
    const std::vector<ChosenCity> chosen = ReadChosen();
    ASSERT_EQ(static_cast<int>(chosen.size()), Tables.CityCount());
    std::map<int, int> capitals, perCountry;
    for (const ChosenCity& c : chosen) {
        ++perCountry[Tables.City(c.Index).Country];
        capitals[Tables.City(c.Index).Country] += c.Rule == "capital";
    }
    for (int i = 0; i < Tables.CountryCount(); ++i) {
        EXPECT_GE(capitals[i], 1) << Tables.Country(i).Name << " has no capital";
        EXPECT_LE(perCountry[i], 60) << Tables.Country(i).Name;
    }

    ScopedTz tz;
    std::map<std::string, std::vector<long>> zoneTime;
    const auto timeOf = [&](const std::string& zone) -> const std::vector<long>& {
        auto it = zoneTime.find(zone);
        if (it == zoneTime.end())
            it = zoneTime.emplace(zone, Timekeeping(tz, zone)).first;
        return it->second;
    };
    std::ifstream table("/usr/share/zoneinfo/zone1970.tab");
    ASSERT_TRUE(table);
    int zones = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.starts_with("#") || line.empty())
            continue;
        const std::vector<std::string> f = Fields(line);
        const std::string code = f[0].substr(0, 2);
        if (code == "AQ")
            continue;
        ++zones;
        const bool kept = std::any_of(chosen.begin(), chosen.end(), [&](const ChosenCity& c) {
            return c.Code == code && timeOf(c.Zone) == timeOf(f[2]);
        });
        EXPECT_TRUE(kept) << "no city of " << code << " keeps the time of " << f[2];
    }
    EXPECT_GT(zones, 250);

    for (size_t a = 0; a < chosen.size(); ++a)
        for (size_t b = a + 1; b < chosen.size(); ++b) {
            const CityDef& larger = Tables.City(chosen[a].Index);
            const CityDef& smaller = Tables.City(chosen[b].Index);
            if (chosen[b].Rule == "population" && larger.Country == smaller.Country &&
                std::abs(larger.Latitude - smaller.Latitude) < 1 && timeOf(chosen[a].Zone) == timeOf(chosen[b].Zone)) {
                EXPECT_GT(Km(larger, smaller), 24) << smaller.Name << " beside " << larger.Name; // rounded positions
            }
        }
    // The places the earlier files left without their own time.
    for (const char* name : {"Whitehorse", "Saskatoon", "Rio Branco", "Kaliningrad", "Chita",
                             "Las Palmas de Gran Canaria", "Jayapura", "Punta Arenas", "Puerto Ayora", "Kanton", "Weno",
                             "Arawa", "Qaanaaq", "Danmarkshavn", "Miami", "Z\u00fcrich", "Lyon", "Phuket"})
        EXPECT_NE(Shipped(name), nullptr) << name;
    // Ranked by their urban area: cities that GeoNames counts inside their limits
    // are in, towns that it counts with their whole district and the boroughs of
    // a listed city are not.
    for (const char* name : {"Orlando", "Porto", "Bordeaux", "Haifa", "Thessaloniki", "Tampa", "Utrecht"})
        EXPECT_NE(Shipped(name), nullptr) << name;
    for (const char* name : {"Takeo", "Kunshan", "Yiwu", "Cixi", "Brooklyn", "Kowloon", "Zapopan"})
        EXPECT_EQ(Shipped(name), nullptr) << name;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the earlier databases that are gone still find the city that
// stands for them: respelt places and dropped cities (Brooklyn) alike.
TEST_F(ShippedCities, RetiredNamesFindTheirCity) {
    Tables.Load(kSource + "/data/cities.dat");
    EXPECT_GT(Tables.AliasCount(), 300);
    const struct {
        const char* Old;
        const char* Now;
    } cases[] = {{"Sao Paulo", "S\xC3\xA3o Paulo"},
                 {"Bogota", "Bogot\xC3\xA1"},
                 {"Rangoon", "Yangon"},
                 {"Brooklyn", "New York"},
                 {"Washington, D.C.", "Washington"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Old);
        EXPECT_EQ(Shipped(c.Old), nullptr);
        const CityDef* city = Tables.FindByName(c.Old);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city, Shipped(c.Now));
    }
    // Every name of the earlier databases (the tables beside the generator)
    // still finds a city.
    for (const char* table : {"previous-cities.tsv", "generated-cities.tsv", "selected-cities.tsv"}) {
        SCOPED_TRACE(table);
        std::ifstream earlier(kSource + "/tools/cities/" + table);
        std::string line;
        int names = 0;
        while (std::getline(earlier, line)) {
            if (line.starts_with("#"))
                continue;
            const std::string name = line.substr(0, line.find('\t'));
            ++names;
            EXPECT_NE(Tables.FindByName(name), nullptr) << name;
        }
        EXPECT_EQ(names, 1000);
    }
}

// Names as English speakers write them, the local ones finding the same city;
// one apostrophe; ISO country names; a province on both namesakes of one
// country (the generator's own test has the accents and namesakes).
TEST_F(ShippedCities, NamesAreTheOnesTravellersWrite) {
    Tables.Load(kSource + "/data/cities.dat");
    const struct {
        const char* Name;
        const char* Local; // or null
    } cities[] = {
        {"Cologne", "K\u00f6ln"}, {"Seville", "Sevilla"}, {"Gothenburg", "G\u00f6teborg"},
        {"Melaka", "Malacca"},    {"Gomel", "Homyel"},    {"Saint John's", "Saint John\u2019s"},
    };
    for (const auto& c : cities) {
        SCOPED_TRACE(c.Name);
        const CityDef* city = Shipped(c.Name);
        ASSERT_NE(city, nullptr);
        if (c.Local) {
            EXPECT_EQ(Shipped(c.Local), nullptr);
            EXPECT_EQ(Tables.FindByName(c.Local), city);
        }
    }
    std::map<std::string, std::string> continentOf;
    for (int i = 0; i < Tables.CountryCount(); ++i)
        continentOf[Tables.Country(i).Name] = Tables.Continent(Tables.Country(i).Continent).Name;
    EXPECT_EQ(continentOf["C\u00f4te d'Ivoire"], "Africa");
    EXPECT_EQ(continentOf["Timor-Leste"], "Asia");
    for (const char* gone : {"Ivory Coast", "East Timor"})
        EXPECT_EQ(continentOf.count(gone), 0u) << gone;

    std::set<std::pair<int, std::string>> names; // country, name
    for (int i = 0; i < Tables.CityCount(); ++i)
        names.emplace(Tables.City(i).Country, Tables.City(i).Name);
    for (const auto& [country, name] : names) {
        for (const char* curly : {"\u2019", "\u2018", "\u02bc"})
            EXPECT_EQ(name.find(curly), std::string::npos) << name;
        // "X (...)" beside a plain "X" of the same country qualifies one namesake only.
        if (const size_t open = name.find(" ("); open != std::string::npos) {
            EXPECT_EQ(names.count({country, name.substr(0, open)}), 0u) << name;
        }
    }
    for (int i = 0; i < Tables.CountryCount(); ++i)
        EXPECT_EQ(Tables.Country(i).Name.find("\u2019"), std::string::npos) << Tables.Country(i).Name;

    // The picker's search finds a city by either name, accents aside.
    CitySearch search(Tables);
    search.Index();
    const struct {
        const char* Typed;
        const char* First;
    } typed[] = {{"cologne", "Cologne"},           {"k\u00f6ln", "Cologne"},   {"koln", "Cologne"},
                 {"sevilla", "Seville"},           {"goteborg", "Gothenburg"}, {"sao paulo", "S\u00e3o Paulo"},
                 {"saint john's", "Saint John's"}, {"new york", "New York"}};
    for (const auto& t : typed) {
        const std::vector<CityDef*> hits = search.Find(t.Typed, 1);
        ASSERT_EQ(hits.size(), 1u) << t.Typed;
        EXPECT_EQ(hits[0]->Name, t.First) << t.Typed;
    }
}

// A reader that does not know the alias record skips its word and both quoted
// names word by word, and reads the same tables as from the file without it.
TEST_F(ShippedCities, AReaderWithoutAliasesReadsTheSameCities) {
    const std::string file = ReadWhole(kSource + "/data/cities.dat");
    const size_t first = file.find("\nal ");
    ASSERT_NE(first, std::string::npos);
    // Such a reader knows "al" nowhere: neither as the record's word nor as a word of a name (Shubra al Khaymah).
    std::string unknown = file;
    static const std::regex word("(^| )al(?= |$)");
    for (size_t at = first; at != std::string::npos; at = unknown.find("\nal ", at + 1)) {
        const size_t end = unknown.find('\n', at + 1);
        unknown.replace(at + 1, end - at - 1, std::regex_replace(unknown.substr(at + 1, end - at - 1), word, "$1zz"));
    }
    TokenReader without(file.substr(0, first + 1));
    Tables.Load(without);
    std::vector<CityDef> expected;
    for (int i = 0; i < Tables.CityCount(); ++i)
        expected.push_back(Tables.City(i));
    const int countries = Tables.CountryCount();
    TokenReader skipping(unknown);
    Tables.Load(skipping);
    EXPECT_EQ(Tables.AliasCount(), 0);
    EXPECT_EQ(Tables.CountryCount(), countries);
    ASSERT_EQ(Tables.CityCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < Tables.CityCount(); ++i) {
        EXPECT_EQ(Tables.City(i).Name, expected[AsIndex(i)].Name);
        EXPECT_EQ(Tables.City(i).Country, expected[AsIndex(i)].Country);
        EXPECT_EQ(Tables.City(i).UtcOffset, expected[AsIndex(i)].UtcOffset);
    }
}

// A click on a city's marker point picks that city, also where smaller
// cities share the point: the file lists larger cities first and the earlier
// city wins a tie.
TEST_F(ShippedCities, MapClickOnAMarkerPicksItsCity) {
    Tables.Load(kSource + "/data/cities.dat");
    int shared = 0;
    for (const char* name : {"Tokyo", "New York", "S\xC3\xA3o Paulo", "Delhi", "Seoul", "Osaka"}) {
        SCOPED_TRACE(name);
        const CityDef* city = Shipped(name);
        ASSERT_NE(city, nullptr);
        const MapPoint p = MarkerPosition(*city);
        const int picked = NearestCity(Tables, p.X, p.Y);
        ASSERT_GE(picked, 0);
        EXPECT_EQ(Tables.City(picked).Name, name);
        for (int i = 0; i < Tables.CityCount(); ++i) {
            const MapPoint q = MarkerPosition(Tables.City(i));
            if (&Tables.City(i) != city && q.X == p.X && q.Y == p.Y)
                ++shared;
        }
    }
    EXPECT_GT(shared, 0) << "no other city shares these points: the tie is not tried";
}

} // namespace

} // namespace vorda
