// Measures how busy the page's main thread keeps while the player thinks: level 1 at rest, no
// input, for SECONDS seconds, in headless Chromium on 127.0.0.1. Prints the main thread's busy
// time per second (Chromium's TaskDuration over the window) and the frames drawn in it.
//
// Usage: node idle_busy.mjs SITE_DIR [SECONDS]

import { viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] ?? 10);
if (!site || !(seconds > 0 && seconds <= 60)) {
  console.error('usage: node idle_busy.mjs SITE_DIR [SECONDS from 1 to 60]');
  process.exit(2);
}

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(server.url, { timeout: 60_000 });
  await waitForState(page, 'level 1 is at rest', (s) => s.level === 1 && !s.moving && !s.completed, null, 60_000);
  // The level bar fades in and the level settles after its start.
  await page.waitForTimeout(3000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const frames = async () => (await page.evaluate(() => (window.edgefall ? JSON.parse(window.edgefall.state()).framesDrawn : undefined)));
  const before = await metric();
  const framesBefore = await frames();
  await page.waitForTimeout(seconds * 1000);
  const after = await metric();
  const framesAfter = await frames();
  const busy = ((after.TaskDuration - before.TaskDuration) / seconds) * 1000;
  const script = ((after.ScriptDuration - before.ScriptDuration) / seconds) * 1000;
  console.log(`idle on level 1 for ${seconds} s: main thread busy ${busy.toFixed(1)} ms per second (script ${script.toFixed(1)} ms)`);
  if (framesBefore !== undefined) console.log(`frames drawn while idle: ${framesAfter - framesBefore}`);
  await context.close();
});
if (failed) process.exit(1);
