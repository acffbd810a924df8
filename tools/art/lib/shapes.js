'use strict';
// Geometric shapes that render both as rings for the rasteriser and as SVG
// elements, so an icon's PNG and SVG come from one description.

const STEPS = 96;

function arcPoints(cx, cy, r, a0, a1, steps) {
  const pts = [];
  for (let i = 0; i <= steps; i++) {
    const a = a0 + ((a1 - a0) * i) / steps;
    pts.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return pts;
}

function circle(cx, cy, r) {
  return {
    rings: () => [arcPoints(cx, cy, r, 0, 2 * Math.PI, STEPS).slice(0, -1)],
    svg: (fill) => `<circle cx="${n(cx)}" cy="${n(cy)}" r="${n(r)}" fill="${fill}"/>`,
  };
}

function ring(cx, cy, r, width) {
  const ro = r + width / 2;
  const ri = r - width / 2;
  return {
    rings: () => [
      arcPoints(cx, cy, ro, 0, 2 * Math.PI, STEPS).slice(0, -1),
      arcPoints(cx, cy, ri, 0, 2 * Math.PI, STEPS).slice(0, -1),
    ],
    svg: (fill) =>
      `<circle cx="${n(cx)}" cy="${n(cy)}" r="${n(r)}" fill="none" stroke="${fill}" stroke-width="${n(width)}"/>`,
  };
}

// A straight stroke with round ends.
function line(x1, y1, x2, y2, width) {
  const a = Math.atan2(y2 - y1, x2 - x1);
  const r = width / 2;
  return {
    rings: () => [
      [
        ...arcPoints(x2, y2, r, a - Math.PI / 2, a + Math.PI / 2, 24),
        ...arcPoints(x1, y1, r, a + Math.PI / 2, a + (3 * Math.PI) / 2, 24),
      ],
    ],
    svg: (fill) =>
      `<line x1="${n(x1)}" y1="${n(y1)}" x2="${n(x2)}" y2="${n(y2)}" stroke="${fill}" ` +
      `stroke-width="${n(width)}" stroke-linecap="round"/>`,
  };
}

function rect(x, y, w, h) {
  return {
    rings: () => [
      [
        [x, y],
        [x + w, y],
        [x + w, y + h],
        [x, y + h],
      ],
    ],
    svg: (fill) => `<rect x="${n(x)}" y="${n(y)}" width="${n(w)}" height="${n(h)}" fill="${fill}"/>`,
  };
}

// Any rings, drawn in SVG as an even-odd path.
function polygon(rings) {
  return {
    rings: () => rings,
    svg: (fill) =>
      `<path fill-rule="evenodd" fill="${fill}" d="${rings
        .map((r) => 'M' + r.map((p) => `${n(p[0])},${n(p[1])}`).join('L') + 'Z')
        .join('')}"/>`,
  };
}

// A stroked circular arc with round ends, angles in radians (0 = east, clockwise on screen).
function arc(cx, cy, r, width, a0, a1) {
  const ro = r + width / 2;
  const ri = r - width / 2;
  const steps = Math.max(8, Math.ceil((Math.abs(a1 - a0) / (2 * Math.PI)) * STEPS));
  const end = (a) => [cx + r * Math.cos(a), cy + r * Math.sin(a)];
  const [ex, ey] = end(a1);
  const [sx, sy] = end(a0);
  const pts = [
    ...arcPoints(cx, cy, ro, a0, a1, steps),
    ...arcPoints(ex, ey, width / 2, a1, a1 + Math.PI, 12),
    ...arcPoints(cx, cy, ri, a1, a0, steps),
    ...arcPoints(sx, sy, width / 2, a0 + Math.PI, a0 + 2 * Math.PI, 12),
  ];
  return polygon([pts]);
}

// Applies a point transform to a shape's rings (the SVG becomes a path).
function transformed(shape, fn) {
  return polygon(shape.rings().map((r) => r.map(fn)));
}

function n(v) {
  return Number(v.toFixed(3)).toString();
}

module.exports = { circle, ring, line, rect, polygon, arc, transformed };
