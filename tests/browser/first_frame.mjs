// Measures how long the built web game takes from navigation to its first frame that shows the
// level in headless Chromium on 127.0.0.1, as the page's own performance.now() at the end of that
// frame (the state hook's firstFrameMs): LOADS cold loads, each in a fresh browser context
// (nothing cached, nothing stored), then LOADS reloads of a page whose service worker holds the
// build. Prints every load and both medians.
//
// Usage: node first_frame.mjs SITE_DIR [LOADS]

import { viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const site = process.argv[2];
const loads = Number(process.argv[3] ?? 5);
if (!site || !Number.isInteger(loads) || loads < 1 || loads > 50) {
  console.error('usage: node first_frame.mjs SITE_DIR [LOADS from 1 to 50]');
  process.exit(2);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const firstFrame = async (page) =>
  (await waitForState(page, 'the first frame is drawn', (s) => s.firstFrameMs >= 0, null, 30_000)).firstFrameMs;

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const cold = [];
  for (let load = 1; load <= loads; ++load) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(server.url, { timeout: 30_000 });
    cold.push(await firstFrame(page));
    console.log(`cold load ${load}: first frame after ${cold.at(-1).toFixed(1)} ms`);
    await context.close();
  }

  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(server.url, { timeout: 30_000 });
  await firstFrame(page);
  // The worker keeps the build once it controls the page and has stamped its cache.
  const kept = () => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const scope = (await navigator.serviceWorker.getRegistration()).scope;
    return Boolean(await caches.match(new URL('.installed', scope).href));
  });
  for (const end = Date.now() + 30_000; !(await kept());) {
    if (Date.now() > end) throw new Error('the service worker did not keep the build within 30 s');
    await page.waitForTimeout(100);
  }
  const cached = [];
  for (let load = 1; load <= loads; ++load) {
    await page.reload({ timeout: 30_000 });
    cached.push(await firstFrame(page));
    console.log(`cached load ${load}: first frame after ${cached.at(-1).toFixed(1)} ms`);
  }
  await context.close();
  console.log(`first frame: median ${median(cold).toFixed(1)} ms cold, ${median(cached).toFixed(1)} ms from the service worker's cache, over ${loads} loads each`);
});
if (failed) process.exit(1);
