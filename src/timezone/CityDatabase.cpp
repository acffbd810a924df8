#include "timezone/CityDatabase.h"

#include "base/Tokens.h"
#include "timezone/ZoneInfo.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

namespace vorda {

namespace {

int continentCount = 0;
int countryCount = 0;
int cityCount = 0;
std::vector<std::unique_ptr<CityDef>> userCities;

std::vector<CityAlias> aliases;

void ResetExerciseCity() {
    ExerciseCity = CityDef();
    ExerciseCity.Country = 0;
    ExerciseCity.Name = kExerciseCityName;
}

// True when another token follows; the whitespace before it is consumed.
bool MoreTokens(TokenReader& in) {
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

// False when the file ends inside a record.
bool ReadRecords(TokenReader& in) {
    int lastCityRead = -1; // the city stored by the record just read, which a "tz" record may follow
    while (MoreTokens(in)) {
        const std::string word = ReadWord(in);
        const int zoneOwner = lastCityRead;
        lastCityRead = -1;
        if (word == "dt") {
            if (!MoreTokens(in))
                return false;
            CityDatabaseVersion = static_cast<int>(ReadInt(in));
        } else if (word == "cn") {
            if (!MoreTokens(in))
                return false;
            ContinentDef c{ReadQuotedAnsi(in)};
            if (continentCount < kMaxContinents)
                Continents[continentCount++] = std::move(c);
        } else if (word == "co") {
            CountryDef c;
            if (!MoreTokens(in))
                return false;
            c.Continent = ReadInt16(in);
            if (!MoreTokens(in))
                return false;
            c.Name = ReadQuotedAnsi(in);
            if (countryCount < kMaxCountries)
                Countries[countryCount++] = std::move(c);
        } else if (word == "ct") {
            CityDef c;
            if (!ReadCity(in, c))
                return false;
            if (cityCount < kMaxCities) {
                lastCityRead = cityCount;
                Cities[cityCount++] = std::move(c);
            }
        } else if (word == "tz") {
            // The zone of the city record just before it.
            if (!MoreTokens(in))
                return false;
            const std::string_view zone = ReadPlainQuoted(in);
            if (zoneOwner >= 0 && IsZoneName(zone))
                Cities[zoneOwner].Zone = zone;
        } else if (word == "al") {
            CityAlias a;
            if (!MoreTokens(in))
                return false;
            a.OldName = ReadQuotedAnsi(in);
            if (!MoreTokens(in))
                return false;
            a.CityName = ReadQuotedAnsi(in);
            if (aliases.size() < kMaxCityAliases)
                aliases.push_back(std::move(a));
        }
    }
    return true;
}

CityDef* FindDatabaseCity(const std::string& name) {
    CityDef* found = nullptr;
    for (int i = 0; i < cityCount; ++i)
        if (Cities[i].Name == name)
            found = &Cities[i];
    return found;
}

CityDef* FindCityByAlias(const std::string& name) {
    for (auto a = aliases.rbegin(); a != aliases.rend(); ++a)
        if (a->OldName == name)
            return FindDatabaseCity(a->CityName);
    return nullptr;
}

void WriteEndMarkers() {
    Continents[continentCount] = ContinentDef();
    Countries[countryCount] = CountryDef();
    Cities[cityCount] = CityDef();
}

int loadCount = 0;

// Every load starts here, also one whose file does not open.
void ClearTables() {
    ++loadCount;
    ResetExerciseCity();
    continentCount = countryCount = cityCount = 0;
    aliases.clear();
}

} // namespace

bool LoadCities(TokenReader& in) {
    ClearTables();
    bool whole = false;
    try {
        whole = ReadRecords(in);
    } catch (const std::exception&) {
        // Keep what was read before the error.
    }
    WriteEndMarkers();
    return whole;
}

namespace {
std::string loadedFile;
} // namespace

const std::string& LoadedCitiesFile() {
    return loadedFile;
}

bool LoadCities(const std::string& path) {
    loadedFile = path;
    std::optional<TokenReader> in = TokenReader::OpenFile(path);
    if (in)
        return LoadCities(*in);
    ClearTables();
    WriteEndMarkers();
    return false;
}

int CityTablesLoadCount() {
    return loadCount;
}

int ContinentCount() {
    return continentCount;
}
int CountryCount() {
    return countryCount;
}
int CityCount() {
    return cityCount;
}

int CityAliasCount() {
    return static_cast<int>(aliases.size());
}

const CityAlias& CityAliasAt(int index) {
    return aliases.at(static_cast<size_t>(index));
}

int DatabaseCityPosition(const CityDef* city) {
    const std::less<const CityDef*> before;
    if (city == nullptr || before(city, &Cities[0]) || !before(city, &Cities[0] + kMaxCities + 1))
        return -1;
    return static_cast<int>(city - &Cities[0]);
}

int UserCityCount() {
    return static_cast<int>(userCities.size());
}
CityDef& UserCity(int index) {
    return *userCities.at(static_cast<size_t>(index));
}

CityDef& AddUserCity(std::unique_ptr<CityDef> city) {
    city->Country = -1;
    userCities.push_back(std::move(city));
    return *userCities.back();
}

CityDef& KeepAsUserCity(const CityDef& earlier) {
    auto city = std::make_unique<CityDef>(earlier);
    city->Latitude = city->Longitude = 0;
    return AddUserCity(std::move(city));
}

std::vector<std::string> KeepCitiesNoLongerFound(const std::vector<CityDef>& earlier) {
    std::vector<std::string> kept;
    for (const CityDef& city : earlier)
        if (!FindCityByName(city.Name))
            kept.push_back(KeepAsUserCity(city).Name);
    return kept;
}

bool DeleteUserCity(CityDef& city, const UserCityDeleteHooks& hooks) {
    // Asked for any city (the picker's menu reaches database cities too); only
    // a user city then leaves the list.
    if (hooks.IsUsed && hooks.IsUsed(city)) {
        std::string question = kCityInUseQuestion;
        question.replace(question.find("%s"), 2, city.Name);
        if (!hooks.Confirm || !hooks.Confirm(question))
            return false;
        if (hooks.CloseItemsUsing)
            hooks.CloseItemsUsing(city);
    }
    const auto it = std::find_if(userCities.begin(), userCities.end(), [&](const auto& p) { return p.get() == &city; });
    if (it == userCities.end())
        return false;
    if (it != userCities.end() - 1)
        *it = std::move(userCities.back());
    userCities.pop_back();
    return true;
}

void ClearUserCities() {
    userCities.clear();
}

CityDef* FindCityByName(const std::string& name) {
    CityDef* found = FindDatabaseCity(name);
    for (const auto& c : userCities)
        if (c->Name == name)
            found = c.get();
    if (name == kExerciseCityName)
        found = &ExerciseCity;
    return found ? found : FindCityByAlias(name);
}

} // namespace vorda
