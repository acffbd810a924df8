// The name rules of the generator on small fixtures.

'use strict';

const test = require('node:test');
const assert = require('node:assert');

const {englishName, oneApostrophe, uniqueNames} = require('../names');

const place = (fields) => ({asciiName: fields.name, altNames: [], admin1: '', ...fields});

test('a place of a Latin-script country takes the English table\'s other name; spellings and shortenings stay', () => {
    const world = new Map([
        ['DE', [{name: 'Cologne', lat: 50.94, lng: 6.95}, {name: 'Bonn', lat: 50.73, lng: 7.1}]],
        ['BR', [{name: 'Ribeirão Prêto', lat: -21.18, lng: -47.81}]],
        ['MX', [{name: 'Juárez', lat: 31.74, lng: -106.49}]],
        ['PH', [{name: 'Santa Ana', lat: 14.58, lng: 121.01}]],
        ['CN', [{name: 'Canton', lat: 23.13, lng: 113.26}]],
        ['SE', [{name: 'Gothenburg', lat: 57.2, lng: 11.97}]],
    ]);
    const cases = [
        [place({name: 'Köln', country: 'DE', lat: 50.94, lng: 6.96, altNames: ['Cologne', 'Colonia']}), 'Cologne'],
        [place({name: 'Ribeirão Preto', country: 'BR', lat: -21.18, lng: -47.81}), null],
        [place({name: 'Ciudad Juárez', country: 'MX', lat: 31.72, lng: -106.46, altNames: ['Juarez']}), null],
        // Not one of the place's own names: another place nearby.
        [place({name: 'Taguig', country: 'PH', lat: 14.52, lng: 121.05}), null],
        // Romanised names are English already.
        [place({name: 'Guangzhou', country: 'CN', lat: 23.12, lng: 113.25, altNames: ['Canton']}), null],
        // Too far to be the same place.
        [place({name: 'Göteborg', country: 'SE', lat: 57.71, lng: 11.97, altNames: ['Gothenburg']}), null],
    ];
    for (const [p, english] of cases) {
        const found = englishName(p, p.name, world);
        assert.strictEqual(found && found.name, english, p.name);
        if (found)
            assert.strictEqual(found.local, p.name);
    }
});

test('one apostrophe', () => {
    assert.strictEqual(oneApostrophe('Saint John’s'), 'Saint John\'s');
    assert.strictEqual(oneApostrophe('Nuku‘alofa'), 'Nuku\'alofa');
    assert.strictEqual(oneApostrophe('Xi\'an'), 'Xi\'an');
});

test('namesakes of one country both carry their province; of another country the later one its country', () => {
    const cities = [
        place({id: 1, name: 'Suzhou', country: 'CN', admin1: '04'}),
        place({id: 2, name: 'Valencia', country: 'ES', admin1: '60'}),
        place({id: 3, name: 'Suzhou', country: 'CN', admin1: '01'}),
        place({id: 4, name: 'Valencia', country: 'VE', admin1: '04'}),
        place({id: 5, name: 'Victoria', country: 'HK', admin1: '00'}),
        place({id: 6, name: 'Victoria', country: 'SC', admin1: '17'}),
    ];
    for (const p of cities)
        p.plain = p.name;
    const countries = {CN: 'China', ES: 'Spain', VE: 'Venezuela', HK: 'Hong Kong', SC: 'Seychelles'};
    const provinces = {'CN.04': 'Jiangsu', 'CN.01': 'Anhui', 'ES.60': 'Valencia', 'VE.04': 'Carabobo'};
    uniqueNames(cities, (p) => p.id === 6, (p) => countries[p.country], (p) => provinces[`${p.country}.${p.admin1}`]);
    assert.deepStrictEqual(cities.map((p) => p.displayName), [
        'Suzhou (Jiangsu)', 'Valencia', 'Suzhou (Anhui)', 'Valencia (Venezuela)', 'Victoria (Hong Kong)', 'Victoria',
    ]);
});
