// Measures the web build as a slow phone on a slow 4G link meets it (run by hand, not in CI):
//   - the bytes of a first visit: everything the page and its service worker fetch until the build
//     is kept for offline play, from a static server that sends the stored .br or .gz (whichever
//     the browser accepts) and answers revalidations with 304, file by file;
//   - the first frame that shows the level, cold (a fresh profile) and warm (from the service
//     worker), at 4x CPU throttling on 150 ms round trip and 1.6 Mbit/s down, as the page's own
//     performance.now();
//   - the game's frame (every animation-frame callback: the wasm frame and its glue) over levels
//     1 to 3 played by touch, p50/p95/max, at 4x and 6x CPU throttling; the p95 during swipes and
//     during completions apart, and every frame over 16 ms with what was happening (level 1's
//     first swipe, which shows the first hint and plays the first sound; a completion; a step down
//     in drawing density), the median time between frames, and the drawing density the game ended
//     at (it steps down on a device that cannot hold the rate);
//   - the pace of levels 1 to 12 played at par by touch with no throttling, in game seconds (the
//     sum of the game's frame deltas, so a busy machine does not stretch it): from each level's
//     completion until the next one takes a swipe, and the whole run with the part of it spent
//     between a completion and the next level's start.
// Prints the medians of RUNS runs and the machine's load average before and after.
//
// Usage: node bench_web.mjs SITE_DIR [RUNS] [--dpr=N] [--only=visits|frames|pace]
//   --dpr: the phone's device pixels per CSS pixel for the frame runs (3 unless given);
//   --only: just one of the three parts.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { extname, resolve, sep } from 'node:path';
import { launchChromium, solutionOf } from './harness.mjs';

const flags = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith('--')).map((a) => a.slice(2).split('=')));
const [siteArg, runsArg] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const site = resolve(siteArg ?? '');
const runs = Number(runsArg ?? 3);
const density = Number(flags.dpr ?? 3);
const parts = ['visits', 'frames', 'pace'];
if (!siteArg || !Number.isInteger(runs) || runs < 1 || runs > 20 || !(density >= 1 && density <= 4) ||
    (flags.only && !parts.includes(flags.only))) {
  console.error('usage: node bench_web.mjs SITE_DIR [RUNS from 1 to 20] [--dpr=1..4] [--only=visits|frames|pace]');
  process.exit(2);
}
const wanted = (part) => !flags.only || flags.only === part;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// An ordinary static host: the stored .br where the browser takes Brotli, else the stored .gz,
// else the file; an ETag per file and 304 for a request that has it already.
async function serveCompressed() {
  const sent = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = resolve(site, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(site + sep)) return response.writeHead(403).end();
    try {
      const accepts = request.headers['accept-encoding'] ?? '';
      let body = null, encoding = null;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepts.includes(name)) continue;
        body = await readFile(file + suffix).catch(() => null);
        if (body) { encoding = name; break; }
      }
      body ??= await readFile(file);
      const info = await stat(file);
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}-${encoding ?? 'id'}"`;
      const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', ETag: etag, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      const name = path.slice(1) || 'index.html';
      const count = (bytes, status) => {
        const entry = sent.get(name) ?? { bytes: 0, requests: [] };
        entry.bytes += bytes;
        entry.requests.push(status);
        sent.set(name, entry);
      };
      if (request.headers['if-none-match'] === etag) {
        count(0, 304);
        return response.writeHead(304, { ETag: etag }).end();
      }
      count(body.length, `200 ${encoding ?? 'identity'}`);
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
  };
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const slow4g = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

// Waits without animation frames of its own, so that every frame callback counted is the game's.
async function waitForState(page, what, predicate, arg, timeout) {
  // A function, not a string: the page's content security policy refuses string evaluation.
  const poll = new Function('arg', `
    const state = JSON.parse(window.edgefall ? window.edgefall.state() : '{}');
    return (${predicate.toString()})(state, arg) ? state : null;`);
  try {
    return await (await page.waitForFunction(poll, arg ?? null, { polling: 50, timeout })).jsonValue();
  } catch (error) {
    throw new Error(`timed out waiting until ${what}`, { cause: error });
  }
}

async function throttle(context, page, rate, network) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  return cdp;
}

const kept = (page) => page.evaluate(async () => {
  if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
  const scope = (await navigator.serviceWorker.getRegistration()).scope;
  return Boolean(await caches.match(new URL('.installed', scope).href));
});

// One first visit: its bytes until the worker kept the build, the cold first frame, then warm
// first frames from the worker's cache.
async function firstVisit(browser, server, warmLoads) {
  server.sent.clear();
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await throttle(context, page, 4, slow4g);
  await page.goto(server.url, { timeout: 120_000 });
  const cold = (await waitForState(page, 'the first frame', (s) => s.firstFrameMs >= 0, null, 120_000)).firstFrameMs;
  for (const end = Date.now() + 120_000; !(await kept(page));) {
    if (Date.now() > end) throw new Error('the service worker did not keep the build within 120 s');
    await page.waitForTimeout(100);
  }
  const files = new Map(server.sent);
  const warm = [];
  for (let load = 0; load < warmLoads; ++load) {
    await page.reload({ timeout: 60_000 });
    warm.push((await waitForState(page, 'the first frame', (s) => s.firstFrameMs >= 0, null, 60_000)).firstFrameMs);
  }
  await context.close();
  return { cold, warm: median(warm), files };
}

