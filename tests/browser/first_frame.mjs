// Measures how long the built web game takes from navigation to its first drawn frame in headless
// Chromium on 127.0.0.1: LOADS loads, each in a fresh browser context (nothing cached, nothing
// stored), as the page's own performance.now() at the end of the first frame (the state hook's
// firstFrameMs). Prints every load and the median.
//
// Usage: node first_frame.mjs SITE_DIR [LOADS]

import { launchChromium, serveSite, viewport, waitForState } from './harness.mjs';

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

const server = await serveSite(site);
const browser = await launchChromium();
let failed = false;
try {
  const times = [];
  for (let load = 1; load <= loads; ++load) {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(`${server.origin}/index.html`, { timeout: 30_000 });
    const state = await waitForState(page, 'the first frame is drawn', (s) => s.firstFrameMs >= 0, null, 30_000);
    times.push(state.firstFrameMs);
    console.log(`load ${load}: first frame after ${state.firstFrameMs.toFixed(1)} ms`);
    await context.close();
  }
  console.log(`first frame: median ${median(times).toFixed(1)} ms over ${loads} loads`);
} catch (error) {
  failed = true;
  console.error(`FAILED: ${error.message}`);
} finally {
  await browser.close();
  await server.close();
}
if (failed) process.exit(1);
