// Which places become the file's cities, rule by rule:
//
//   1. every capital;
//   2. one city for every country and every timekeeping it keeps (the zones of
//      zone1970.tab by country): its largest place on that time;
//   3. one city for every pair of offset and daylight rule in use (its largest
//      place, also where a capital has the pair);
//   4. the hand-kept destinations (destinations.tsv) that population does not reach;
//   5. then by the population of the urban area (urban.js), up to the limit,
//      except a place within 25 km of a larger chosen place of the same
//      country and time (a borough, a district, the same place twice), and
//      except past the cap of cities of one country.
//
// Rules 1 to 4 always hold; rule 5 fills the rest.

'use strict';

const {km} = require('./geo');

const NEAR_KM = 25;
const COUNTRY_CAP = 60;

// places: candidates with country, key (their timekeeping), lat, lng, zone;
// largest first. capitals, pairs, destinations: [{place, why}]; countryTimes: the "CC|key"
// of every country and timekeeping it keeps, each with a place. Returns the
// chosen places with why, in the order chosen, what each rule added, and what
// the population rule left out.
function selectCities({places, capitals, countryTimes, pairs, destinations = [], limit, cap = COUNTRY_CAP,
                       nearKm = NEAR_KM}) {
    const chosen = new Map();
    const added = {capital: [], timekeeping: [], 'offset and rule': [], destination: [], population: []};
    const perCountry = new Map();
    const choose = (place, rule, why) => {
        if (chosen.has(place))
            return;
        chosen.set(place, why);
        added[rule].push(place);
        perCountry.set(place.country, (perCountry.get(place.country) || 0) + 1);
    };
    for (const {place, why} of capitals)
        choose(place, 'capital', why);
    // Every country on every time it keeps: the largest place there, unless a capital has it.
    const largest = new Map(); // "CC|key" -> largest place
    for (const p of places) {
        const k = `${p.country}|${p.key}`;
        if (!largest.has(k))
            largest.set(k, p);
    }
    const covered = new Set([...chosen.keys()].map((p) => `${p.country}|${p.key}`));
    for (const k of [...countryTimes].sort()) {
        const p = largest.get(k);
        if (!p)
            throw new Error(`no place for the country and time ${k}`);
        if (!covered.has(k))
            choose(p, 'timekeeping', `timekeeping of its country: ${p.zone}`);
    }
    for (const {place, why} of pairs)
        choose(place, 'offset and rule', why);
    for (const {place, why} of destinations)
        choose(place, 'destination', why);
    if (chosen.size > limit)
        throw new Error(`rules 1 to 4 take ${chosen.size} cities, more than the limit ${limit}`);

    const order = new Map(places.map((p, i) => [p, i]));
    const near = [];
    const capped = [];
    for (const p of places) {
        if (chosen.size >= limit)
            break;
        if (chosen.has(p))
            continue;
        if ((perCountry.get(p.country) || 0) >= cap) {
            capped.push(p);
            continue;
        }
        // A larger chosen place: one before it in the order of places.
        const beside = [...chosen.keys()].find((q) => q.country === p.country && q.key === p.key &&
                                                   Math.abs(q.lat - p.lat) < 1 && km(p, q) <= nearKm &&
                                                   order.get(q) < order.get(p));
        if (beside) {
            near.push({place: p, beside});
            continue;
        }
        choose(p, 'population', 'population');
    }
    return {chosen, added, near, capped};
}

module.exports = {selectCities, NEAR_KM, COUNTRY_CAP};
