'use strict';
// The "Vorda" word-mark, built from round strokes and slanted a little, with
// the "o" as a clock dial. Also the About picture.

const { Canvas, rgb, mix } = require('./lib/raster');
const { ring, line, arc, rect, transformed } = require('./lib/shapes');
const { worldMap } = require('./map');

const ACCENT = rgb(0xe8452c);

// Parts of the word-mark with baseline y, left edge x and x-height h.
function wordMarkParts(x0, base, h) {
  const s = h * 0.25; // stroke width
  const R = h / 2; // bowl radius (centre line)
  const rc = R - s / 2;
  const cap = h * 1.38;
  const gap = h * 0.2;
  const parts = [];
  const text = (shape) => parts.push({ shape, accent: false });
  let x = x0;
  // V
  const vw = h * 1.05;
  text(line(x + s / 2, base - cap + s / 2, x + vw / 2, base - s / 2, s));
  text(line(x + vw - s / 2, base - cap + s / 2, x + vw / 2, base - s / 2, s));
  x += vw + gap;
  // o: the dial, with two hands
  const ocx = x + R;
  const ocy = base - R;
  parts.push({ shape: ring(ocx, ocy, rc, s), accent: true });
  parts.push({ shape: line(ocx, ocy, ocx, ocy - rc * 0.55, s * 0.32), accent: true });
  parts.push({ shape: line(ocx, ocy, ocx + rc * 0.45, ocy, s * 0.32), accent: true });
  x += 2 * R + gap;
  // r
  const stem = x + s / 2;
  text(line(stem, base - h + s / 2, stem, base - s / 2, s));
  const rr = h * 0.42;
  text(arc(stem + rr, base - h + s / 2 + rr, rr, s, Math.PI, Math.PI * 1.72));
  x += rr * 1.75 + gap;
  // d
  text(ring(x + R, base - R, rc, s));
  text(line(x + 2 * R - s / 2, base - cap + s / 2, x + 2 * R - s / 2, base - s / 2, s));
  x += 2 * R + gap;
  // a
  text(ring(x + R, base - R, rc, s));
  text(line(x + 2 * R - s / 2, base - h + s / 2, x + 2 * R - s / 2, base - s / 2, s));
  x += 2 * R;
  const slant = 0.16;
  return {
    width: x - x0 + cap * slant,
    parts: parts.map((p) => ({
      ...p,
      shape: transformed(p.shape, ([px, py]) => [px + (base - py) * slant, py]),
    })),
  };
}

// Draws the word-mark centred in the canvas box.
function drawWordMark(canvas, box, h, textColour) {
  const probe = wordMarkParts(0, 0, h);
  const x0 = box.x + (box.w - probe.width) / 2;
  const base = box.y + box.h / 2 + h * 0.69;
  for (const p of wordMarkParts(x0, base, h).parts) canvas.fill(p.shape.rings(), p.accent ? ACCENT : textColour);
}

// The logo pictures are 172 x 63. The program paints pure black pixels in the
// item's background colour, so the black version keeps its ground pure black
// and the white version's dark ink stays clear of pure black.
function logo(version) {
  const white = version === 'white';
  const c = new Canvas(172, 63, white ? rgb(0xffffff) : rgb(0x000000));
  drawWordMark(c, { x: 0, y: 0, w: 172, h: 63 }, 27, white ? rgb(0x1c1c1c) : rgb(0xf2f2f2));
  return c;
}

// About picture, 400 x 455: the word-mark over the world map, then a light
// area for the version, the web-site link and the Close button.
function aboutPicture() {
  const W = 400;
  const H = 455;
  const c = new Canvas(W, H, rgb(0xf3f4f6));
  c.fill(rect(0, 0, W, H).rings(), (x, y) => mix(rgb(0xffffff), rgb(0xdfe3e8), y / H));
  const map = worldMap(W - 40, (W - 40) / 2);
  const top = 120;
  for (let y = 0; y < map.height; y++) {
    for (let x = 0; x < map.width; x++) {
      const i = (y * map.width + x) * 4;
      c.blend(x + 20, y + top, [map.px[i], map.px[i + 1], map.px[i + 2], 1], 1);
    }
  }
  c.fill(rect(19, top - 1, W - 38, 1).rings(), rgb(0x8fa3b5));
  c.fill(rect(19, top + map.height, W - 38, 1).rings(), rgb(0x8fa3b5));
  drawWordMark(c, { x: 0, y: 20, w: W, h: 80 }, 44, rgb(0x1c1c1c));
  return c;
}

module.exports = { logo, aboutPicture };
