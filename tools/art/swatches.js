'use strict';
// 16 x 16 menu swatches of the eleven colour schemes: the panel colour framed
// by the scheme's dark accent.

const { Canvas, rgb } = require('./lib/raster');
const { rect } = require('./lib/shapes');

const SCHEMES = [
  ['LipStick', 0xf11323, 0x920c19],
  ['Choco', 0xd65229, 0x843118],
  ['Sunset', 0xff7b05, 0xa04d04],
  ['Beach', 0xf3e333, 0x8c720a],
  ['Leaf', 0xb5d629, 0x738418],
  ['Mint', 0x29d729, 0x188418],
  ['Umi', 0x22d6d0, 0x188483],
  ['Ame', 0x217bd6, 0x184a84],
  ['Violet', 0xd143ff, 0x7f00ae],
  ['1984', 0x808080, 0x404040],
  ['2001', 0xffffff, 0x000000],
];

function swatch(panel, dark) {
  const c = new Canvas(16, 16);
  c.fill(rect(1, 1, 14, 14).rings(), rgb(dark));
  c.fill(rect(2, 2, 12, 12).rings(), rgb(panel));
  // a soft sheen on the upper half
  c.fill(rect(2, 2, 12, 5).rings(), rgb(0xffffff, 0.18));
  return c;
}

module.exports = { SCHEMES, swatch };
