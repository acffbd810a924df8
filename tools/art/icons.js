'use strict';
// Application icon (a globe with clock hands) and the monochrome tray icon,
// each drawn from one description into SVG and into PNGs of any size.

const topojson = require('topojson-client');
const land = require('world-atlas/land-110m.json');
const { Canvas, rgb, mix } = require('./lib/raster');
const { circle, ring, line, polygon } = require('./lib/shapes');

const SEA_TOP = rgb(0x4a9be0);
const SEA_BOTTOM = rgb(0x1d5a98);
const LAND = rgb(0x9fd08a);
const RIM = rgb(0x153f6b);
const HAND = rgb(0xffffff);
const ACCENT = rgb(0xf0642a);

// Land outlines seen from above longitude 15 E, latitude 25 N (orthographic),
// in a unit square; points on the far side are pulled onto the horizon.
function globeLand(cx, cy, r, minStep) {
  const lon0 = (15 * Math.PI) / 180;
  const lat0 = (25 * Math.PI) / 180;
  const geo = topojson.feature(land, land.objects.land);
  const rings = [];
  for (const f of geo.features) {
    const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
    for (const poly of polys) {
      for (const ringLL of poly) {
        let front = 0;
        const pts = [];
        for (const [lonD, latD] of ringLL) {
          const lon = (lonD * Math.PI) / 180 - lon0;
          const lat = (latD * Math.PI) / 180;
          let x = Math.cos(lat) * Math.sin(lon);
          let y = Math.cos(lat0) * Math.sin(lat) - Math.sin(lat0) * Math.cos(lat) * Math.cos(lon);
          const z = Math.sin(lat0) * Math.sin(lat) + Math.cos(lat0) * Math.cos(lat) * Math.cos(lon);
          if (z >= 0) front++;
          else {
            const d = Math.hypot(x, y) || 1;
            x /= d;
            y /= d;
          }
          const p = [cx + x * r, cy - y * r];
          const last = pts[pts.length - 1];
          if (!last || Math.hypot(p[0] - last[0], p[1] - last[1]) >= minStep) pts.push(p);
        }
        if (front > 0 && pts.length >= 3) rings.push(pts);
      }
    }
  }
  return rings;
}

// The icon's parts in a square of the given size, each with its colour.
function appIconParts(size) {
  const s = size;
  const w = (frac, minPx) => Math.max(frac * s, minPx);
  const c = s / 2;
  const r = s * 0.44;
  return [
    { shape: circle(c, c, r), colour: (x, y) => mix(SEA_TOP, SEA_BOTTOM, (y - (c - r)) / (2 * r)), svg: 'url(#sea)' },
    { shape: polygon(globeLand(c, c, r, Math.max(0.6, s / 128))), colour: LAND, svg: '#9fd08a' },
    { shape: ring(c, c, r, w(0.045, 1)), colour: RIM, svg: '#153f6b' },
    { shape: line(c, c, c - s * 0.16, c - s * 0.13, w(0.075, 1.6)), colour: HAND, svg: '#ffffff' },
    { shape: line(c, c, c + s * 0.1, c - s * 0.29, w(0.06, 1.3)), colour: HAND, svg: '#ffffff' },
    { shape: circle(c, c, w(0.06, 1.2)), colour: ACCENT, svg: '#f0642a' },
  ];
}

function appIcon(size) {
  const canvas = new Canvas(size, size);
  for (const part of appIconParts(size)) canvas.fill(part.shape.rings(), part.colour);
  return canvas;
}

function appIconSvg() {
  const size = 256;
  const body = appIconParts(size)
    .map((p) => '  ' + p.shape.svg(p.svg))
    .join('\n');
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">\n` +
    `  <defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">` +
    `<stop offset="0" stop-color="#4a9be0"/><stop offset="1" stop-color="#1d5a98"/></linearGradient></defs>\n` +
    body +
    '\n</svg>\n'
  );
}

// Tray icon: one light grey disc with a rim line and the hands cut out. The
// cuts do not touch, so the whole icon is a single even-odd path (no masks,
// which not every SVG renderer knows).
const TRAY = rgb(0xe4e4e4);

function trayShape(size) {
  const s = size;
  const c = s / 2;
  const w = (frac, minPx) => Math.max(frac * s, minPx);
  const hand = (dx, dy, width) => {
    const d = Math.hypot(dx, dy);
    const skip = s * 0.09 + width / 2; // leave a solid hub at the centre
    return line(c + (dx / d) * skip, c + (dy / d) * skip, c + dx, c + dy, width).rings()[0];
  };
  return polygon([
    ...circle(c, c, s * 0.46).rings(),
    ...ring(c, c, s * 0.36, w(0.05, 1)).rings(),
    hand(-s * 0.17, -s * 0.14, w(0.09, 1.6)),
    hand(s * 0.1, -s * 0.27, w(0.075, 1.4)),
  ]);
}

function trayIcon(size) {
  const canvas = new Canvas(size, size);
  canvas.fill(trayShape(size).rings(), TRAY);
  return canvas;
}

function trayIconSvg() {
  const size = 22;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">\n` +
    `  ${trayShape(size).svg('#e4e4e4')}\n</svg>\n`
  );
}

module.exports = { appIcon, appIconSvg, trayIcon, trayIconSvg, globeLand };
