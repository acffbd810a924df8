#pragma once

#include "timezone/CityDef.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vorda {

class CityTables;

// A name as the search compares it: lower case, accents and other marks left
// off ("Zürich" and "ZURICH" both become "zurich", "Straße" "strasse"), every
// apostrophe the plain one, hyphens as spaces, runs of spaces as one, none at
// either end. Letters outside the Latin ones keep their case.
std::string FoldForSearch(std::string_view utf8);

// The cities whose name, earlier name ("al" record) or country matches what a
// user types, best first. Index() takes the tables and user cities as they are
// now: index again after a load or a change of the user cities.
class CitySearch {
public:
    explicit CitySearch(CityTables& cities);

    void Index();
    // True when the database was not reloaded since Index() (user cities aside).
    bool IndexedCurrentTables() const;

    // Best first: the name equal to the text, an earlier name equal to it, the
    // name starting with it, an earlier name starting with it, a word of the
    // name starting with it, one of an earlier name, the country's name or one of
    // its words starting with it, the text anywhere in the name, anywhere in an
    // earlier name. Equal matches keep table order (the larger city first), user
    // cities after database cities. Empty text finds nothing.
    std::vector<CityDef*> Find(std::string_view text,
                               std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

private:
    struct Entry {
        CityDef* City = nullptr;
        int Country = -1; // index into CountryKeys
        std::string Name;
        std::vector<std::string> Aliases;
    };
    CityTables& Cities;
    std::vector<Entry> Entries;
    std::vector<std::string> CountryKeys;
    int IndexedLoad = -1;
};

} // namespace vorda
