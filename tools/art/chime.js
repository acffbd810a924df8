'use strict';
// "alarm1.wav": a two-note bell chime, 22050 Hz mono 16-bit, about two seconds.

const RATE = 22050;
const PARTIALS = [
  // frequency ratio, amplitude, decay time in seconds
  [1, 1, 0.9],
  [2.0, 0.35, 0.6],
  [2.76, 0.3, 0.45],
  [5.4, 0.12, 0.25],
  [8.93, 0.05, 0.15],
];

function bell(out, start, freq, gain) {
  const from = Math.round(start * RATE);
  for (let i = from; i < out.length; i++) {
    const t = (i - from) / RATE;
    const attack = Math.min(1, t / 0.004);
    let v = 0;
    for (const [ratio, amp, decay] of PARTIALS) v += amp * Math.exp(-t / decay) * Math.sin(2 * Math.PI * freq * ratio * t);
    out[i] += gain * attack * v;
  }
}

function chime(seconds = 2.0) {
  const out = new Float64Array(Math.round(seconds * RATE));
  bell(out, 0.0, 659.26, 0.42); // E5
  bell(out, 0.45, 523.25, 0.42); // C5
  bell(out, 0.9, 659.26, 0.3);
  // fade the tail so the sound ends without a click
  const fade = Math.round(0.25 * RATE);
  for (let i = 0; i < fade; i++) out[out.length - 1 - i] *= i / fade;
  return { samples: Array.from(out), rate: RATE };
}

module.exports = { chime };
