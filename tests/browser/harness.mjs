// What the browser test and the measurements share: the built site served on 127.0.0.1, Debian's
// Chromium launched headless through playwright-core, and the page's state hook.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants, readFileSync } from 'node:fs';
import { delimiter, dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

// The shortest solution of a shipped level, as letters (content/solutions.json).
const shippedSolutions = JSON.parse(
  readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'content', 'solutions.json'), 'utf8'),
).solutions;
export function solutionOf(level) {
  const entry = shippedSolutions.find((s) => s.level === level);
  if (!entry) throw new Error(`content/solutions.json has no solution for level ${level}`);
  return entry.swipes;
}

// Chromium is the system's own, found on PATH; nothing is ever downloaded.
export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    if (!dir) continue;
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch { /* not here */ }
  }
  throw new Error('chromium is not on PATH: run scripts/install-deps.sh');
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the files of one folder, read-only, on a free port of 127.0.0.1, under the path `base`
// ('/' or a sub-path such as '/games/edgefall/'). Requests for anything outside the folder are
// refused. setSite(folder) serves another folder at the same address from then on, as a new
// deployment does; setReachable(false) drops every connection unanswered, as a dead network does.
export async function serveSite(site, base = '/') {
  let root = resolve(site);
  let reachable = true;
  await stat(join(root, 'index.html'));
  const server = createServer(async (request, response) => {
    if (!reachable) {
      request.socket.destroy();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (!path.startsWith(base)) {
      response.writeHead(404).end();
      return;
    }
    path = '/' + path.slice(base.length);
    const file = resolve(root, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(root + sep) || request.method !== 'GET') {
      response.writeHead(request.method === 'GET' ? 403 : 405).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      // With a body, as a real server's: Chromium shows its own error page for an empty one.
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', done);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    url: `http://127.0.0.1:${server.address().port}${base}`,
    setSite: async (folder) => {
      await stat(join(folder, 'index.html'));
      root = resolve(folder);
    },
    setReachable: (value) => { reachable = value; },
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
  };
}

// `extraArgs` adds Chromium switches, e.g. to take WebGL 2 away.
export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    timeout: 30_000,
    args: [
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--enable-unsafe-swiftshader',
      ...extraArgs,
    ],
  });
}

// One browser session over the served site: `body({ server, browser })` runs, and whatever
// happens both are closed after it. A failure is printed as "FAILED: ..."; returns whether one
// came, so that the caller can report its own findings before it exits.
export async function withSiteAndBrowser(site, body, base = '/') {
  const server = await serveSite(site, base);
  const browser = await launchChromium();
  try {
    await body({ server, browser });
    return false;
  } catch (error) {
    console.error(`FAILED: ${error.message}`);
    return true;
  } finally {
    await browser.close();
    await server.close();
  }
}

// The phone-shaped view the game is designed for.
export const viewport = { width: 540, height: 960 };

// The page's state hook, parsed; {} until the game runs.
export async function gameState(page) {
  return JSON.parse(await page.evaluate(() => (window.edgefall ? window.edgefall.state() : '{}')));
}

// Waits, checking on every animation frame, until the state hook satisfies `predicate`, a
// function of (state, arg) run in the page, so it sees nothing of this script but `arg`. Returns
// that state; fails after `timeout` milliseconds, saying what it waited for and the state then.
export async function waitForState(page, what, predicate, arg, timeout) {
  // Handed over as a function, not as a string the page would evaluate: the page's content
  // security policy refuses string evaluation, and a function reaches the page through the
  // browser's own protocol.
  const poll = new Function('arg', `
    const state = JSON.parse(window.edgefall ? window.edgefall.state() : '{}');
    return (${predicate.toString()})(state, arg) ? state : null;`);
  try {
    const handle = await page.waitForFunction(poll, arg ?? null, { polling: 'raf', timeout });
    return await handle.jsonValue();
  } catch (error) {
    if (error.name !== 'TimeoutError') throw new Error(`while waiting until ${what}: ${error.message}`, { cause: error });
    const state = await gameState(page).catch(() => ({}));
    throw new Error(`timed out after ${timeout} ms waiting until ${what}; state ${JSON.stringify(state)}`, { cause: error });
  }
}

// Screen directions of the solution letters, in page pixels (y grows downwards on the page, so a
// swipe up drags towards the top).
const kDirections = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
// Well past the game's drag threshold of 0.2 inch (about 19 CSS pixels on a desktop screen).
const kDragPixels = 120;
const kDragSteps = 6;

export const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// Press at the canvas's centre, drag along the direction one step per animation frame, release.
// The game polls the pointer once a frame, so each sample must last a frame to be seen.
export async function swipe(page, letter) {
  const [dx, dy] = kDirections[letter];
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await nextFrame(page);
  for (let step = 1; step <= kDragSteps; ++step) {
    await page.mouse.move(x + (dx * kDragPixels * step) / kDragSteps, y + (dy * kDragPixels * step) / kDragSteps);
    await nextFrame(page);
  }
  await page.mouse.up();
}
