// City names as the file shows them.

'use strict';

const {km} = require('./geo');

// Countries whose own script is not Latin: GeoNames writes their places in a
// scholarly transliteration (Hyderābād, Al Manşūrah, Tol'yatti) whose marks
// are no part of the names as English writes them (Hyderabad, Al Mansurah,
// Tolyatti). Names of Latin-script countries keep their letters (São Paulo,
// Łódź, İzmir, Biên Hòa), and so do the French spellings of the Maghreb.
const TRANSLITERATED = new Set([
    'AE', 'AF', 'AM', 'BD', 'BG', 'BH', 'BT', 'BY', 'CN', 'CY', 'EG', 'ER', 'ET', 'GE', 'GR', 'HK', 'IL', 'IN',
    'IQ', 'IR', 'JO', 'JP', 'KG', 'KH', 'KP', 'KR', 'KW', 'KZ', 'LA', 'LB', 'LK', 'LY', 'MK', 'MM', 'MN', 'MO',
    'MV', 'NP', 'OM', 'PK', 'PS', 'QA', 'RU', 'SA', 'SD', 'SY', 'TH', 'TJ', 'TW', 'UA', 'YE',
]);

// Pinyin keeps its syllable mark (Xi'an); elsewhere the marks of ayn, hamza
// and the soft sign go.
const CHINESE = new Set(['CN', 'HK', 'MO', 'TW']);

// The name without the marks of transliteration, and why it differs.
function plainName(place) {
    if (place.country === 'KR' && /-si$/.test(place.name))
        return {name: place.name.slice(0, -3), why: 'without the Korean word for city'};
    if (!TRANSLITERATED.has(place.country))
        return {name: place.name};
    let name = place.name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').normalize('NFC');
    name = CHINESE.has(place.country) ? name.replace(/(?<=\p{L})[’‘ʼʻ'](?=\p{L})/gu, '\'')
                                      : name.replace(/[’‘ʼʻ′']/g, '');
    return {name, why: 'romanised without transliteration marks'};
}

// A name as names are compared: without accents (the letters that carry a
// stroke too), with plain apostrophes, "St." as "Saint", hyphens as spaces, in
// lower case.
function comparable(name) {
    return name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[đĐ]/g, 'd').replace(/[łŁ]/g, 'l')
        .replace(/[øØ]/g, 'o').replace(/[’‘ʻʼ`]/g, '\'').replace(/^St\.? /, 'Saint ')
        .replace(/[-\s]+/g, ' ').toLowerCase();
}

// One apostrophe for the whole file: the plain one, which every keyboard types.
function oneApostrophe(name) {
    return name.replace(/[’‘ʼ]/g, '\'');
}

// How far the English table's place may lie from the dataset's and be the same place.
const ENGLISH_SAME_PLACE_KM = 20;

// One name is the other with words left off (Ciudad Juárez, Juárez;
// Frankfurt am Main, Frankfurt).
function shortened(a, b) {
    const [x, y] = [` ${comparable(a)} `, ` ${comparable(b)} `];
    return x.includes(y) || y.includes(x);
}

// The name English speakers give a place of a Latin-script country where it
// is another name than the dataset's (Köln -> Cologne, Göteborg -> Gothenburg),
// from the English table (SimpleMaps' world cities of its country): the
// nearest entry within 20 km that goes by one of the place's own names in the
// dataset. The table's other spellings of the same name, its accents and its
// names shortened by a word are not taken (Ribeirão Prêto, Đà Nẵng, Juárez):
// the dataset's stay. Null when there is none; the romanised names of other
// countries are English already.
function englishName(place, current, worldCities) {
    if (TRANSLITERATED.has(place.country))
        return null;
    const own = new Set([place.name, place.asciiName, ...place.altNames].map(comparable));
    let best = null;
    for (const c of worldCities.get(place.country) || []) {
        const d = Math.abs(c.lat - place.lat) < 0.5 ? km(place, c) : Infinity;
        if (d <= ENGLISH_SAME_PLACE_KM && own.has(comparable(c.name)) && (!best || d < best.d))
            best = {name: c.name, d};
    }
    if (!best || shortened(best.name, current))
        return null;
    return {name: best.name, why: `the English name; ${current} stays as an alias`, local: current};
}

// Settings files refer to cities by name, so every name is unique. Namesakes
// of one country both carry their province (Suzhou (Jiangsu), Suzhou (Anhui));
// otherwise capitals keep their name first, then the larger places (the order
// of cities), and a later namesake of another country carries its country;
// province and country when that is still taken.
function uniqueNames(cities, isCapital, countryOf, provinceOf) {
    const byName = new Map();
    for (const p of cities)
        byName.set(p.plain, [...(byName.get(p.plain) || []), p]);
    const taken = new Map(); // name -> city
    const order = [...cities.filter(isCapital), ...cities.filter((p) => !isCapital(p))];
    for (const p of order) {
        const province = provinceOf(p) || p.admin1;
        const both = `${p.plain} (${province}, ${countryOf(p)})`;
        const candidates = byName.get(p.plain).some((q) => q !== p && q.country === p.country)
            ? [`${p.plain} (${province})`, both]
            : [p.plain, `${p.plain} (${countryOf(p)})`, both];
        const name = candidates.find((n) => !taken.has(n));
        if (!name)
            throw new Error(`two cities named ${both}`);
        p.displayName = name;
        taken.set(name, p);
    }
}

module.exports = {comparable, englishName, oneApostrophe, plainName, uniqueNames};
