#pragma once

#include "timezone/CityDef.h"

namespace vorda {

// A city whose daylight rule names week 9 of month 14: every update of a clock
// showing it raises the date conversion error.
inline CityDef BrokenRuleCity() {
    CityDef city;
    city.Name = "Broken";
    city.StartWeek = 9;
    city.StartMonth = 14;
    city.EndWeek = 1;
    city.EndMonth = 2;
    return city;
}

} // namespace vorda
