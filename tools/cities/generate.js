#!/usr/bin/env node
// Generates data/cities.dat from the system time-zone database (zoneinfo as
// installed by tzdata) and the city dataset of the city-timezones package.
//
//   node generate.js [--from YYYY-MM-DD] [--limit N]
//
// Writes data/cities.dat, tools/cities/city-zones.txt (the zone of every city,
// for the comparison test) and tools/cities/inexact.txt (the cities whose
// current rule the model of the program cannot express exactly), and prints
// the latter.
//
// The model: a fixed standard offset, one hour of daylight saving, switched at
// local midnight of the n-th (or last) weekday of a month. A zone's rule is
// taken from the POSIX TZ footer of its zoneinfo file; the days it names are
// compared with the zone's real offset at local noon on every day of the
// comparison window (six years from --from, default today).

'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.resolve(__dirname, '..', '..');
const ZONEINFO = '/usr/share/zoneinfo';
const DAY_MS = 86400000;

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

// "2025b" -> 2025002: the year times 1000 plus the letter's place in the alphabet.
function databaseVersion() {
    const text = fs.readFileSync(path.join(ZONEINFO, 'tzdata.zi'), 'latin1');
    const m = /^# version (\d{4})([a-z])/m.exec(text);
    if (!m)
        throw new Error('no version line in tzdata.zi');
    return {name: m[1] + m[2], number: Number(m[1]) * 1000 + (m[2].charCodeAt(0) - 96)};
}

// ---- zoneinfo (TZif) reading ------------------------------------------------

function readTzif(zone) {
    if (!/^[A-Za-z0-9_+\-]+(\/[A-Za-z0-9_+\-]+)*$/.test(zone))
        return null;
    let b;
    try {
        b = fs.readFileSync(path.join(ZONEINFO, zone));
    } catch {
        return null;
    }
    if (b.toString('latin1', 0, 4) !== 'TZif')
        return null;
    const counts = (at) => [0, 1, 2, 3, 4, 5].map((i) => b.readUInt32BE(at + 20 + 4 * i));
    let [isut, isstd, leap, timecnt, typecnt, charcnt] = counts(0);
    const version = b[4];
    let pos = 44;
    let timeSize = 4;
    if (version >= 0x32) {
        pos += timecnt * 4 + timecnt + typecnt * 6 + charcnt + leap * 8 + isstd + isut;
        [isut, isstd, leap, timecnt, typecnt, charcnt] = counts(pos);
        pos += 44;
        timeSize = 8;
    }
    const times = [];
    for (let i = 0; i < timecnt; ++i)
        times.push(Number(timeSize === 8 ? b.readBigInt64BE(pos + 8 * i) : BigInt(b.readInt32BE(pos + 4 * i))));
    pos += timecnt * timeSize;
    const idx = [];
    for (let i = 0; i < timecnt; ++i)
        idx.push(b[pos + i]);
    pos += timecnt;
    const types = [];
    for (let i = 0; i < typecnt; ++i)
        types.push({utoff: b.readInt32BE(pos + 6 * i), isdst: b[pos + 6 * i + 4]});
    pos += typecnt * 6 + charcnt + leap * (timeSize + 4) + isstd + isut;
    let footer = '';
    if (timeSize === 8) {
        const rest = b.toString('latin1', pos);
        const m = /^\n([^\n]*)\n/.exec(rest);
        if (m)
            footer = m[1];
    }
    return {times, idx, types, footer, posix: footer ? parsePosixTz(footer) : null};
}

// Offset (seconds east of UTC) of the zone at a UTC instant in seconds, as the
// C library works it out: the transition table, then the footer after it.
function zoneOffset(tz, t) {
    const {times, idx, types, posix} = tz;
    if (times.length === 0 || t < times[0])
        return posix && times.length === 0 ? posixOffset(posix, t) : types[0].utoff;
    if (t >= times[times.length - 1] && posix)
        return posixOffset(posix, t);
    let lo = 0, hi = times.length - 1;
    while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (times[mid] <= t)
            lo = mid;
        else
            hi = mid - 1;
    }
    return types[idx[lo]].utoff;
}

