#include "settings/ProfileCities.h"

#include "base/Tokens.h"
#include "settings/ProfileList.h"
#include "settings/SettingsFile.h"
#include "timezone/CityDatabase.h"

#include <algorithm>

namespace vorda {

std::vector<CityDef> DatabaseCitiesOfProfiles(const ProfileList& profiles) {
    std::vector<CityDef> cities;
    for (const ProfileDef& profile : profiles.Entries()) {
        const auto in = TokenReader::OpenFile(DataPath(false, ProfileFileName(profile.Number)));
        if (!in)
            continue;
        const LayoutSummary layout = ReadLayoutSummary(in->Text(), LayoutSource::ProfileFile);
        if (!layout.Problems.empty())
            continue; // it will not be applied either
        for (const std::string& name : layout.CityNames) {
            const CityDef* city = FindCityByName(name);
            const int position = DatabaseCityPosition(city);
            if (position < 0 || position >= CityCount())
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
