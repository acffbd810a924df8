// City names as the file shows them.

'use strict';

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

// A name as names are compared: without accents, with plain apostrophes,
// "St." as "Saint", hyphens as spaces, in lower case.
function comparable(name) {
    return name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[’‘ʻʼ`]/g, '\'').replace(/^St\.? /, 'Saint ')
        .replace(/[-\s]+/g, ' ').toLowerCase();
}

// Settings files refer to cities by name, so every name is unique. Capitals
// keep their name first, then the larger places (the order of cities); a later
// namesake carries its country, or its province when an earlier namesake is of
// the same country, and both when that is still taken.
function uniqueNames(cities, isCapital, countryOf, provinceOf) {
    const taken = new Map(); // name -> city
    const order = [...cities.filter(isCapital), ...cities.filter((p) => !isCapital(p))];
    for (const p of order) {
        const earlier = taken.get(p.plain);
        const province = provinceOf(p) || p.admin1;
        const candidates = [p.plain, earlier && earlier.country === p.country ? `${p.plain} (${province})`
                                                                                 : `${p.plain} (${countryOf(p)})`,
                            `${p.plain} (${province}, ${countryOf(p)})`];
        const name = candidates.find((n) => !taken.has(n));
        if (!name)
            throw new Error(`two cities named ${candidates[2]}`);
        p.displayName = name;
        taken.set(name, p);
    }
}

module.exports = {comparable, plainName, uniqueNames};