// ---- POSIX TZ strings ---------------------------------------------------------

function parsePosixTz(s) {
    let i = 0;
    const name = () => {
        if (s[i] === '<') {
            const j = s.indexOf('>', i);
            i = j + 1;
        } else {
            while (i < s.length && /[A-Za-z]/.test(s[i]))
                ++i;
        }
    };
    const hms = () => {
        let sign = 1;
        if (s[i] === '+' || s[i] === '-')
            sign = s[i++] === '-' ? -1 : 1;
        const m = /^(\d+)(?::(\d+))?(?::(\d+))?/.exec(s.slice(i));
        i += m[0].length;
        return sign * (Number(m[1]) * 3600 + Number(m[2] || 0) * 60 + Number(m[3] || 0));
    };
    const rule = () => {
        let r;
        if (s[i] === 'M') {
            const m = /^M(\d+)\.(\d+)\.(\d+)/.exec(s.slice(i));
            i += m[0].length;
            r = {kind: 'M', month: Number(m[1]), week: Number(m[2]), wday: Number(m[3])};
        } else if (s[i] === 'J') {
            const m = /^J(\d+)/.exec(s.slice(i));
            i += m[0].length;
            r = {kind: 'J', n: Number(m[1])};
        } else {
            const m = /^(\d+)/.exec(s.slice(i));
            i += m[0].length;
            r = {kind: 'N', n: Number(m[1])};
        }
        r.time = 7200;
        if (s[i] === '/') {
            ++i;
            r.time = hms();
        }
        return r;
    };
    name();
    const std = -hms();
    if (i >= s.length)
        return {std, dst: null};
    name();
    let dst = std + 3600;
    if (i < s.length && s[i] !== ',')
        dst = -hms();
    if (s[i] !== ',')
        return {std, dst: null}; // no rule: treat as standard time only
    ++i;
    const start = rule();
    ++i;
    const end = rule();
    return {std, dst, start, end};
}

function daysInMonth(y, m) { return new Date(Date.UTC(y, m, 0)).getUTCDate(); }

// Local date (as a UTC day count since 1970) named by a POSIX rule in year y.
function posixRuleDay(r, y) {
    if (r.kind === 'M') {
        const first = new Date(Date.UTC(y, r.month - 1, 1)).getUTCDay();
        let d = 1 + ((r.wday - first + 7) % 7) + 7 * (r.week - 1);
        while (d > daysInMonth(y, r.month))
            d -= 7;
        return Date.UTC(y, r.month - 1, d) / DAY_MS;
    }
    const jan1 = Date.UTC(y, 0, 1) / DAY_MS;
    if (r.kind === 'J') {
        const leap = daysInMonth(y, 2) === 29;
        return jan1 + r.n - 1 + (leap && r.n >= 60 ? 1 : 0);
    }
    return jan1 + r.n;
}

function posixOffset(p, t) {
    if (p.dst === null)
        return p.std;
    const y = new Date((t + p.std) * 1000).getUTCFullYear();
    const start = posixRuleDay(p.start, y) * 86400 + p.start.time - p.std;
    const end = posixRuleDay(p.end, y) * 86400 + p.end.time - p.dst;
    const inDst = start < end ? t >= start && t < end : !(t >= end && t < start);
    return inDst ? p.dst : p.std;
}

// ---- the program's model ------------------------------------------------------

// Day count since 1970 of TransitionDay(year, week, weekday 1=Mon..7=Sun or 0, month).
function transitionDay(y, week, weekday, month) {
    let e = 1;
    if (weekday !== 0) {
        const f = new Date(Date.UTC(y, month - 1, 1)).getUTCDay() + 1; // Sunday = 1
        const w = (f + 5) % 7;
        e = weekday - w;
        if (e <= 0)
            e += 7;
    }
    let n = week;
    if (week === 5)
        n = e + 28 <= daysInMonth(y, month) ? 5 : 4;
    return Date.UTC(y, month - 1, 7 * n + e - 7) / DAY_MS;
}

