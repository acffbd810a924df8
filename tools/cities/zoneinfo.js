// Reading the system's time-zone database (zoneinfo files as installed by
// tzdata): the release, each zone's transition table and POSIX TZ footer, and
// the zone's offset at any instant as the C library works it out.

'use strict';

const fs = require('fs');
const path = require('path');

const ZONEINFO = '/usr/share/zoneinfo';
const DAY_MS = 86400000;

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

// The zone's offset changes in [from, to) (UTC seconds): its offset at from
// and every later change, as [instant, new offset]. Offsets change only at the
// table's instants and at the footer's rule days, so those are the candidates.
function zoneChanges(tz, from, to) {
    const candidates = tz.times.filter((t) => t > from && t < to);
    const p = tz.posix;
    if (p && p.dst !== null) {
        const first = new Date(from * 1000).getUTCFullYear() - 1;
        const last = new Date(to * 1000).getUTCFullYear() + 1;
        for (let y = first; y <= last; ++y) {
            for (const t of [posixRuleDay(p.start, y) * 86400 + p.start.time - p.std,
                             posixRuleDay(p.end, y) * 86400 + p.end.time - p.dst])
                if (t > from && t < to)
                    candidates.push(t);
        }
    }
    candidates.sort((a, b) => a - b);
    const start = zoneOffset(tz, from);
    const changes = [];
    let current = start;
    for (const t of candidates) {
        const off = zoneOffset(tz, t);
        if (off !== current)
            changes.push([t, off]);
        current = off;
    }
    return {start, changes};
}

// True when the two zone files are the same zone under two names (links).
function sameZoneFile(a, b) {
    try {
        return fs.readFileSync(path.join(ZONEINFO, a)).equals(fs.readFileSync(path.join(ZONEINFO, b)));
    } catch {
        return false;
    }
}

// tzdata's table of the zones of populated places (zone1970.tab): for each
// zone its countries and the position of its principal place.
function placeZones() {
    const degrees = (text, width) => {
        const sign = text[0] === '-' ? -1 : 1;
        const d = Number(text.slice(1, 1 + width));
        const m = Number(text.slice(1 + width, 3 + width));
        const s = Number(text.slice(3 + width) || 0);
        return sign * (d + m / 60 + s / 3600);
    };
    const out = [];
    for (const line of fs.readFileSync(path.join(ZONEINFO, 'zone1970.tab'), 'utf8').split('\n')) {
        if (line === '' || line.startsWith('#'))
            continue;
        const [codes, position, zone, comment] = line.split('\t');
        const m = /^([+-]\d+)([+-]\d+)$/.exec(position);
        out.push({zone, countries: codes.split(','), lat: degrees(m[1], 2), lng: degrees(m[2], 3), comment});
    }
    return out;
}

module.exports = {ZONEINFO, DAY_MS, placeZones, databaseVersion, readTzif, zoneOffset, zoneChanges, sameZoneFile};
