#include "timezone/CityTables.h"

#include "base/Tokens.h"
#include "timezone/ZoneInfo.h"

#include <exception>
#include <optional>

// Reading the city database file into the tables.

namespace vorda {

namespace {

// True when another token follows; the whitespace before it is consumed.
bool MoreTokens(TokenReader& in) {
    // 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
    for (int c = in.Peek(); c == ' ' || (c >= 9 && c <= 13); c = in.Peek())
        in.Get();
    return !in.AtEnd();
}

std::int16_t ReadInt16(TokenReader& in) {
    return static_cast<std::int16_t>(ReadInt(in));
}

// Reads the fields of one "ct" record; false when the file ends inside it.
bool ReadCity(TokenReader& in, CityDef& c) {
    if (!MoreTokens(in))
        return false;
    c.Country = ReadInt16(in);
    if (!MoreTokens(in))
        return false;
    c.Name = ReadQuotedAnsi(in);
    // File order of the six rule values: week, day and month of the start, then the same for the
    // end.
    std::int16_t* const rule[] = {&c.StartWeek, &c.StartDay, &c.StartMonth, &c.EndWeek, &c.EndDay, &c.EndMonth};
    if (!MoreTokens(in))
        return false;
    c.UtcOffset = static_cast<float>(ReadReal(in));
    for (std::int16_t* field : rule) {
        if (!MoreTokens(in))
            return false;
        *field = ReadInt16(in);
    }
    if (!MoreTokens(in))
        return false;
    c.Latitude = static_cast<float>(ReadReal(in));
    if (!MoreTokens(in))
        return false;
    c.Longitude = static_cast<float>(ReadReal(in));
    return true;
}

// The bytes of a quoted token as they stand. Zone names are plain ASCII, so no
// escapes need decoding; a name written with any is refused by IsZoneName.
std::string_view ReadPlainQuoted(TokenReader& in) {
    while (!in.AtEnd() && in.Peek() != '"')
        in.Get();
    in.Get();
    const std::size_t start = in.Position();
    while (!in.AtEnd() && in.Peek() != '"')
        in.Get();
    const std::size_t end = in.Position();
    in.Get();
    return in.Text(start, end);
}

} // namespace

bool CityTables::ReadRecords(TokenReader& in) {
    int lastCityRead = -1; // the city stored by the record just read, which a "tz" record may follow
    while (MoreTokens(in)) {
        const std::string word = ReadWord(in);
        const int zoneOwner = lastCityRead;
        lastCityRead = -1;
        if (word == "dt") {
            if (!MoreTokens(in))
                return false;
            DatabaseVersion = static_cast<int>(ReadInt(in));
        } else if (word == "cn") {
            if (!MoreTokens(in))
                return false;
            ContinentDef c{ReadQuotedAnsi(in)};
            if (ContinentsUsed < kMaxContinents)
                ContinentTable[static_cast<size_t>(ContinentsUsed++)] = std::move(c);
        } else if (word == "co") {
            CountryDef c;
            if (!MoreTokens(in))
                return false;
            c.Continent = ReadInt16(in);
            if (!MoreTokens(in))
                return false;
            c.Name = ReadQuotedAnsi(in);
            if (CountriesUsed < kMaxCountries)
                CountryTable[static_cast<size_t>(CountriesUsed++)] = std::move(c);
        } else if (word == "ct") {
            CityDef c;
            if (!ReadCity(in, c))
                return false;
            if (CitiesUsed < kMaxCities) {
                lastCityRead = CitiesUsed;
                CityTable[static_cast<size_t>(CitiesUsed++)] = std::move(c);
            }
        } else if (word == "tz") {
            // The zone of the city record just before it.
            if (!MoreTokens(in))
                return false;
            const std::string_view zone = ReadPlainQuoted(in);
            if (zoneOwner >= 0 && IsZoneName(zone))
                CityTable[static_cast<size_t>(zoneOwner)].Zone = zone;
        } else if (word == "al") {
            CityAlias a;
            if (!MoreTokens(in))
                return false;
            a.OldName = ReadQuotedAnsi(in);
            if (!MoreTokens(in))
                return false;
            a.CityName = ReadQuotedAnsi(in);
            if (Aliases.size() < kMaxCityAliases)
                Aliases.push_back(std::move(a));
        }
    }
    return true;
}

void CityTables::WriteEndMarkers() {
    ContinentTable[static_cast<size_t>(ContinentsUsed)] = ContinentDef();
    CountryTable[static_cast<size_t>(CountriesUsed)] = CountryDef();
    CityTable[static_cast<size_t>(CitiesUsed)] = CityDef();
}

void CityTables::Clear() {
    ++Loads;
    Exercise = CityDef();
    Exercise.Country = 0;
    Exercise.Name = kExerciseCityName;
    ContinentsUsed = CountriesUsed = CitiesUsed = 0;
    Aliases.clear();
}

bool CityTables::Load(TokenReader& in) {
    Clear();
    bool whole = false;
    try {
        whole = ReadRecords(in);
    } catch (const std::exception&) {
        // Keep what was read before the error.
    }
    WriteEndMarkers();
    return whole;
}

bool CityTables::Load(const std::string& path) {
    LoadedPath = path;
    std::optional<TokenReader> in = TokenReader::OpenFile(path);
    if (in)
        return Load(*in);
    Clear();
    WriteEndMarkers();
    return false;
}

} // namespace vorda