function modelDst(rule, day) {
    if (rule.startWeek === 0)
        return false;
    const y = new Date(day * DAY_MS).getUTCFullYear();
    const s = transitionDay(y, rule.startWeek, rule.startDay, rule.startMonth);
    const e = transitionDay(y, rule.endWeek, rule.endDay, rule.endMonth);
    if (rule.startMonth > rule.endMonth)
        return day >= s || day < e;
    if (rule.startMonth < rule.endMonth)
        return s <= day && day < e;
    return true;
}

// Days of the window on which the model and the zone disagree at local noon.
function mismatches(tz, rule, days) {
    let bad = 0;
    for (const day of days) {
        const off = rule.offset + (modelDst(rule, day) ? 3600 : 0);
        const utc = day * 86400 + 43200 - off;
        if (zoneOffset(tz, utc) !== off)
            ++bad;
    }
    return bad;
}

// Model rules to try for a zone: the footer's days moved by whole days of the
// transition time, with every week of that weekday.
function candidateRules(p) {
    if (!p || p.dst === null)
        return [{offset: p ? p.std : 0, startWeek: 0, startDay: 0, startMonth: 0, endWeek: 0, endDay: 0, endMonth: 0}];
    let std = p.std, dst = p.dst, start = p.start, end = p.end;
    if (dst < std) // negative daylight saving: winter is the shifted part
        [std, dst, start, end] = [dst, std, end, start];
    const sides = (r) => {
        if (r.kind !== 'M')
            return [{week: 1, day: 0, month: 1}];
        // Days between the rule's day and the first local noon on the new time.
        const shift = Math.ceil((r.time - 43200) / 86400);
        const wday = (((r.wday + shift) % 7) + 7) % 7;
        const day = wday === 0 ? 7 : wday;
        const weeks = [r.week, 1, 2, 3, 4, 5].filter((w, i, a) => a.indexOf(w) === i);
        return weeks.map((w) => ({week: w, day, month: r.month}));
    };
    const out = [];
    for (const s of sides(start))
        for (const e of sides(end))
            out.push({offset: std, startWeek: s.week, startDay: s.day, startMonth: s.month, endWeek: e.week,
                      endDay: e.day, endMonth: e.month, dstOffset: dst});
    return out;
}

function bestRule(tz, days) {
    let best = null;
    for (const r of candidateRules(tz.posix)) {
        const bad = r.dstOffset !== undefined && r.dstOffset - r.offset !== 3600 ? days.length
                                                                                  : mismatches(tz, r, days);
        if (!best || bad < best.bad)
            best = {rule: r, bad};
        if (bad === 0)
            break;
    }
    // Judge the rule chosen by the same comparison the tests make.
    best.bad = mismatches(tz, best.rule, days);
    return best;
}

// ---- cities -----------------------------------------------------------------

const SOUTH_AMERICA = new Set(['AR', 'BO', 'BR', 'CL', 'CO', 'EC', 'FK', 'GF', 'GY', 'PY', 'PE', 'SR', 'UY', 'VE', 'GS']);
const OCEAN_CONTINENT = {BM: 'North America', CV: 'Africa', FO: 'Europe', IS: 'Europe', MV: 'Asia', SJ: 'Europe'};

