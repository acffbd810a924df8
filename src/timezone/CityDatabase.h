#pragma once

#include "timezone/CityDef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorda {

class TokenReader;

inline constexpr const char* kCitiesFileName = "cities.dat";

// Loads (or reloads) the city database into Continents, Countries and Cities,
// overwriting them from position 0 and closing each with its end marker.
// A file that cannot be opened leaves empty tables. Records beyond a table's
// size are read and dropped; unknown words are skipped; a record cut off by
// the end of the file is dropped. True when the file was read whole: it opened
// and did not end inside a record.
//
// After the cities, "al" records carry the names that cities of an earlier
// database went by: the old name and the name of the city that stands for it
// now (the same place respelt, or a neighbour with the same time). Readers
// that do not know the word skip it and both names word by word.
bool LoadCities(const std::string& path);
bool LoadCities(TokenReader& in);
// The file the tables were last loaded from by path (empty before).
const std::string& LoadedCitiesFile();
// How often the tables were loaded so far: a city pointer taken at another
// count may now point at another city, or past the end.
int CityTablesLoadCount();

// Number of entries before the end marker.
int ContinentCount();
int CountryCount();
int CityCount();
int CityAliasCount();

// One "al" record: a name a city went by in an earlier database, and the name
// of the city that stands for it now.
struct CityAlias {
    std::string OldName;
    std::string CityName;
};
// The aliases in file order; index below CityAliasCount().
const CityAlias& CityAliasAt(int index);

// Aliases kept at most; more are read and dropped.
inline constexpr int kMaxCityAliases = 1000;

// Position of a city in the city table (up to and past the end marker), or -1
// for a user city, the Exercise Time city or any other.
int DatabaseCityPosition(const CityDef* city);

// The user cities, in list order. Their country is always -1.
int UserCityCount();
CityDef& UserCity(int index);
// Takes ownership; sets the city's country to -1 and appends it.
CityDef& AddUserCity(std::unique_ptr<CityDef> city);
// A city of an earlier database that the loaded one lacks, appended as a user
// city: its name, offset and rule; like every user city it has no map position.
CityDef& KeepAsUserCity(const CityDef& earlier);
// KeepAsUserCity for each of the cities that no city, user city or alias of that
// name stands for now; their names, in order.
std::vector<std::string> KeepCitiesNoLongerFound(const std::vector<CityDef>& earlier);

// What deleting a user city needs from the item list and the user.
struct UserCityDeleteHooks {
    std::function<bool(const CityDef&)> IsUsed;               // does any item show this city?
    std::function<bool(const std::string& question)> Confirm; // OK = true
    std::function<void(const CityDef&)> CloseItemsUsing;      // destroy every item showing it
};
inline constexpr const char* kCityInUseQuestion =
    "%s is being used, deleting it will close any Vordas that are using it. Continue?";

// Deletes a user city: when items use it, asks first (Cancel changes nothing)
// and closes those items. The last user city takes the deleted one's place.
// A city that is not a user city stays, after its items were closed.
// Returns whether the city left the user-city list.
bool DeleteUserCity(CityDef& city, const UserCityDeleteHooks& hooks);
void ClearUserCities();

// The city a settings file means by name: database cities, then user cities,
// then the Exercise Time city, the last match winning; when none has the name,
// the database city an alias of that name stands for. Null when none matches.
CityDef* FindCityByName(const std::string& name);

} // namespace vorda
