// Names of the earlier databases that settings files may still hold, and the
// local names of cities shipped under their English name, each with the
// shipped city that stands for it now.
//
// A retired name is first found as a place: a place of the dataset near its
// old position that goes by that name (its own name, ASCII name or one of its
// other names). When that place is shipped, the name was respelt and the alias
// names it. Otherwise the city was dropped: its country and zone are those of
// the place (or, when no place goes by the name, of its country's name in the
// table and the zone boundaries at its position), and the alias names the
// nearest shipped city of that country with the same offsets and daylight
// rule over the comparison window, else the nearest with the same standard
// offset. A name without such a city gets no alias.

'use strict';

const fs = require('fs');
const path = require('path');

const {km} = require('./geo');
const {comparable} = require('./names');

// How far from its old position a place may lie and still be the same city.
const SAME_PLACE_KM = 40;

// Record words of the file; an alias name must not hold one as a word, so
// that a reader skipping the unknown "al" word by word does not take it up.
const RECORD_WORDS = new Set(['dt', 'cn', 'co', 'ct']);

// Cities of a database shipped before: name, country, latitude, longitude.
function readCities(file) {
    const text = fs.readFileSync(path.join(__dirname, file), 'utf8');
    return text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
        const [name, country, lat, lng] = l.split('\t');
        return {name, country, lat: Number(lat), lng: Number(lng)};
    });
}

// Every name an earlier database shipped, once: where two had it, the newer
// one's city.
function readEarlier() {
    const seen = new Set();
    return [...readCities('selected-cities.tsv'), ...readCities('generated-cities.tsv'),
            ...readCities('previous-cities.tsv')].filter((c) => {
        if (seen.has(c.name))
            return false;
        seen.add(c.name);
        return true;
    });
}

// A name as it is matched to a place's names: compared as names are, without
// apostrophes, a namesake's "(country)" or ", D.C.", and with "Ft." as "Fort".
function lookalike(name) {
    return comparable(name.replace(/ \([^)]*\)$/, '').replace(/, D\.C\.$/, '').replace(/^Ft\. /, 'Fort '))
        .replace(/'/g, '');
}

function nearest(city, candidates) {
    let best = null;
    for (const c of candidates)
        if (!best || km(city, c) < km(city, best))
            best = c;
    return best;
}

// places: the dataset's places with their zones; shipped: the cities of the
// file with their display names; countries: by code; zoneOf: zone facts by
// name; find: the zone-boundary lookup. Returns the alias lines' facts and
// what happened to every retired name.
function makeAliases({places, shipped, countries, zoneOf, find}) {
    const shippedNames = new Set(shipped.map((p) => p.displayName));
    const countryByName = new Map();
    for (const c of countries.values())
        for (const name of [c.name, c.formerName].filter(Boolean))
            countryByName.set(comparable(name), c.code);
    const isShipped = new Set(shipped);
    const result = {respelt: [], sameRule: [], sameOffset: [], none: [], local: [], inOrder: []};
    const earlier = readEarlier();
    for (const old of earlier) {
        if (shippedNames.has(old.name))
            continue;
        const want = lookalike(old.name);
        const near = places.filter((p) => Math.abs(p.lat - old.lat) < 1 && km(old, p) <= SAME_PLACE_KM);
        const named = near.filter((p) => [p.name, p.asciiName, p.plain || '', ...p.altNames].some((n) => lookalike(n) === want))
                          .sort((a, b) => isShipped.has(b) - isShipped.has(a) || b.population - a.population)[0];
        if (named && isShipped.has(named)) {
            result.respelt.push({old, city: named});
            result.inOrder.push({old, city: named});
            continue;
        }
        const country = named ? named.country : countryByName.get(comparable(old.country)) ||
                                                (nearest(old, near) || {}).country;
        const zone = named ? named.zone : find(old.lat, old.lng).find((z) => !z.startsWith('Etc/') && zoneOf(z));
        const own = zone && zoneOf(zone);
        const inCountry = shipped.filter((p) => p.country === country);
        const sameRule = own ? nearest(old, inCountry.filter((p) => zoneOf(p.zone).key === own.key)) : null;
        const sameOffset = own && !sameRule ?
            nearest(old, inCountry.filter((p) => zoneOf(p.zone).fit.rule.offset === own.fit.rule.offset)) : null;
        if (sameRule || sameOffset)
            result.inOrder.push({old, city: sameRule || sameOffset});
        if (sameRule)
            result.sameRule.push({old, city: sameRule, place: named, zone});
        else if (sameOffset)
            result.sameOffset.push({old, city: sameOffset, place: named, zone});
        else
            result.none.push({old, place: named, zone, country});
    }
    // The local names of cities shipped under their English one (Köln for Cologne).
    const aliased = new Set(earlier.map((c) => c.name));
    for (const city of shipped)
        if (city.localName && !shippedNames.has(city.localName) && !aliased.has(city.localName)) {
            aliased.add(city.localName);
            const entry = {old: {name: city.localName, lat: city.lat, lng: city.lng}, city};
            result.local.push(entry);
            result.inOrder.push(entry);
        }
    for (const entry of result.inOrder)
        entry.km = km(entry.old, entry.city);
    for (const {old, city} of result.inOrder)
        for (const word of `${old.name} ${city.displayName}`.split(/\s+/))
            if (RECORD_WORDS.has(word))
                throw new Error(`alias ${old.name} -> ${city.displayName}: "${word}" is a record word`);
    return result;
}

module.exports = {makeAliases};
