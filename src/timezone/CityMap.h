#pragma once

#include "timezone/CityDef.h"

namespace vorda {

class CityTables;

// The city picker's world map: longitude -180..180 left to right, latitude
// 90..-90 top to bottom, inside a frame; a small marker shows the chosen city.
struct MapGeometry {
    int MapLeft = 2;
    int MapTop = 2;
    int MapWidth = 276;
    int MapHeight = 138;
    int MarkerWidth = 7;
    int MarkerHeight = 7;
};

struct MapPoint {
    int X = 0;
    int Y = 0;
};

// Top-left corner of the marker for city, in frame coordinates.
MapPoint MarkerPosition(const CityDef& city, const MapGeometry& map = {});

// Position in the city table of the database city whose marker position is
// nearest to (x, y); the earlier city wins a tie. -1 when the table is empty.
int NearestCity(const CityTables& cities, int x, int y, const MapGeometry& map = {});

} // namespace vorda
