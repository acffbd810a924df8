#pragma once

#include "timezone/CityDef.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

class TokenReader;

inline constexpr const char* kCitiesFileName = "cities.dat";

inline constexpr int kMaxContinents = 100;
inline constexpr int kMaxCountries = 500;
inline constexpr int kMaxCities = 1000;
// Aliases kept at most; more are read and dropped.
inline constexpr int kMaxCityAliases = 1000;

// One "al" record: a name a city went by in an earlier database, and the name
// of the city that stands for it now.
struct CityAlias {
    std::string OldName;
    std::string CityName;
};

inline constexpr const char* kCityInUseQuestion =
    "%s is being used, deleting it will close any Vordas that are using it. Continue?";

// What deleting a user city needs from the item list and the user.
class CityUsers {
public:
    virtual bool IsUsed(const CityDef& city) const = 0;            // does any item show this city?
    virtual bool ConfirmDeleting(const std::string& question) = 0; // OK = true
    virtual void CloseItemsUsing(const CityDef& city) = 0;         // destroy every item showing it

protected:
    ~CityUsers() = default;
};

// The city database (continents, countries, cities, aliases), the user cities
// and the Exercise Time pseudo-city.
//
// The tables keep their storage for their whole life: a city pointer stays a
// pointer to the same position when the database is loaded again, which may
// then hold another city, or lie past the end (LoadCount tells).
class CityTables final {
public:
    CityTables();
    ~CityTables();
    CityTables(const CityTables&) = delete;
    CityTables& operator=(const CityTables&) = delete;

    // Loads (or reloads) the database, overwriting the tables from position 0 and
    // closing each with its end marker (empty name; -1 index). A file that cannot be
    // opened leaves empty tables. Records beyond a table's size are read and dropped;
    // unknown words are skipped; a record cut off by the end of the file is dropped.
    // True when the file was read whole: it opened and did not end inside a record.
    //
    // After the cities, "al" records carry the names that cities of an earlier
    // database went by: the old name and the name of the city that stands for it
    // now (the same place respelt, or a neighbour with the same time). Readers
    // that do not know the word skip it and both names word by word.
    bool Load(const std::string& path);
    bool Load(TokenReader& in);
    // The file the tables were last loaded from by path (empty before).
    const std::string& LoadedFile() const { return LoadedPath; }
    // How often the tables were loaded so far: a city pointer taken at another
    // count may now point at another city, or past the end.
    int LoadCount() const { return Loads; }
    // Version of the loaded database ("dt" record), 0 until read.
    int Version() const { return DatabaseVersion; }

    // Entries before the end marker; an index up to the count reaches the marker.
    int ContinentCount() const { return ContinentsUsed; }
    int CountryCount() const { return CountriesUsed; }
    int CityCount() const { return CitiesUsed; }
    const ContinentDef& Continent(int index) const { return ContinentTable[Place(index, kMaxContinents)]; }
    const CountryDef& Country(int index) const { return CountryTable[Place(index, kMaxCountries)]; }
    const CityDef& City(int index) const { return CityTable[Place(index, kMaxCities)]; }
    CityDef& City(int index) { return CityTable[Place(index, kMaxCities)]; }

    // The aliases in file order; index below AliasCount().
    int AliasCount() const;
    const CityAlias& Alias(int index) const;

    // Position of a city in the city table (up to and past the end marker), or -1
    // for a user city, the Exercise Time city or any other.
    int DatabasePosition(const CityDef* city) const;

    // The pseudo-city of Exercise Time clocks: in no table, UTC, no daylight saving.
    const CityDef& ExerciseCity() const { return Exercise; }
    CityDef& ExerciseCity() { return Exercise; }

    // The user cities, in list order. Their country is always -1.
    int UserCityCount() const;
    const CityDef& UserCity(int index) const;
    CityDef& UserCity(int index);
    // Takes ownership; sets the city's country to -1 and appends it.
    CityDef& AddUserCity(std::unique_ptr<CityDef> city);
    // A city of an earlier database that the loaded one lacks, appended as a user
    // city: its name, offset and rule; like every user city it has no map position.
    CityDef& KeepAsUserCity(const CityDef& earlier);
    // KeepAsUserCity for each of the cities that no city, user city or alias of that
    // name stands for now; their names, in order.
    std::vector<std::string> KeepCitiesNoLongerFound(const std::vector<CityDef>& earlier);
    // Deletes a user city: when items use it, asks first (Cancel changes nothing)
    // and closes those items. The last user city takes the deleted one's place.
    // A city that is not a user city stays, after its items were closed.
    // Returns whether the city left the user-city list.
    bool DeleteUserCity(CityDef& city, CityUsers& users);
    void ClearUserCities();

    // The city a settings file means by name: database cities, then user cities,
    // then the Exercise Time city, the last match winning; when none has the name,
    // the database city an alias of that name stands for. Null when none matches.
    const CityDef* FindByName(const std::string& name) const;
    CityDef* FindByName(const std::string& name);

private:
    // The place of an index up to a table's end marker (checked in debug builds).
    static std::size_t Place(int index, [[maybe_unused]] int last) {
        assert(index >= 0 && index <= last);
        return static_cast<std::size_t>(index);
    }
    // Every load starts here, also one whose file does not open.
    void Clear();
    // False when the file ends inside a record.
    bool ReadRecords(TokenReader& in);
    void WriteEndMarkers();
    const CityDef* FindDatabaseCity(const std::string& name) const;

    // Sized once (the maximum and the end marker) and never resized.
    std::vector<ContinentDef> ContinentTable;
    std::vector<CountryDef> CountryTable;
    std::vector<CityDef> CityTable;
    int ContinentsUsed = 0;
    int CountriesUsed = 0;
    int CitiesUsed = 0;
    int DatabaseVersion = 0;
    std::vector<CityAlias> Aliases;
    std::vector<std::unique_ptr<CityDef>> UserCities;
    CityDef Exercise;
    std::string LoadedPath;
    int Loads = 0;
};

} // namespace vorda
