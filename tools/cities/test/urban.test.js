// Ranking by the population of the urban area, on small fixtures.

'use strict';

const test = require('node:test');
const assert = require('node:assert');

const {assignUrbanPopulation, byPopulation, UNLISTED_CAP} = require('../urban');

const place = (name, country, lat, lng, population, altNames = []) =>
    ({id: name, name, asciiName: name, altNames, country, lat, lng, population});
const entry = (name, country, lat, lng, population) => ({name, asciiName: name, country, lat, lng, population});

test('an entry gives its figure to the largest place of its name nearby, else to the largest beside it', () => {
    const seat = place('Fuzhou', 'CN', 26.077, 119.29, 0); // the district's seat, nearer
    const city = place('Fuzhou', 'CN', 26.061, 119.306, 3740000);
    const namesake = place('Fuzhou', 'CN', 27.96, 116.33, 1089888); // another Fuzhou, 300 km away
    const unnamed = place('Old Town', 'AA', 10.01, 10.01, 5000);
    const smaller = place('Suburb', 'AA', 10.02, 10.0, 900);
    const local = place('Köln', 'DE', 50.94, 6.96, 1000000, ['Cologne']);
    const places = [seat, city, namesake, unnamed, smaller, local];
    const unmatched = assignUrbanPopulation(places, [
        entry('Fuzhou', 'CN', 26.08, 119.3, 1892860),
        entry('Big City', 'AA', 10.0, 10.0, 700000), // no place of that name: the largest within 10 km
        entry('Cologne', 'DE', 50.93, 6.95, 1800000), // by another name of the place
        entry('Far Away', 'AA', 12.0, 12.0, 50000), // no place within reach
        entry('Fuzhou', 'BB', 26.08, 119.3, 10), // another country
    ]);
    assert.deepStrictEqual(places.map((p) => p.urban), [undefined, 1892860, undefined, 700000, undefined, 1800000]);
    assert.deepStrictEqual(unmatched.map((e) => e.name), ['Far Away', 'Fuzhou']);
});

test('places rank by their urban area; a place the table lacks counts at most the cap', () => {
    const district = {...place('Takeo', 'KH', 11, 104.8, 843931), urban: 15264};
    const city = {...place('Lyon', 'FR', 45.75, 4.85, 522969), urban: 947658};
    const borough = place('Brooklyn', 'US', 40.65, -73.95, 2736074);
    const village = place('Puerto Ayora', 'EC', -0.74, -90.31, 11822);
    const listedVillage = {...place('Puerto Baquerizo Moreno', 'EC', -0.9, -89.6, 6672), urban: 6672};
    const sorted = [district, borough, village, listedVillage, city].sort(byPopulation);
    assert.deepStrictEqual(sorted.map((p) => p.name),
                           ['Lyon', 'Brooklyn', 'Takeo', 'Puerto Ayora', 'Puerto Baquerizo Moreno']);
    assert.ok(UNLISTED_CAP < city.urban);
});
