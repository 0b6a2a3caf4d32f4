// What the browser test and the measurements share: the built site served on 127.0.0.1, Debian's
// Chromium launched headless through playwright-core, and the page's state hook.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { delimiter, extname, join, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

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

// Serves the files of one folder, read-only, on a free port of 127.0.0.1. Requests for anything
// outside the folder are refused.
export async function serveSite(site) {
  const root = resolve(site);
  await stat(join(root, 'index.html'));
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    // The site has no icon; the browser asks for one all the same.
    if (path === '/favicon.ico') {
      response.writeHead(204).end();
      return;
    }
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
      response.writeHead(404).end();
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', done);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
  };
}

export function launchChromium() {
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
    ],
  });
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
  const expression = `(() => {
    const state = JSON.parse(window.edgefall ? window.edgefall.state() : '{}');
    return (${predicate.toString()})(state, ${JSON.stringify(arg ?? null)}) ? state : null;
  })()`;
  try {
    const handle = await page.waitForFunction(expression, undefined, { polling: 'raf', timeout });
    return await handle.jsonValue();
  } catch (error) {
    if (error.name !== 'TimeoutError') throw new Error(`while waiting until ${what}: ${error.message}`, { cause: error });
    const state = await gameState(page).catch(() => ({}));
    throw new Error(`timed out after ${timeout} ms waiting until ${what}; state ${JSON.stringify(state)}`, { cause: error });
  }
}