const kDirections = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };

// Levels 1 to 3 by touch at `rate`x CPU: every frame callback's duration from level 1's start to
// level 3's completion.
async function playFrames(browser, server, rate) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: density });
  await context.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.benchFrames = [];
    window.benchPhase = 'start';
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      const canvas = document.getElementById('canvas');
      const width = canvas && canvas.width;
      try {
        callback(time);
      } finally {
        // A frame that stepped the drawing density down pays for the new buffer.
        const stepped = canvas && canvas.width !== width ? ' (density step)' : '';
        if (window.benchFrames) window.benchFrames.push({ ms: performance.now() - start, at: time, phase: window.benchPhase + stepped });
      }
    });
  });
  const page = await context.newPage();
  await page.goto(server.url, { timeout: 60_000 });
  await waitForState(page, 'level 1 is ready', (s) => s.level === 1 && !s.moving && !s.completed, null, 60_000);
  const cdp = await throttle(context, page, rate, null);
  await page.evaluate(() => { window.benchFrames = []; });
  const kFlick = 0.4 * 160;
  for (const level of [1, 2, 3]) {
    await waitForState(page, `level ${level} is ready`, (s, l) => s.level === l && !s.moving && !s.completed, level, 60_000);
    for (const [index, letter] of [...solutionOf(level)].entries()) {
      await page.evaluate((phase) => { window.benchPhase = phase; }, `level ${level} swipe ${index + 1}`);
      const before = JSON.parse(await page.evaluate(() => window.edgefall.state()));
      const [dx, dy] = kDirections[letter];
      const point = (k) => [{ x: 195 + (dx * kFlick * k) / 4, y: 560 + (dy * kFlick * k) / 4 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
      for (let k = 1; k <= 4; ++k) {
        await page.waitForTimeout(16);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(k) });
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await waitForState(page, `the swipe on level ${level} is done`,
        (s, b) => s.completed || s.level !== b.level || (s.swipes === b.swipes + 1 && !s.moving), before, 30_000);
    }
    await page.evaluate((phase) => { window.benchPhase = phase; }, `level ${level} completion`);
    await waitForState(page, `level ${level} completes`, (s, l) => s.completed || s.level > l, level, 30_000);
  }
  // The completion sequence of level 3, up to the next level.
  await waitForState(page, 'level 4 starts', (s) => s.level === 4, null, 60_000);
  const frames = await page.evaluate(() => window.benchFrames);
  const drawnAt = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.clientWidth;
  });
  await context.close();
  const ms = (list) => list.map((f) => f.ms);
  // From one frame callback to the next: what the page drew at, the compositor's share included.
  const intervals = frames.slice(1).map((f, k) => f.at - frames[k].at);
  const swipes = ms(frames.filter((f) => f.phase.includes('swipe')));
  const completions = ms(frames.filter((f) => f.phase.includes('completion')));
  return {
    drawnAt, interval: percentile(intervals, 50), p50: percentile(ms(frames), 50), p95: percentile(ms(frames), 95), max: Math.max(...ms(frames)),
    maxBesideSteps: Math.max(...ms(frames.filter((f) => !f.phase.includes('density step')))), count: frames.length,
    swipeP95: percentile(swipes, 95), completionP95: percentile(completions, 95),
    long: frames.filter((f) => f.ms > 16).map((f) => `${f.ms.toFixed(0)} (${f.phase})`),
  };
}

