'use strict';
// A small anti-aliased rasteriser: shapes are lists of closed rings filled with
// the even-odd rule, sampled on sub-rows with exact horizontal coverage.

const SUBROWS = 8;

class Canvas {
  constructor(width, height, fill = [0, 0, 0, 0]) {
    this.width = width;
    this.height = height;
    this.px = new Float64Array(width * height * 4);
    for (let i = 0; i < width * height; i++) this.px.set(fill, i * 4);
  }

  // Blends colour (an [r, g, b, a] of 0..1, or a function of x, y giving one)
  // over the pixels covered by the rings.
  fill(rings, colour) {
    const cov = coverage(rings, this.width, this.height);
    const colourAt = typeof colour === 'function' ? colour : () => colour;
    for (let y = 0; y < this.height; y++) {
      for (let x = 0; x < this.width; x++) {
        const c = cov[y * this.width + x];
        if (c <= 0) continue;
        const src = colourAt(x + 0.5, y + 0.5);
        this.blend(x, y, src, Math.min(1, c));
      }
    }
  }

  blend(x, y, src, amount) {
    const i = (y * this.width + x) * 4;
    const p = this.px;
    const as = src[3] * amount;
    const ad = p[i + 3];
    const ao = as + ad * (1 - as);
    if (ao <= 0) return;
    for (let k = 0; k < 3; k++) p[i + k] = (src[k] * as + p[i + k] * ad * (1 - as)) / ao;
    p[i + 3] = ao;
  }

  // Erases (makes transparent) the covered pixels.
  cut(rings) {
    const cov = coverage(rings, this.width, this.height);
    for (let i = 0; i < cov.length; i++) this.px[i * 4 + 3] *= 1 - Math.min(1, cov[i]);
  }

  // 8-bit RGBA bytes.
  bytes() {
    const out = Buffer.alloc(this.width * this.height * 4);
    for (let i = 0; i < out.length; i++) out[i] = Math.round(Math.max(0, Math.min(1, this.px[i])) * 255);
    return out;
  }
}

// Fraction of each pixel covered by the rings (even-odd).
function coverage(rings, width, height) {
  const cov = new Float64Array(width * height);
  const edges = [];
  for (const ring of rings) {
    for (let i = 0; i < ring.length; i++) {
      const a = ring[i];
      const b = ring[(i + 1) % ring.length];
      if (a[1] !== b[1]) edges.push([a[0], a[1], b[0], b[1]]);
    }
  }
  const row = new Float64Array(width + 1);
  for (let y = 0; y < height; y++) {
    for (let s = 0; s < SUBROWS; s++) {
      const sy = y + (s + 0.5) / SUBROWS;
      const xs = [];
      for (const [x1, y1, x2, y2] of edges) {
        if ((sy >= y1 && sy < y2) || (sy >= y2 && sy < y1)) xs.push(x1 + ((sy - y1) * (x2 - x1)) / (y2 - y1));
      }
      xs.sort((p, q) => p - q);
      for (let k = 0; k + 1 < xs.length; k += 2) addSpan(row, width, xs[k], xs[k + 1]);
    }
    for (let x = 0; x < width; x++) {
      cov[y * width + x] = row[x] / SUBROWS;
      row[x] = 0;
    }
  }
  return cov;
}

function addSpan(row, width, from, to) {
  const a = Math.max(0, from);
  const b = Math.min(width, to);
  if (b <= a) return;
  const ia = Math.floor(a);
  const ib = Math.floor(b);
  if (ia === ib) {
    row[ia] += b - a;
    return;
  }
  row[ia] += ia + 1 - a;
  for (let x = ia + 1; x < ib; x++) row[x] += 1;
  if (ib < width) row[ib] += b - ib;
}

// Colour from a hex number 0xRRGGBB and an optional alpha.
function rgb(hex, alpha = 1) {
  return [((hex >> 16) & 255) / 255, ((hex >> 8) & 255) / 255, (hex & 255) / 255, alpha];
}

function mix(a, b, t) {
  return a.map((v, i) => v + (b[i] - v) * t);
}

module.exports = { Canvas, rgb, mix };
