#include "timezone/CityMap.h"

#include "timezone/CityTables.h"

#include <algorithm>
#include <cmath>

namespace vorda {

namespace {
// A corrupt file may hold any float: keep such a city far off the map.
int Pixel(double v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6, 1e6)) : -1000000;
}
} // namespace

MapPoint MarkerPosition(const CityDef& city, const MapGeometry& map) {
    const double x = (static_cast<double>(city.Longitude) + 180.0) * (1.0 / 360.0) * map.MapWidth + map.MapLeft -
                     map.MarkerWidth / 2;
    const double y =
        (90.0 - static_cast<double>(city.Latitude)) * (1.0 / 180.0) * map.MapHeight + map.MapTop - map.MarkerHeight / 2;
    return {Pixel(x), Pixel(y)};
}

int NearestCity(const CityTables& cities, int x, int y, const MapGeometry& map) {
    int best = -1;
    // Squared distances order the same as the distances themselves.
    double bestDistance = 10000000.0 * 10000000.0;
    const int count = cities.CityCount();
    for (int i = 0; i < count; ++i) {
        const MapPoint p = MarkerPosition(cities.City(i), map);
        const double dx = x - p.X, dy = y - p.Y;
        const double d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace vorda
