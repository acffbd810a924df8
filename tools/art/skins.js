'use strict';
// Clock background pictures: a quiet silver bar, light enough for black time
// digits with their silver edge, neutral so every colour scheme sits well on top.

const { Canvas, rgb, mix } = require('./lib/raster');
const { rect } = require('./lib/shapes');

// Window sizes, and the height of the picture area that each clock shows.
const SKINS = [
  { name: 'small', width: 87, height: 44, shown: 24 },
  { name: 'medium', width: 172, height: 44, shown: 26 },
  { name: 'large', width: 172, height: 90, shown: 34 },
  { name: 'xlarge', width: 346, height: 182, shown: 71 },
  { name: 'xxlarge', width: 694, height: 362, shown: 165 },
];

const TOP = rgb(0xf4f5f6);
const MIDDLE = rgb(0xd3d6d9);
const BOTTOM = rgb(0xe2e4e6);

// The gradient spans the shown area; rows below it continue the last colour.
function skin({ width, height, shown }) {
  const c = new Canvas(width, height);
  c.fill(rect(0, 0, width, height).rings(), (x, y) => {
    const t = Math.min(1, y / shown);
    return t < 0.55 ? mix(TOP, MIDDLE, t / 0.55) : mix(MIDDLE, BOTTOM, (t - 0.55) / 0.45);
  });
  // a one-pixel highlight along the top edge of the shown area
  c.fill(rect(0, 0, width, 1).rings(), rgb(0xffffff, 0.8));
  return c;
}

module.exports = { SKINS, skin };
