// The program's model of a zone: a fixed standard offset and one hour of
// daylight saving, switched at local midnight of the n-th (or last) weekday of
// a month. Finds the model rule closest to a zone's real offsets and counts the
// days of a window on which the two disagree at local noon.

'use strict';

const {DAY_MS, zoneOffset} = require('./zoneinfo');

function daysInMonth(y, m) { return new Date(Date.UTC(y, m, 0)).getUTCDate(); }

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

module.exports = {bestRule, mismatches};
