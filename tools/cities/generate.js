#!/usr/bin/env node
// Generates data/cities.dat from the system time-zone database (zoneinfo as
// installed by tzdata) and the public data of ./sources.js.
//
//   node generate.js [--from YYYY-MM-DD] [--limit N]
//
// Writes data/cities.dat, tools/cities/city-zones.txt (the zone of every city,
// for the comparison test) and tools/cities/inexact.txt (the cities whose
// current rule the program's model cannot express exactly), and prints what it
// chose by which rule, every zone disagreement with its resolution and the
// inexact cities. Exits with an error when a chosen city's zone is disputed
// and zone-choices.tsv does not settle it.

'use strict';

const fs = require('fs');
const path = require('path');

const {DAY_MS, databaseVersion, placeZones, readTzif, zoneChanges, sameZoneFile} = require('./zoneinfo');
const {bestRule} = require('./model');
const {loadPlaces, loadCountries, loadProvinces, loadUrbanAreas, loadWorldCities, zoneLookup, readTable} = require('./sources');
const {assignUrbanPopulation, byPopulation, UNLISTED_CAP} = require('./urban');
const {comparable, englishName, oneApostrophe, plainName, uniqueNames} = require('./names');
const {makeAliases} = require('./aliases');
const {selectCities} = require('./select');

const ROOT = path.resolve(__dirname, '..', '..');

function parseArgs(argv) {
    const args = {from: new Date().toISOString().slice(0, 10), limit: 1000};
    for (let i = 2; i < argv.length; ++i) {
        if (argv[i] === '--from')
            args.from = argv[++i];
        else if (argv[i] === '--limit')
            args.limit = Number(argv[++i]);
        else
            throw new Error('unknown argument ' + argv[i]);
    }
    if (!/^\d{4}-\d{2}-\d{2}$/.test(args.from))
        throw new Error('--from wants YYYY-MM-DD');
    return args;
}

function hours(seconds) {
    const sign = seconds < 0 ? '-' : '+';
    const m = Math.abs(seconds) / 60;
    return `${sign}${String(Math.floor(m / 60)).padStart(2, '0')}:${String(m % 60).padStart(2, '0')}`;
}

// ---- zones --------------------------------------------------------------------

// Zone facts over the comparison window, read once per zone name: its
// timekeeping (offset at the start and every change after), by which zones
// with the same standard offset and daylight rule are one pair, and, once
// asked for, the model rule closest to it.
function zoneTable(days) {
    const from = days[0] * 86400;
    const to = (days[days.length - 1] + 1) * 86400;
    const zones = new Map();
    return (name) => {
        if (!name)
            return null;
        if (!zones.has(name)) {
            const tz = readTzif(name);
            let info = null;
            if (tz) {
                const timekeeping = zoneChanges(tz, from, to);
                let fit = null;
                info = {name, tz, key: JSON.stringify(timekeeping), timekeeping,
                        get fit() { return fit || (fit = bestRule(tz, days)); }};
            }
            zones.set(name, info);
        }
        return zones.get(name);
    };
}

// How a pair of offset and rule reads: the standard offset and the footer's
// daylight rule, or the changes themselves when the footer does not tell them.
function describePair(zone) {
    const p = zone.tz.posix;
    const {start, changes} = zone.timekeeping;
    if (changes.length === 0)
        return `${hours(start)} all year`;
    const footer = zone.tz.footer || '';
    const rule = footer.slice(footer.indexOf(',') + 1);
    if (p && p.dst !== null)
        return `${hours(p.std)}, daylight ${hours(p.dst)} ${rule}`;
    return `${hours(start)}, ${changes.length} changes in the window`;
}

