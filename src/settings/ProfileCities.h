#pragma once

// The cities that the clocks of the saved profiles name, looked up before a new
// city database replaces the tables: a profile that is not on the desktop keeps
// its cities too.

#include "timezone/CityDef.h"

#include <vector>

namespace vorda {

class CityTables;
class ProfileList;

// Copies of the database cities (as the tables hold them now) that items in the
// profile files name, each once by the name the file gives, in profile and item
// order. Files that are missing or do not read cleanly add nothing.
std::vector<CityDef> DatabaseCitiesOfProfiles(const ProfileList& profiles, const CityTables& tables);

} // namespace vorda