// Levels 1 to 12 at par by touch flicks, each sent as soon as the block rests, with no throttling.
// A watch notes at every animation frame the game time of each completion, each level's start and
// the first move of its block.
async function playPace(browser, server) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url, { timeout: 60_000 });
  await waitForState(page, 'level 1 is ready', (s) => s.level === 1 && !s.moving && !s.completed, null, 60_000);
  await page.evaluate(() => {
    window.paceLog = [];
    let last = {};
    const tick = () => {
      const state = JSON.parse(window.edgefall.state());
      const note = (what) => window.paceLog.push({ what, level: state.level, at: state.gameSeconds });
      if (state.completed && !last.completed) note('completed');
      if (state.level !== last.level && !state.completed) note('started');
      if ((state.moving && !last.moving) || state.swipes > (last.swipes ?? 0)) note('moved');
      last = state;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const cdp = await context.newCDPSession(page);
  const kFlick = 0.3 * 160;
  // The game time at which each level's first flick was sent: the bench's own delay between a
  // level's start and its flick is not the game's.
  const firstSent = new Map();
  for (let level = 1; level <= 12; ++level) {
    for (const letter of solutionOf(level)) {
      const before = await waitForState(page, `level ${level} is at rest`, (s, l) => s.level === l && !s.moving && !s.completed, level, 30_000);
      if (!firstSent.has(level)) firstSent.set(level, before.gameSeconds);
      const [dx, dy] = kDirections[letter];
      const point = (k) => [{ x: 195 + (dx * kFlick * k) / 3, y: 560 + (dy * kFlick * k) / 3 }];
      await Promise.all([
        cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) }),
        ...[1, 2, 3].map((k) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(k) })),
        cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
      ]);
      await waitForState(page, `the flick on level ${level} is played`,
        (s, b) => s.level !== b.level || s.completed || s.swipes > b.swipes, before, 30_000);
    }
  }
  await waitForState(page, 'level 13 takes a swipe', (s) => s.level === 13 && !s.completed && !s.moving, null, 30_000);
  const log = await page.evaluate(() => window.paceLog);
  await context.close();
  const at = (what, level, after = 0) => log.find((e) => e.what === what && e.level === level && e.at >= after)?.at;
  const starts = [], changes = [];
  for (let level = 1; level <= 12; ++level) {
    starts.push(at('started', level + 1) - at('completed', level));
    const sent = firstSent.get(level + 1);
    if (level < 12) changes.push(starts.at(-1) + at('moved', level + 1, sent) - sent);
  }
  return { starts, changes, total: at('started', 13) - at('moved', 1), between: starts.reduce((a, b) => a + b) };
}

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');
console.log(`machine: ${cpus().length} cores, load average ${load()} before`);
const server = await serveCompressed();
const browser = await launchChromium();
try {
  if (wanted('visits')) {
    const visits = [];
    for (let run = 0; run < runs; ++run) {
      visits.push(await firstVisit(browser, server, 3));
      console.log(`visit ${run + 1}: cold first frame ${visits.at(-1).cold.toFixed(0)} ms, warm ${visits.at(-1).warm.toFixed(0)} ms`);
    }
    let total = 0;
    console.log('first visit, bytes sent per file (the last visit):');
    for (const [name, { bytes, requests }] of [...visits.at(-1).files].sort()) {
      total += bytes;
      console.log(`  ${name.padEnd(34)} ${String(bytes).padStart(8)}  ${requests.join(', ')}`);
    }
    console.log(`first visit: ${total} bytes (${(total / 1000).toFixed(1)} KB)`);
    console.log(`first frame at 4x CPU, slow 4G: cold median ${median(visits.map((v) => v.cold)).toFixed(0)} ms, ` +
                `warm median ${median(visits.map((v) => v.warm)).toFixed(0)} ms over ${runs} visits`);
  }
  if (wanted('frames')) {
    for (const rate of [4, 6]) {
      const plays = [];
      for (let run = 0; run < runs; ++run) {
        plays.push(await playFrames(browser, server, rate));
        const p = plays.at(-1);
        console.log(`  ${rate}x play ${run + 1}: ${p.count} frames, p50 ${p.p50.toFixed(1)} p95 ${p.p95.toFixed(1)} ` +
                    `max ${p.max.toFixed(1)} ms (${p.maxBesideSteps.toFixed(1)} beside density steps); p95 in swipes ${p.swipeP95.toFixed(1)}, in completions ${p.completionP95.toFixed(1)} ms; ` +
                    `${p.interval.toFixed(1)} ms between frames (median); drawn at ${p.drawnAt.toFixed(2)} pixels per CSS pixel at the end`);
        console.log(`    frames over 16 ms: ${p.long.length ? p.long.join(', ') : 'none'}`);
      }
      const m = (key) => median(plays.map((p) => p[key])).toFixed(1);
      console.log(`game frame at ${rate}x CPU, levels 1-3 by touch: median p50 ${m('p50')} ms, p95 ${m('p95')} ms, max ${m('max')} ms (${m('maxBesideSteps')} beside density steps), ` +
                  `p95 in swipes ${m('swipeP95')} ms, in completions ${m('completionP95')} ms, ${m('interval')} ms between frames`);
    }
  }
  if (wanted('pace')) {
    const paces = [];
    for (let run = 0; run < runs; ++run) {
      paces.push(await playPace(browser, server));
      const p = paces.at(-1);
      console.log(`  pace ${run + 1}: levels 1-12 at par ${p.total.toFixed(2)} s, ${p.between.toFixed(2)} s of it between a completion ` +
                  `and the next start (median ${median(p.starts).toFixed(3)} s); completion to the next level's first move (less the bench's delay in sending it): median ${median(p.changes).toFixed(3)} s, ` +
                  `${Math.min(...p.changes).toFixed(3)}-${Math.max(...p.changes).toFixed(3)} s`);
    }
    const m = (f) => median(paces.map(f)).toFixed(3);
    console.log(`pace, levels 1-12 at par by touch (game seconds): total median ${m((p) => p.total)} s, ` +
                `between levels ${m((p) => p.between)} s, completion to the next start ${m((p) => median(p.starts))} s, completion to the next level's first move ${m((p) => median(p.changes))} s`);
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`machine: load average ${load()} after`);
