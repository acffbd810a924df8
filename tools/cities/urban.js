// The population that counts a city's urban area, for the places of the
// dataset that the urban-area table lists.
//
// GeoNames counts some places by their whole district (Kunshan, Takeo) and
// others inside their city limits (Miami, Lyon). The urban-area table counts
// the metropolitan area of every place it lists. Each of its entries gives its
// figure to one place of the dataset: of the places of its country within
// MATCH_KM that go by its name, the most populous (GeoNames keeps a city and
// its district's seat as two places of one name); when none does, the most
// populous within NEAR_KM. Places are then ranked by that figure, and the
// others by GeoNames' figure up to UNLISTED_CAP.

'use strict';

const {km} = require('./geo');
const {comparable} = require('./names');

const MATCH_KM = 30;
const NEAR_KM = 10;

// urban: [{name, asciiName, country, lat, lng, population}]. Sets `urban` on
// the places that get an entry's figure (the larger one where two entries
// fall on one place); returns the entries no place took.
function assignUrbanPopulation(places, urban) {
    const byCountry = new Map();
    for (const p of places) {
        if (!byCountry.has(p.country))
            byCountry.set(p.country, []);
        byCountry.get(p.country).push(p);
    }
    const unmatched = [];
    for (const entry of urban) {
        const names = new Set([entry.name, entry.asciiName].filter(Boolean).map(comparable));
        let named = null;
        let namedKm = Infinity;
        let largest = null;
        for (const p of byCountry.get(entry.country) || []) {
            if (Math.abs(p.lat - entry.lat) > 0.5)
                continue;
            const d = km(p, entry);
            if (d > MATCH_KM)
                continue;
            if ((!named || p.population > named.population || (p.population === named.population && d < namedKm)) &&
                [p.name, p.asciiName, ...p.altNames].some((n) => names.has(comparable(n)))) {
                named = p;
                namedKm = d;
            }
            if (d <= NEAR_KM && (!largest || p.population > largest.population))
                largest = p;
        }
        const p = named || largest;
        if (!p) {
            unmatched.push(entry);
            continue;
        }
        if (p.urban === undefined || entry.population > p.urban)
            p.urban = entry.population;
    }
    return unmatched;
}

// A place the table does not list counts with GeoNames' figure, but at most
// this: the places of more that it lacks are boroughs and districts (Brooklyn,
// Kowloon, Kunshan) or parts of a listed city's urban area (Soweto, Zapopan).
const UNLISTED_CAP = 100000;

// The population a place is ranked by.
function rankedPopulation(p) {
    return p.urban !== undefined ? p.urban : Math.min(p.population, UNLISTED_CAP);
}

// Largest first by rankedPopulation; then by GeoNames' figure, name and id, so
// the order is the same on every run.
function byPopulation(a, b) {
    return rankedPopulation(b) - rankedPopulation(a) || b.population - a.population ||
           a.name.localeCompare(b.name, 'en') || String(a.id).localeCompare(String(b.id), 'en', {numeric: true});
}

module.exports = {assignUrbanPopulation, byPopulation, rankedPopulation, MATCH_KM, NEAR_KM, UNLISTED_CAP};