// Each place's zone: the boundary lookup at its coordinates, checked against
// the dataset's own zone. Returns the zone and, when the two sources disagree,
// the disagreement.
function resolveZone(place, find, zoneOf, choices) {
    const found = find(place.lat, place.lng);
    const land = found.filter((z) => !z.startsWith('Etc/') && zoneOf(z));
    const dataset = zoneOf(place.datasetZone) ? place.datasetZone : null;
    const choice = choices.get(place.id);
    if (dataset && found.includes(dataset))
        return {zone: dataset};
    if (land.length === 0 && dataset)
        return {zone: dataset, note: `at sea for the boundaries (${found.join(', ')}): the dataset's zone`};
    if (!dataset)
        return land.length ? {zone: land[0], note: 'no zone in the dataset: the boundaries\' zone'} : {zone: null};
    if (land.some((z) => sameZoneFile(z, dataset)))
        return {zone: dataset}; // one zone under two names
    const boundary = land[0];
    const disagreement = {dataset, boundary: land};
    if (choice) {
        if (!zoneOf(choice.value))
            throw new Error(`zone-choices.tsv: ${place.id}: no zone ${choice.value}`);
        return {zone: choice.value, disagreement, resolution: `${choice.value} (zone-choices.tsv: ${choice.reason})`};
    }
    if (zoneOf(boundary).key === zoneOf(dataset).key)
        return {zone: dataset, disagreement, resolution: `${dataset} (the dataset's zone: both give the same offsets)`};
    return {zone: boundary, disagreement, resolution: null};
}

// ---- selection ----------------------------------------------------------------

// The places that are the capital of a country: the one the country table
// names, matched by name among the country's places (the dataset's capital
// first, then the most populous), and the dataset's own capital(s) of the
// country when that is another place. A table capital found only as a place
// without inhabitants, beside a capital of the dataset, is that capital under
// an older name (Hong Kong's City of Victoria).
function capitalsOf(country, places, say) {
    const out = [];
    const inCountry = places.filter((p) => p.country === country.code);
    const datasetCapitals = inCountry.filter((q) => q.code === 'PPLC');
    if (country.capital) {
        const want = comparable(country.capital);
        const match = inCountry.filter((p) => [p.name, p.asciiName, ...p.altNames].some((n) => comparable(n) === want))
                          .sort((a, b) => (b.code === 'PPLC') - (a.code === 'PPLC') || b.population - a.population)[0];
        if (match && match.population === 0 && match.code !== 'PPLC' && datasetCapitals.length)
            say(`capital        ${country.name}: ${country.capital} is ${match.name}, a place without inhabitants; ` +
                `the dataset's capital ${datasetCapitals.map((p) => p.name).join(', ')} stands for it`);
        else if (match)
            out.push({place: match, why: `capital (country table: ${country.capital})`});
    }
    for (const p of datasetCapitals)
        if (!out.some((c) => c.place === p))
            out.push({place: p, why: 'capital (GeoNames)'});
    if (out.length === 0 && country.capital && inCountry.length) {
        const largest = [...inCountry].sort(byPopulation)[0];
        say(`capital        ${country.name}: ${country.capital || 'none in the table'} is not in the dataset; ` +
            `its largest place ${largest.name} stands for it`);
        out.push({place: largest, why: 'capital (the largest place: the capital is not in the dataset)'});
    }
    return out;
}

// The place tzdata gives a zone (zone1970.tab), for a country's time or a pair
// of offset and rule that has no place of the dataset.
function zonePlace(location, country, key) {
    const {zone, lat, lng} = location;
    const name = zone.split('/').pop().replace(/_/g, ' ');
    return {id: `tz:${zone}`, name, asciiName: name, altNames: [], lat, lng, code: 'zone', country, admin1: '',
            population: 0, datasetZone: zone, zone, key,
            note: 'no place of the dataset on its time: the place tzdata gives the zone'};
}

// ---- output -------------------------------------------------------------------

// Quoted token as the program's token writer produces it (UTF-16 code units).
function quoted(text) {
    let out = '"';
    for (let i = 0; i < text.length; ++i) {
        const c = text.charCodeAt(i);
        out += c > 128 || c === 10 || c === 13 || c === 34 || c === 38 ? '&#' + c + ';' : text[i];
    }
    return out + '"';
}

function number(x, digits) {
    return String(Number(x.toFixed(digits)));
}

