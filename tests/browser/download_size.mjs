// The web download: every file the page loads (the page, the game's code and data, the manifest,
// the favicon and the service worker; the launcher's icons are the browser's own download),
// gzipped at level 9 as a server would send it, file by file, and the total. With a limit in
// bytes, fails when the total is over it, so that a change that brings in a large library shows
// at once.
//
// Usage: node download_size.mjs SITE_DIR [LIMIT_BYTES]

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, limitText] = process.argv.slice(2);
const limit = limitText === undefined ? Infinity : Number(limitText);
if (!site || !(limit > 0)) {
  console.error('usage: node download_size.mjs SITE_DIR [LIMIT_BYTES]');
  process.exit(2);
}

const files = ['index.html', 'edgefall.js', 'edgefall.wasm', 'edgefall.data', 'manifest.webmanifest', 'favicon.png', 'sw.js'];
let total = 0;
for (const name of files) {
  const bytes = readFileSync(join(site, name));
  // A file that does not shrink (a PNG) goes as it is.
  const sent = Math.min(bytes.length, gzipSync(bytes, { level: 9 }).length);
  total += sent;
  console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(9)} bytes, ${String(sent).padStart(9)} gzipped`);
}
const kb = (bytes) => (bytes / 1000).toFixed(1);
const budget = Number.isFinite(limit) ? `; at most ${kb(limit)} KB` : '';
console.log(`web download: ${total} bytes gzipped (${kb(total)} KB${budget})`);
if (total > limit) {
  console.error(`FAILED: the web download is ${kb(total - limit)} KB over its ${kb(limit)} KB`);
  process.exit(1);
}
