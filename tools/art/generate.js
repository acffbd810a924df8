'use strict';
// Writes every picture and the chime into data/. Run: npm ci && npm run build

const fs = require('fs');
const path = require('path');
const { png, bmp, wav } = require('./lib/encode');
const { worldMap, marker } = require('./map');
const { SKINS, skin } = require('./skins');
const { SCHEMES, swatch } = require('./swatches');
const { appIcon, appIconSvg, trayIcon, trayIconSvg } = require('./icons');
const { logo, aboutPicture } = require('./logo');
const { chime } = require('./chime');

const DATA = path.join(__dirname, '..', '..', 'data');
const ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256];
const TRAY_SIZES = [16, 22, 24, 32, 48];

function write(name, bytes) {
  fs.writeFileSync(path.join(DATA, name), bytes);
  console.log(`${name} ${bytes.length}`);
}

fs.mkdirSync(path.join(DATA, 'icons'), { recursive: true });
write('worldmap.png', png(worldMap()));
write('marker.png', png(marker()));
for (const s of SKINS) write(`skin-${s.name}.png`, png(skin(s)));
SCHEMES.forEach(([, panel, dark], i) => write(`scheme-${i}.png`, png(swatch(panel, dark))));
write('logo172b.bmp', bmp(logo('black')));
write('logo172w.bmp', bmp(logo('white')));
write('about.png', png(aboutPicture()));
write('icons/vorda.svg', Buffer.from(appIconSvg()));
for (const s of ICON_SIZES) write(`icons/vorda-${s}.png`, png(appIcon(s)));
write('icons/vorda-tray.svg', Buffer.from(trayIconSvg()));
for (const s of TRAY_SIZES) write(`icons/vorda-tray-${s}.png`, png(trayIcon(s)));
const { samples, rate } = chime();
write('alarm1.wav', wav(samples, rate));
