// The selection rules on small fixtures.

'use strict';

const test = require('node:test');
const assert = require('node:assert');

const {selectCities} = require('../select');

// A place of country cc on timekeeping key, at lat, lng, population pop; the
// places go largest first, as the generator sorts them.
const place = (name, country, key, lat, lng, population) => ({name, country, key, zone: key, lat, lng, population});
const names = (list) => list.map((p) => p.name);

test('a district beside its city is left out; a town farther away or on another time is not', () => {
    const places = [
        place('City', 'AA', 'east', 10, 10, 900),
        place('District', 'AA', 'east', 10.1, 10.1, 800), // 16 km
        place('Across the line', 'AA', 'west', 10.1, 10.05, 700), // near, but another time
        place('Town', 'AA', 'east', 10.3, 10, 600), // 33 km
        place('Twin', 'BB', 'east', 10.05, 10.05, 500), // near, another country
    ];
    const s = selectCities({places, capitals: [], countryTimes: [], pairs: [], limit: 10});
    assert.deepStrictEqual(names(s.added.population), ['City', 'Across the line', 'Town', 'Twin']);
    assert.deepStrictEqual(s.near.map((n) => [n.place.name, n.beside.name]), [['District', 'City']]);
});

test('a country with two times gets a city on each, also where population would not reach it', () => {
    const places = [
        place('Capital', 'AA', 'east', 0, 0, 900),
        place('Big', 'AA', 'east', 5, 5, 800),
        place('Other', 'BB', 'east', 20, 20, 700),
        place('West town', 'AA', 'west', 0, -20, 10),
        place('West village', 'AA', 'west', 1, -21, 5),
    ];
    const s = selectCities({places, capitals: [{place: places[0], why: 'capital'}],
                            countryTimes: ['AA|east', 'AA|west', 'BB|east'], pairs: [], limit: 4});
    assert.deepStrictEqual(names(s.added.capital), ['Capital']);
    assert.deepStrictEqual(names(s.added.timekeeping), ['West town', 'Other']);
    assert.deepStrictEqual(names(s.added.population), ['Big']);
    assert.throws(() => selectCities({places, capitals: [], countryTimes: ['CC|east'], pairs: [], limit: 4}),
                  /no place for the country and time CC\|east/);
});

test('a country stops at the cap; the others fill the rest', () => {
    const places = [];
    for (let i = 0; i < 5; ++i)
        places.push(place(`A${i}`, 'AA', 'east', i, 0, 100 - i));
    places.push(place('B0', 'BB', 'east', 0, 50, 50), place('B1', 'BB', 'east', 5, 50, 40));
    const s = selectCities({places, capitals: [{place: places[4], why: 'capital'}], countryTimes: [], pairs: [],
                            limit: 5, cap: 3});
    assert.deepStrictEqual(names(s.added.population), ['A0', 'A1', 'B0', 'B1']);
    assert.deepStrictEqual(names(s.capped), ['A2', 'A3']);
});

test('destinations and pairs are taken whatever their size, before population fills up to the limit', () => {
    const places = [place('Big', 'AA', 'east', 0, 0, 900), place('Second', 'AA', 'east', 5, 5, 800),
                    place('Resort', 'AA', 'east', 9, 9, 3), place('Island', 'AA', 'far', 30, 30, 2)];
    const s = selectCities({places, capitals: [], countryTimes: [], limit: 3,
                            pairs: [{place: places[3], why: 'pair'}], destinations: [{place: places[2], why: 'visited'}]});
    assert.deepStrictEqual(names([...s.chosen.keys()]), ['Island', 'Resort', 'Big']);
});