function main() {
    const args = parseArgs(process.argv);
    const version = databaseVersion();
    const fromDay = Date.parse(args.from + 'T00:00:00Z') / DAY_MS;
    const y = Number(args.from.slice(0, 4));
    const toDay = Date.parse(String(y + 6) + args.from.slice(4) + 'T00:00:00Z') / DAY_MS;
    const days = [];
    for (let d = fromDay; d < toDay; ++d)
        days.push(d);

    const report = [];
    const say = (line) => report.push(line);

    // Countries, with the spellings the table gets wrong put right.
    const countries = loadCountries();
    for (const [code, fix] of readTable('country-names.tsv')) {
        if (!countries.has(code))
            throw new Error(`country-names.tsv: no country ${code}`);
        say(`country name   ${countries.get(code).name} -> ${fix.value} (${fix.reason})`);
        countries.get(code).formerName = countries.get(code).name;
        countries.get(code).name = fix.value;
    }
    for (const [code, fix] of readTable('country-continents.tsv')) {
        if (!countries.has(code))
            throw new Error(`country-continents.tsv: no country ${code}`);
        say(`continent      ${countries.get(code).name}: ${fix.value} (${fix.reason}; table: ${countries.get(code).continent})`);
        countries.get(code).continent = fix.value;
    }

    // Places and their zones.
    const zoneOf = zoneTable(days);
    const find = zoneLookup();
    const choices = readTable('zone-choices.tsv');
    const dataset = loadPlaces().filter((p) => countries.has(p.country));
    for (const p of dataset)
        Object.assign(p, resolveZone(p, find, zoneOf, choices));
    const zoneless = dataset.filter((p) => !p.zone);
    if (zoneless.length)
        say(`no zone        ${zoneless.map((p) => p.name).join(', ')}: left out`);
    const places = dataset.filter((p) => p.zone);
    for (const p of places)
        p.key = zoneOf(p.zone).key;
    // The urban-area figures, cross-checked with GeoNames': each goes to a place
    // of its country near it that goes by its name (else the largest beside it).
    const unmatchedUrban = assignUrbanPopulation(places, loadUrbanAreas());

    // Pairs of offset and rule in use: the timekeeping of tzdata's zones of
    // populated places, Antarctica's research stations aside. Each pair gets
    // the largest place in one of its zones (also when a capital has the pair),
    // or the zone's own principal place when the dataset has none there.
    const pairs = new Map();
    for (const z of placeZones()) {
        const info = zoneOf(z.zone);
        if (!info || z.countries.every((c) => c === 'AQ'))
            continue;
        if (!pairs.has(info.key))
            pairs.set(info.key, {key: info.key, zone: info, zones: new Set(), location: z, largest: null});
        pairs.get(info.key).zones.add(z.zone);
    }
    for (const p of places) {
        const pair = pairs.get(zoneOf(p.zone).key);
        if (pair && (!pair.largest || byPopulation(p, pair.largest) < 0))
            pair.largest = p;
    }
    for (const pair of pairs.values()) {
        if (pair.largest)
            continue;
        pair.largest = zonePlace(pair.location, pair.location.countries[0], pair.zone.key);
        places.push(pair.largest);
    }
    // Every country on every time it keeps (the zones of zone1970.tab by
    // country). Where the dataset has no place of that country on that time,
    // the place tzdata gives the zone stands for it when it lies in that
    // country (the zone's first); a country only named beside it there (Eyre
    // Bird Observatory under Tokyo, Crozet under Dubai) has no place on it.
    const countryTimes = new Set();
    const onTime = new Set(places.map((p) => `${p.country}|${p.key}`));
    const placeless = [];
    for (const z of placeZones()) {
        const info = zoneOf(z.zone);
        for (const code of z.countries.filter((c) => info && c !== 'AQ' && countries.has(c))) {
            const k = `${code}|${info.key}`;
            if (!onTime.has(k) && code === z.countries[0]) {
                onTime.add(k);
                places.push(zonePlace(z, code, info.key));
            }
            if (onTime.has(k))
                countryTimes.add(k);
            else
                placeless.push(`${countries.get(code).name} on ${z.zone} (${z.comment || 'no place'})`);
        }
    }
    if (placeless.length)
        say(`no place       ${[...new Set(placeless)].join(', ')}: a country named beside a zone's own with no place on its time`);
    places.sort(byPopulation);

    // Selection: the rules of select.js.
    const capitalList = [];
    const sortedCountries = [...countries.values()].sort((a, b) => a.name.localeCompare(b.name, 'en'));
    for (const c of sortedCountries) {
        const capitals = capitalsOf(c, places, say);
        if (capitals.length === 0)
            say(`no capital     ${c.name}: ${places.some((p) => p.country === c.code) ? 'none in the table'
                                                                                : 'no place in the dataset'}`);
        capitalList.push(...capitals);
    }
    const pairList = [...pairs.values()].sort((a, b) => a.zone.timekeeping.start - b.zone.timekeeping.start ||
                                                      a.key.localeCompare(b.key, 'en'));
    for (const pair of pairList)
        pair.city = pair.largest;
    const destinations = [...readTable('destinations.tsv')].map(([name, {value: code, reason}]) => {
        const place = places.find((p) => p.country === code &&
                                         [p.name, p.asciiName, ...p.altNames].some((n) => comparable(n) === comparable(name)));
        if (!place)
            throw new Error(`destinations.tsv: no place ${name} in ${code}`);
        return {place, why: `destination: ${reason}`};
    });
    const selection = selectCities({
        places, capitals: capitalList, countryTimes, destinations, limit: args.limit,
        pairs: pairList.map((pair) => ({place: pair.largest,
                                        why: `offset and rule ${describePair(pair.zone)} (${[...pair.zones].sort().join(' ')})`})),
    });
    const chosen = selection.chosen;
    const ruleOf = new Map();
    for (const [rule, added] of Object.entries(selection.added))
        for (const p of added)
            ruleOf.set(p, rule);

    // The file: countries by name under continents by name; cities from the
    // most populous down, so that on a shared map point the larger city is
    // found first.
    const cities = [...chosen.keys()].sort(byPopulation);
    const unresolved = cities.filter((p) => p.disagreement && !p.resolution);
    const cityNames = readTable('city-names.tsv');
    const provinces = loadProvinces();
    const worldCities = loadWorldCities();
    for (const p of cities) {
        const fix = cityNames.get(p.id);
        let plain = fix ? {name: fix.value, why: fix.reason} : plainName(p);
        const english = fix ? null : englishName(p, plain.name, worldCities);
        if (english) {
            p.localName = english.local;
            plain = english;
        } else if (fix && comparable(fix.value) !== comparable(p.name)) {
            p.localName = p.name;
        }
        p.plain = oneApostrophe(plain.name);
        if (p.plain !== p.name)
            say(`city name      ${p.name} -> ${p.plain} (${p.plain === plain.name ? plain.why : 'one apostrophe'})`);
    }
    uniqueNames(cities, (p) => ruleOf.get(p) === 'capital', (p) => countries.get(p.country).name, (p) => provinces.get(`${p.country}.${p.admin1}`));

    const usedCountries = sortedCountries.filter((c) => cities.some((p) => p.country === c.code));
    const continentOf = (c) => {
        const capital = cities.find((p) => p.country === c.code && ruleOf.get(p) === 'capital');
        return capital && capital.zone.startsWith('Europe/') ? 'Europe' : c.continent;
    };
    for (const c of usedCountries)
        if (continentOf(c) !== c.continent)
            say(`continent      ${c.name}: Europe, where its capital is (table: ${c.continent})`);
    const continentNames = [...new Set(usedCountries.map(continentOf))].sort();
    const countryIndex = new Map(usedCountries.map((c, i) => [c.code, i]));

    const lines = [`dt ${version.number}`];
    for (const n of continentNames)
        lines.push(`cn ${quoted(n)}`);
    for (const c of usedCountries)
        lines.push(`co ${continentNames.indexOf(continentOf(c))} ${quoted(c.name)}`);
    const header = `# tzdata ${version.name}; comparison window ${args.from}, ${days.length} days`;
    const side = ['# zone of every city of data/cities.dat, in file order: index, zone, name, GeoNames id, chosen as, country',
                  header];
    const inexact = ['# cities whose current rule the model cannot express exactly: index, zone, name, days that differ',
                     header];
    cities.forEach((p, i) => {
        const z = zoneOf(p.zone);
        const r = z.fit.rule;
        lines.push(`ct ${countryIndex.get(p.country)} ${quoted(p.displayName)} ${number(r.offset / 3600, 4)} ` +
                   `${r.startWeek} ${r.startDay} ${r.startMonth} ${r.endWeek} ${r.endDay} ${r.endMonth} ` +
                   `${number(p.lat, 2)} ${number(p.lng, 2)}`);
        // The city's own zone: the program evaluates it through the system's zoneinfo; a reader that
        // does not know the record skips it and keeps the offset and rule above.
        lines.push(`tz ${quoted(p.zone)}`);
        side.push(`${i}\t${p.zone}\t${p.displayName}\t${p.id}\t${ruleOf.get(p)}\t${p.country}`);
        if (z.fit.bad > 0)
            inexact.push(`${i}\t${p.zone}\t${p.displayName}\t${z.fit.bad}`);
    });

    // The names of the previous database that are gone, each with the city
    // that stands for it now.
    const aliases = makeAliases({places, shipped: cities, countries, zoneOf, find});
    for (const {old, city} of aliases.inOrder)
        lines.push(`al ${quoted(old.name)} ${quoted(city.displayName)}`);

    // What each rule added, and what the population rule left out.
    const rules = new Map(Object.entries(selection.added).map(([rule, added]) => [rule, added.length]));
    const named = (p) => `${p.displayName}, ${countries.get(p.country).name}`;
    console.log(`tzdata ${version.name} -> version ${version.number}; comparison window ${args.from}, ${days.length} days`);
    console.log(`${places.length} places in ${new Set(places.map((p) => p.country)).size} countries of the dataset`);
    for (const line of report)
        console.log(line);
    console.log('\nchosen, rule by rule:');
    for (const [rule, added] of Object.entries(selection.added)) {
        if (rule === 'population')
            continue;
        console.log(`  ${rule} (${added.length}):`);
        for (const p of added)
            console.log(`    ${named(p)}, ${p.zone}: ${chosen.get(p)}`);
    }
    const byPop = selection.added.population;
    const last = byPop[byPop.length - 1];
    console.log(`  population of the urban area (${byPop.length}), down to ` +
                `${last ? (last.urban !== undefined ? last.urban : `${last.population} (GeoNames)`) : '-'}` +
                ` inhabitants: ${byPop.map((p) => p.displayName).join(', ')}`);
    // The cross-check with GeoNames: places it counts far larger than their urban
    // area (a district's figure), and large places the urban-area table lacks.
    const districts = places.filter((p) => p.urban !== undefined && p.population > 5 * p.urban && p.population >= 300000);
    console.log(`  counted by GeoNames with their district, ranked by their urban area (${districts.length}): ` +
                districts.map((p) => `${p.name} ${p.population} -> ${p.urban}${chosen.has(p) ? ' (chosen)' : ''}`).join(', '));
    const unlisted = places.filter((p) => p.urban === undefined && p.population >= 1000000);
    console.log(`  places of a million by GeoNames that the urban-area table does not list, ranked as ${UNLISTED_CAP} ` +
                `(${unlisted.length}): ${unlisted.map((p) => `${p.name} ${p.population}${chosen.has(p) ? ' (chosen)' : ''}`).join(', ')}`);
    console.log(`  urban-area entries without a place of the dataset (${unmatchedUrban.length})`);
    console.log(`  left out, within 25 km of a larger chosen place of the same country and time ` +
                `(${selection.near.length}): ${selection.near.map((n) => `${n.place.name} (${n.beside.displayName})`).join(', ')}`);
    const capped = [...new Set(selection.capped.map((p) => countries.get(p.country).name))];
    console.log(`  left out, past the cap of cities of one country (${selection.capped.length} places of ${capped.join(', ')})`);

    console.log(`\noffset-and-rule pairs in use (${pairList.length}), each with its city:`);
    for (const pair of pairList)
        console.log(`  ${describePair(pair.zone)}: ${pair.city.displayName || pair.city.name} ` +
                    `(${[...pair.zones].sort().join(' ')})`);

    // Every disagreement of the dataset's zone and the boundaries: the shipped
    // cities' ones first, each with its resolution; a place not shipped only
    // counts for the pairs in use, with the boundaries' zone.
    const disputed = places.filter((p) => p.disagreement).sort((a, b) => chosen.has(b) - chosen.has(a) ||
                                                                         byPopulation(a, b));
    console.log(`\nzone disagreements, dataset vs boundaries -> zone taken (${disputed.length}; ` +
                `${disputed.filter((p) => chosen.has(p)).length} of shipped cities):`);
    for (const p of disputed)
        console.log(`  ${chosen.has(p) ? p.displayName : `(not shipped) ${p.name}`}, ${p.country}: ` +
                    `${p.disagreement.dataset} vs ${p.disagreement.boundary.join(', ')} -> ` +
                    `${p.resolution || (chosen.has(p) ? 'UNRESOLVED' : p.zone)}`);
    for (const p of cities.filter((q) => q.note))
        console.log(`  ${p.displayName}: ${p.note}`);

    console.log(`\ncities the model cannot express exactly (${inexact.length - 2}):`);
    for (const l of inexact.slice(2))
        console.log('  ' + l.split('\t').slice(1).join('  '));

    const where = (e) => `${e.place ? `${e.place.name}, ` : ''}${e.zone || 'no zone'}`;
    console.log(`\nretired names of the earlier databases (${aliases.inOrder.length - aliases.local.length + aliases.none.length}):`);
    console.log(`  respelt (${aliases.respelt.length}): ` +
                aliases.respelt.map((e) => `${e.old.name} -> ${e.city.displayName}`).join(', '));
    console.log(`  dropped, the nearest city with the same offsets and rule (${aliases.sameRule.length}): ` +
                aliases.sameRule.map((e) => `${e.old.name} (${where(e)}) -> ${e.city.displayName}`).join(', '));
    console.log(`  dropped, the nearest city with the same standard offset (${aliases.sameOffset.length}): ` +
                aliases.sameOffset.map((e) => `${e.old.name} (${where(e)}) -> ${e.city.displayName}`).join(', '));
    console.log(`  without a city (${aliases.none.length}): ` +
                aliases.none.map((e) => `${e.old.name} (${e.old.country}, ${where(e)})`).join(', '));
    console.log(`local names of cities shipped under their English name (${aliases.local.length}): ` +
                aliases.local.map((e) => `${e.old.name} -> ${e.city.displayName}`).join(', '));
    const moves = [...aliases.inOrder].sort((a, b) => b.km - a.km);
    const far = moves.filter((e) => e.km > 300);
    console.log(`alias moves: the longest ${moves.length ? `${Math.round(moves[0].km)} km (${moves[0].old.name} -> ` +
                `${moves[0].city.displayName})` : '-'}; ${far.length} over 300 km: ` +
                far.map((e) => `${e.old.name} -> ${e.city.displayName} ${Math.round(e.km)} km`).join(', '));

    const capitals = selection.added.capital.length;
    console.log(`\n${cities.length} cities (${[...rules].map(([r, n]) => `${n} ${r}`).join(', ')}; ${capitals} capitals), ` +
                `${usedCountries.length} countries, ${continentNames.length} continents; ` +
                `${pairList.filter((q) => cities.includes(q.city)).length} of ${pairList.length} offset-and-rule pairs`);

    if (unresolved.length) {
        console.error(`\n${unresolved.length} chosen cities have a disputed zone: settle each in zone-choices.tsv`);
        process.exit(1);
    }
    fs.writeFileSync(path.join(ROOT, 'data', 'cities.dat'), lines.join('\n') + '\n');
    fs.writeFileSync(path.join(__dirname, 'city-zones.txt'), side.join('\n') + '\n');
    fs.writeFileSync(path.join(__dirname, 'inexact.txt'), inexact.join('\n') + '\n');
}

main();
