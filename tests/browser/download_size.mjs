// The web download: every file the page loads (the page and its script, the game's code and data,
// the manifest, the favicon and the service worker; the launcher's icons are the browser's own download), as
// the site stores them for a server to send: the .br to a browser that takes Brotli, the .gz to
// one that does not, the file itself where it does not shrink (a PNG). Prints both per file and
// in total; with a limit in bytes, fails when the Brotli total is over it, so that a change that
// brings in a large library shows at once.
//
// Usage: node download_size.mjs SITE_DIR [LIMIT_BYTES]

import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, limitText] = process.argv.slice(2);
const limit = limitText === undefined ? Infinity : Number(limitText);
if (!site || !(limit > 0)) {
  console.error('usage: node download_size.mjs SITE_DIR [LIMIT_BYTES]');
  process.exit(2);
}

const files = ['index.html', 'page.js', 'edgefall.js', 'edgefall.wasm', 'edgefall.data', 'manifest.webmanifest', 'favicon.png', 'sw.js'];
const sizeOf = (path) => (existsSync(path) ? readFileSync(path).length : Infinity);
let brotliTotal = 0, gzipTotal = 0;
for (const name of files) {
  const plain = sizeOf(join(site, name));
  if (!Number.isFinite(plain)) throw new Error(`${name} is missing from ${site}`);
  const gzipped = Math.min(plain, sizeOf(join(site, `${name}.gz`)));
  const brotli = Math.min(gzipped, sizeOf(join(site, `${name}.br`)));
  gzipTotal += gzipped;
  brotliTotal += brotli;
  const column = (n) => String(n).padStart(9);
  console.log(`  ${name.padEnd(22)} ${column(plain)} bytes, ${column(gzipped)} gzip, ${column(brotli)} Brotli`);
}
const kb = (bytes) => (bytes / 1000).toFixed(1);
const budget = Number.isFinite(limit) ? `; at most ${kb(limit)} KB` : '';
console.log(`web download: ${brotliTotal} bytes with Brotli (${kb(brotliTotal)} KB${budget}), ${gzipTotal} with gzip (${kb(gzipTotal)} KB)`);
if (brotliTotal > limit) {
  console.error(`FAILED: the web download is ${kb(brotliTotal - limit)} KB over its ${kb(limit)} KB`);
  process.exit(1);
}
