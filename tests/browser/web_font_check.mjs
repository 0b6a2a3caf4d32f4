// Checks that the web build's cut-down font (frontends/web/fonts, made by scripts/make-web-font.sh)
// has every character the game can put on screen that the full font has: printable ASCII, the
// characters written into the interface's code (app/, ui/, game/: escapes such as \u2605 and
// characters outside ASCII, comments left out) and those of the designer texts in
// content/settings/*.json. Without this a new symbol shows as a box on the web only.
//
// Usage: node web_font_check.mjs REPOSITORY_DIR

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

const repository = process.argv[2];
if (!repository) {
  console.error('usage: node web_font_check.mjs REPOSITORY_DIR');
  process.exit(2);
}

// The code points of a TrueType font's Unicode character map (a format 4 or format 12 subtable).
function codePointsOf(file) {
  const font = readFileSync(file);
  const tables = font.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i) {
    const record = 12 + i * 16;
    if (font.toString('latin1', record, record + 4) === 'cmap') cmap = font.readUInt32BE(record + 8);
  }
  if (cmap < 0) throw new Error(`${file} has no character map`);
  const points = new Set();
  const subtables = font.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; ++i) {
    const platform = font.readUInt16BE(cmap + 4 + i * 8), encoding = font.readUInt16BE(cmap + 6 + i * 8);
    if (platform !== 3 && platform !== 0) continue;
    if (platform === 3 && encoding !== 1 && encoding !== 10) continue;
    const at = cmap + font.readUInt32BE(cmap + 8 + i * 8);
    const format = font.readUInt16BE(at);
    if (format === 4) {
      const segments = font.readUInt16BE(at + 6) / 2;
      const ends = at + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2, offsets = deltas + segments * 2;
      for (let s = 0; s < segments; ++s) {
        const end = font.readUInt16BE(ends + s * 2), start = font.readUInt16BE(starts + s * 2);
        const delta = font.readInt16BE(deltas + s * 2), offset = font.readUInt16BE(offsets + s * 2);
        for (let c = start; c <= end && c !== 0xffff; ++c) {
          const glyph = offset === 0 ? (c + delta) & 0xffff
            : font.readUInt16BE(offsets + s * 2 + offset + (c - start) * 2);
          if (glyph !== 0) points.add(c);
        }
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(at + 12);
      for (let g = 0; g < groups; ++g) {
        const start = font.readUInt32BE(at + 16 + g * 12), end = font.readUInt32BE(at + 20 + g * 12);
        if (font.readUInt32BE(at + 24 + g * 12) === 0 && start === end) continue;
        for (let c = start; c <= end; ++c) points.add(c);
      }
    }
  }
  return points;
}

function filesUnder(dir, test) {
  const found = [];
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...filesUnder(path, test));
    else if (test(name)) found.push(path);
  }
  return found;
}

// Character -> where it was first seen.
const shown = new Map();
const note = (codePoint, where) => { if (!shown.has(codePoint)) shown.set(codePoint, where); };
for (let c = 0x20; c < 0x7f; ++c) note(c, 'printable ASCII');

for (const folder of ['app', 'ui', 'game']) {
  for (const file of filesUnder(join(repository, folder), (name) => /\.(cpp|h)$/.test(name))) {
    const code = readFileSync(file, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');
    for (const match of code.matchAll(/\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})/g)) note(parseInt(match[1] ?? match[2], 16), file);
    for (const character of code) if (character.codePointAt(0) > 0x7e) note(character.codePointAt(0), file);
  }
}

const strings = (value) => (typeof value === 'string' ? [value]
  : value && typeof value === 'object' ? Object.values(value).flatMap(strings) : []);
for (const file of filesUnder(join(repository, 'content', 'settings'), (name) => name.endsWith('.json'))) {
  for (const text of strings(JSON.parse(readFileSync(file, 'utf8')))) {
    for (const character of text) note(character.codePointAt(0), file);
  }
}

const full = codePointsOf(join(repository, 'content', 'fonts', 'DejaVuSans-Bold.ttf'));
const web = codePointsOf(join(repository, 'frontends', 'web', 'fonts', 'DejaVuSans-Bold.ttf'));
const missing = [...shown].filter(([c]) => full.has(c) && !web.has(c));
if (missing.length) {
  for (const [c, where] of missing) {
    console.error(`FAILED: U+${c.toString(16).toUpperCase().padStart(4, '0')} (${String.fromCodePoint(c)}), used in ${where}, is not in the web font: widen the ranges in scripts/make-web-font.sh and run it`);
  }
  process.exit(1);
}
console.log(`web font check passed: ${shown.size} characters shown, all in the web font`);
