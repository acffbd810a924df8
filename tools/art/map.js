'use strict';
// World map (equirectangular, longitude -180..180, latitude 90..-90) from the
// public-domain Natural Earth land outlines, and the city marker.

const topojson = require('topojson-client');
const land = require('world-atlas/land-110m.json');
const { Canvas, rgb } = require('./lib/raster');
const { circle, ring, rect } = require('./lib/shapes');

const SEA = rgb(0xaecbe0);
const SEA_GRID = rgb(0xc4d9e9);
const LAND = rgb(0xd9d2b0);
const COAST = rgb(0x9c9470);

function landRings(width, height, inset = 0) {
  const geo = topojson.feature(land, land.objects.land);
  const rings = [];
  for (const f of geo.features) {
    const g = f.geometry;
    const polys = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
    for (const poly of polys) {
      for (const r of poly) {
        // rings crossing the antimeridian jump by 360 degrees: unwrap them and
        // draw them once more a full map width to the left or right
        let shift = 0;
        let wrapped = false;
        const pts = r.map(([lon, lat], i) => {
          if (i > 0 && Math.abs(lon - r[i - 1][0]) > 180) {
            shift += r[i - 1][0] > lon ? 360 : -360;
            wrapped = true;
          }
          return [((lon + shift + 180) / 360) * width, ((90 - lat) / 180) * height + inset];
        });
        if (shift !== 0) {
          // a ring around a pole (Antarctica) wraps once: close it along the pole
          const poleY = r.reduce((sum, p) => sum + p[1], 0) < 0 ? height + inset : inset;
          pts.push([pts[pts.length - 1][0], poleY], [pts[0][0], poleY]);
        }
        rings.push(pts);
        if (wrapped) {
          const off = pts.some(([x]) => x > width) ? -width : width;
          rings.push(pts.map(([x, y]) => [x + off, y]));
        }
      }
    }
  }
  return rings;
}

function worldMap(width = 276, height = 138) {
  const c = new Canvas(width, height, SEA);
  // faint graticule every 30 degrees
  for (let lon = -150; lon < 180; lon += 30) c.fill(rect(((lon + 180) / 360) * width - 0.5, 0, 1, height).rings(), SEA_GRID);
  for (let lat = -60; lat <= 60; lat += 30) c.fill(rect(0, ((90 - lat) / 180) * height - 0.5, width, 1).rings(), SEA_GRID);
  const rings = landRings(width, height);
  // a soft coast: the land drawn slightly darker first, shifted by half a pixel around
  for (const [dx, dy] of [[-0.5, 0], [0.5, 0], [0, -0.5], [0, 0.5]]) {
    c.fill(rings.map((r) => r.map(([x, y]) => [x + dx, y + dy])), [...COAST.slice(0, 3), 0.45]);
  }
  c.fill(rings, LAND);
  return c;
}

// 7 x 7 marker: a red dot with a white rim, transparent around it.
function marker() {
  const c = new Canvas(7, 7);
  c.fill(circle(3.5, 3.5, 3.4).rings(), rgb(0xffffff, 0.95));
  c.fill(circle(3.5, 3.5, 2.5).rings(), rgb(0xd7261e));
  c.fill(ring(3.5, 3.5, 3.2, 0.6).rings(), rgb(0x5a0e0a, 0.6));
  return c;
}

module.exports = { worldMap, marker, landRings };
