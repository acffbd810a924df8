/*
 * Looks cities up by name across the database table, the user cities, the exercise city and the
 * aliases, and manages the list of user cities. Database cities sit by value in a vector sized in
 * the constructor, while each user city is its own heap object, so additions to the list move
 * neither. KeepCitiesNoLongerFound runs cities of an earlier database through FindByName and
 * appends those it misses as user cities.
 */
#include "timezone/CityTables.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace vorda {

CityTables::CityTables()
    : ContinentTable(kMaxContinents + 1)
    , CountryTable(kMaxCountries + 1)
    , CityTable(kMaxCities + 1) {
    Exercise.Country = 0;
    Exercise.Name = kExerciseCityName;
}

CityTables::~CityTables() = default;

int CityTables::AliasCount() const {
    return static_cast<int>(Aliases.size());
}

const CityAlias& CityTables::Alias(int index) const {
    return Aliases.at(static_cast<size_t>(index));
}

int CityTables::DatabasePosition(const CityDef* city) const {
    // std::less orders unrelated pointers too, which the built-in < does not promise; a user
    // city's address is unrelated to the table.
    const std::less<const CityDef*> before;
    const CityDef* first = CityTable.data();
    if (city == nullptr || before(city, first) || !before(city, first + CityTable.size()))
        return -1;
    return static_cast<int>(city - first);
}

int CityTables::UserCityCount() const {
    return static_cast<int>(UserCities.size());
}

const CityDef& CityTables::UserCity(int index) const {
    return *UserCities.at(static_cast<size_t>(index));
}

CityDef& CityTables::UserCity(int index) {
    return *UserCities.at(static_cast<size_t>(index));
}

CityDef& CityTables::AddUserCity(std::unique_ptr<CityDef> city) {
    city->Country = -1;
    UserCities.push_back(std::move(city));
    return *UserCities.back();
}

CityDef& CityTables::KeepAsUserCity(const CityDef& earlier) {
    auto city = std::make_unique<CityDef>(earlier);
    city->Latitude = city->Longitude = 0;
    return AddUserCity(std::move(city));
}

std::vector<std::string> CityTables::KeepCitiesNoLongerFound(const std::vector<CityDef>& earlier) {
    std::vector<std::string> kept;
    // FindByName also sees the cities kept so far, so a name that occurs twice in earlier is kept
    // once.
    for (const CityDef& city : earlier)
        if (!FindByName(city.Name))
            kept.push_back(KeepAsUserCity(city).Name);
    return kept;
}

bool CityTables::DeleteUserCity(CityDef& city, CityUsers& users) {
    // Asked for any city (the picker's menu reaches database cities too); only
    // a user city then leaves the list.
    if (users.IsUsed(city)) {
        std::string question = kCityInUseQuestion;
        question.replace(question.find("%s"), 2, city.Name);
        if (!users.ConfirmDeleting(question))
            return false;
        users.CloseItemsUsing(city);
    }
    const auto it = std::find_if(UserCities.begin(), UserCities.end(), [&](const auto& p) { return p.get() == &city; });
    if (it == UserCities.end())
        return false;
    // Moving onto the entry destroys the deleted city, so the caller's reference dangles from here
    // on. Deleting A from A, B, C leaves C, B.
    if (it != UserCities.end() - 1)
        *it = std::move(UserCities.back());
    UserCities.pop_back();
    return true;
}

void CityTables::ClearUserCities() {
    UserCities.clear();
}

const CityDef* CityTables::FindDatabaseCity(const std::string& name) const {
    const CityDef* found = nullptr;
    for (int i = 0; i < CitiesUsed; ++i)
        if (CityTable[static_cast<size_t>(i)].Name == name)
            found = &CityTable[static_cast<size_t>(i)];
    return found;
}

const CityDef* CityTables::FindByName(const std::string& name) const {
    const CityDef* found = FindDatabaseCity(name);
    for (const auto& c : UserCities)
        if (c->Name == name)
            found = c.get();
    if (name == kExerciseCityName)
        found = &Exercise;
    if (found)
        return found;
    // Searched from the back, so the last record of an old name decides. If its target is not in
    // the database the result is null; no earlier record is tried.
    for (auto a = Aliases.rbegin(); a != Aliases.rend(); ++a)
        if (a->OldName == name)
            return FindDatabaseCity(a->CityName);
    return nullptr;
}

CityDef* CityTables::FindByName(const std::string& name) {
    // Casting const away is valid because this object is not const and the city found belongs to
    // it.
    return const_cast<CityDef*>(std::as_const(*this).FindByName(name));
}

} // namespace vorda