function continentOf(city) {
    const area = city.timezone.split('/')[0];
    if (OCEAN_CONTINENT[city.iso2])
        return OCEAN_CONTINENT[city.iso2];
    if (area === 'America')
        return SOUTH_AMERICA.has(city.iso2) ? 'South America' : 'North America';
    if (area === 'Australia' || area === 'Pacific')
        return 'Oceania';
    if (area === 'Indian')
        return 'Africa';
    if (area === 'Atlantic')
        return SOUTH_AMERICA.has(city.iso2) ? 'South America' : 'Europe';
    if (area === 'Arctic')
        return 'Europe';
    return area;
}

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
    const data = require('city-timezones/data/cityMap.json');

    const fromDay = Date.parse(args.from + 'T00:00:00Z') / DAY_MS;
    const y = Number(args.from.slice(0, 4));
    const toDay = Date.parse(String(y + 6) + args.from.slice(4) + 'T00:00:00Z') / DAY_MS;
    const days = [];
    for (let d = fromDay; d < toDay; ++d)
        days.push(d);

    const zones = new Map();
    const zoneOf = (name) => {
        if (!zones.has(name)) {
            const tz = readTzif(name);
            zones.set(name, tz ? {tz, ...bestRule(tz, days)} : null);
        }
        return zones.get(name);
    };

    const usable = data.filter((c) => c.timezone && c.city && zoneOf(c.timezone))
                       .sort((a, b) => b.pop - a.pop || a.city.localeCompare(b.city));
    const chosen = new Set();
    const largestOf = new Map();
    for (const c of usable)
        if (!largestOf.has(c.country))
            largestOf.set(c.country, c);
    for (const c of largestOf.values())
        chosen.add(c);
    for (const c of usable) {
        if (chosen.size >= args.limit)
            break;
        chosen.add(c);
    }

    // Continents and countries sorted by name; a country's continent is that of its largest city.
    const countryNames = [...largestOf.keys()].filter((n) => [...chosen].some((c) => c.country === n)).sort();
    const continentNames = [...new Set(countryNames.map((n) => continentOf(largestOf.get(n))))].sort();
    const countryIndex = new Map(countryNames.map((n, i) => [n, i]));

    const cities = [...chosen].sort((a, b) => countryIndex.get(a.country) - countryIndex.get(b.country) ||
                                              a.city.localeCompare(b.city) || b.pop - a.pop);
    // Settings refer to cities by name: later namesakes carry their country, then their province.
    const taken = new Set();
    for (const c of cities) {
        let name = c.city;
        if (taken.has(name))
            name = `${c.city} (${c.country})`;
        if (taken.has(name))
            name = `${c.city} (${c.province}, ${c.country})`;
        c.displayName = name;
        taken.add(name);
    }

    const lines = [`dt ${version.number}`];
    for (const n of continentNames)
        lines.push(`cn ${quoted(n)}`);
    for (const n of countryNames)
        lines.push(`co ${continentNames.indexOf(continentOf(largestOf.get(n)))} ${quoted(n)}`);
    const side = [`# zone of every city of data/cities.dat, in file order: index, zone, name`,
                  `# tzdata ${version.name}; comparison window ${args.from}, ${days.length} days`];
    const inexact = [`# cities whose current rule the model cannot express exactly: index, zone, name, days that differ`,
                     `# tzdata ${version.name}; comparison window ${args.from}, ${days.length} days`];
    cities.forEach((c, i) => {
        const z = zoneOf(c.timezone);
        const r = z.rule;
        lines.push(`ct ${countryIndex.get(c.country)} ${quoted(c.displayName)} ${number(r.offset / 3600, 4)} ` +
                   `${r.startWeek} ${r.startDay} ${r.startMonth} ${r.endWeek} ${r.endDay} ${r.endMonth} ` +
                   `${number(c.lat, 2)} ${number(c.lng, 2)}`);
        side.push(`${i}\t${c.timezone}\t${c.displayName}`);
        if (z.bad > 0)
            inexact.push(`${i}\t${c.timezone}\t${c.displayName}\t${z.bad}`);
    });

    fs.writeFileSync(path.join(ROOT, 'data', 'cities.dat'), lines.join('\n') + '\n');
    fs.writeFileSync(path.join(__dirname, 'city-zones.txt'), side.join('\n') + '\n');
    fs.writeFileSync(path.join(__dirname, 'inexact.txt'), inexact.join('\n') + '\n');

    console.log(`tzdata ${version.name} -> version ${version.number}; ${continentNames.length} continents, ` +
                `${countryNames.length} countries, ${cities.length} cities`);
    console.log(`cities the model cannot express exactly (${inexact.length - 2}):`);
    for (const l of inexact.slice(2))
        console.log('  ' + l.split('\t').slice(1).join('  '));
}

main();
