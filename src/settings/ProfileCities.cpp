#include "settings/ProfileCities.h"

#include "base/Tokens.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "timezone/CityTables.h"

#include <algorithm>

namespace vorda {

std::vector<CityDef> DatabaseCitiesOfProfiles(const ProfileList& profiles, const CityTables& tables) {
    std::vector<CityDef> cities;
    for (const ProfileDef& profile : profiles.Entries()) {
        const auto in = TokenReader::OpenFile(DataPath(false, ProfileFileName(profile.Number)));
        if (!in)
            continue;
        const LayoutSummary layout = ReadLayoutSummary(in->Text(), LayoutSource::ProfileFile);
        if (!layout.Problems.empty())
            continue; // it will not be applied either
        for (const std::string& name : layout.CityNames) {
            const CityDef* city = tables.FindByName(name);
            const int position = tables.DatabasePosition(city);
            if (position < 0 || position >= tables.CityCount())
                continue;
            if (std::any_of(cities.begin(), cities.end(), [&](const CityDef& c) { return c.Name == name; }))
                continue;
            cities.push_back(*city);
            cities.back().Name = name; // the name the file will look for (an alias names another city)
        }
    }
    return cities;
}

} // namespace vorda
