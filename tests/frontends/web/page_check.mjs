// Loads the built web game in headless Chromium and checks the real game through the page:
// level 1 starts (window.edgefall.state()), the picture shows the board centred below the level
// bar, and a swipe made with the mouse completes level 1 and starts level 2.
//
// Usage: node --experimental-websocket page_check.mjs SITE_DIR
// Chromium is driven over its DevTools protocol; the site is served by this script itself.

import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const site = process.argv[2];
const width = 540, height = 960;
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^([/\\])+/, '');
  if (path.startsWith('..')) { response.writeHead(403).end(); return; }
  try {
    const body = readFileSync(join(site, path || 'index.html'));
    response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' }).end(body);
  } catch { response.writeHead(404).end(); }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'edgefall-chromium-'));
const browser = spawn('chromium', ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist', `--user-data-dir=${profile}`, '--remote-debugging-port=0', `--window-size=${width},${height}`,
  'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let text = '';
  browser.stderr.on('data', (chunk) => {
    text += chunk;
    const match = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (match) resolve(match[1]);
  });
  browser.on('exit', () => reject(new Error('chromium exited: ' + text)));
});
const pages = await (await fetch(endpoint.replace('ws://', 'http://').replace(/\/devtools\/browser\/.*/, '/json/list'))).json();
const socket = new WebSocket(pages.find((p) => p.type === 'page').webSocketDebuggerUrl);
await new Promise((resolve) => socket.addEventListener('open', resolve));
let nextId = 1;
const pending = new Map();
socket.addEventListener('message', (event) => {
  const message = JSON.parse(event.data);
  if (pending.has(message.id)) { pending.get(message.id)(message); pending.delete(message.id); }
});
const send = (method, params = {}) => new Promise((resolve) => {
  const id = nextId++;
  pending.set(id, resolve);
  socket.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true })).result?.result?.value;
const state = async () => JSON.parse((await evaluate('window.edgefall ? window.edgefall.state() : "{}"')) || '{}');
const waitForLevel = async (level, seconds) => {
  for (let i = 0; i < seconds * 10; ++i) {
    if ((await state()).level === level) return true;
    await sleep(100);
  }
  return false;
};

// Decodes an 8-bit RGB or RGBA PNG into rows of RGB.
function decodePng(buffer) {
  let offset = 8, w = 0, h = 0, channels = 4;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset), type = buffer.toString('ascii', offset + 4, offset + 8);
    const chunk = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') { w = chunk.readUInt32BE(0); h = chunk.readUInt32BE(4); channels = chunk[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') data.push(chunk);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = w * channels, pixels = Buffer.alloc(w * h * 3);
  let previous = Buffer.alloc(stride), at = 0;
  for (let y = 0; y < h; ++y) {
    const filter = raw[at++], line = Buffer.from(raw.subarray(at, at + stride));
    at += stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (line[x] + predictor) & 255;
    }
    for (let x = 0; x < w; ++x) for (let k = 0; k < 3; ++k) pixels[(y * w + x) * 3 + k] = line[x * channels + k];
    previous = line;
  }
  return { w, h, at: (x, y) => pixels.subarray((y * w + x) * 3, (y * w + x) * 3 + 3) };
}

try {
  await send('Page.enable');
  await send('Page.navigate', { url: `${origin}/index.html` });
  check(await waitForLevel(1, 90), 'level 1 starts: ' + JSON.stringify(await state()));
  await sleep(1500);  // the level bar fades in
  const shot = decodePng(Buffer.from((await send('Page.captureScreenshot', { format: 'png' })).result.data, 'base64'));
  // Away from the background of its row, which shows at the left edge.
  const away = (x, y) => { const p = shot.at(x, y), b = shot.at(1, y); return Math.abs(p[0] - b[0]) + Math.abs(p[1] - b[1]) + Math.abs(p[2] - b[2]) > 40; };
  let left = shot.w, right = -1, top = shot.h, bottom = -1, bar = 0, barTotal = 0;
  for (let y = Math.floor(shot.h * 0.25); y < shot.h; ++y) for (let x = 0; x < shot.w; ++x) {
    if (!away(x, y)) continue;
    left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
  }
  for (let y = Math.floor(shot.h * 0.08); y < shot.h * 0.2; ++y) for (let x = Math.floor(shot.w * 0.15); x < shot.w * 0.85; ++x) {
    barTotal++; if (away(x, y)) bar++;
  }
  check(right > left && Math.abs((left + right) / 2 / shot.w - 0.5) < 0.04, `the board is centred across (${left}..${right} of ${shot.w})`);
  // Level 1's board is 3 cells of the 5 across that its chapter frames, so that the boards of a
  // chapter show at one scale: three fifths of most of the width.
  check(right - left > 0.44 * shot.w, `the board spans three fifths of most of the width (${left}..${right} of ${shot.w})`);
  // Up and down the board stands in the room under the top band (the bar, the stakes under it and
  // the controls), which the state hook gives in CSS pixels, as the screenshot is: where its chapter's
  // frame shows whole there, the camera's own framing places it, not a centring of its own.
  const layout = await state();
  const bandBottom = Math.max(layout.bar ? layout.bar[3] : 0, ...(layout.buttons || []).map((b) => b[3]));
  check(top > bandBottom && bottom < shot.h - 1,
        `the board stands under the band (${top}..${bottom} of ${shot.h}, the band ending at ${bandBottom})`);
  check(bar / barTotal > 0.15, 'the level bar shows at the top');

  // Level 1 is solved by one swipe to the right: press, drag, release, as a mouse would.
  const mouse = (type, x) => send('Input.dispatchMouseEvent', { type, x, y: height / 2, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  await mouse('mousePressed', width / 2);
  for (let step = 1; step <= 6; ++step) { await mouse('mouseMoved', width / 2 + step * 15); await sleep(20); }
  await mouse('mouseReleased', width / 2 + 90);
  check(await waitForLevel(2, 30), 'a swipe to the right completes level 1 and starts level 2: ' + JSON.stringify(await state()));
} finally {
  socket.close();
  browser.kill();
  server.close();
  // A browser under load may still be writing its profile as it goes: retried, not failed.
  await sleep(200);
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

if (failures.length) {
  for (const failure of failures) console.error('FAILED: ' + failure);
  process.exit(1);
}
console.log('web page check passed');
