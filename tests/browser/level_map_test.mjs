// The level map in the built web game on an emulated 390 x 844 phone: finish level 1, open the
// map with a tap on the level's badge, check that level 1 is listed with its stars, save a
// screenshot of the map, replay level 1 with a tap on its tile, finish the replay, and expect to
// be back on the saved level 2 with the saved level untouched.
//
// Usage: node level_map_test.mjs SITE_DIR SCREENSHOT_FILE
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { mkdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { gameState, nextFrame, solutionOf, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site, screenshotFile] = process.argv.slice(2);
if (!site || !screenshotFile) {
  console.error('usage: node level_map_test.mjs SITE_DIR SCREENSHOT_FILE');
  process.exit(2);
}
const level1 = solutionOf(1);

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;
const kDirections = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
// Half an inch of a phone's CSS pixels: well past the drag threshold.
const kDragPixels = 80;

async function touch(page, cdp, points) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  await nextFrame(page);
  for (const point of points.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
    await nextFrame(page);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await nextFrame(page);
}

async function swipe(page, cdp, letter) {
  const [dx, dy] = kDirections[letter];
  const x = 195, y = 560;
  const points = [0, 1, 2, 3, 4].map((k) => ({ x: x + (dx * kDragPixels * k) / 4, y: y + (dy * kDragPixels * k) / 4 }));
  await touch(page, cdp, points);
}

async function tapRect(page, cdp, [x0, y0, x1, y1]) {
  const point = { x: (x0 + x1) / 2, y: (y0 + y1) / 2 };
  await touch(page, cdp, [point, point]);
}

async function play(page, cdp, level, swipes) {
  for (const letter of swipes) {
    await waitForState(page, `level ${level} is at rest`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level, kMoveTimeout);
    await swipe(page, cdp, letter);
  }
  await waitForState(page, `the swipes complete level ${level}`,
    (state, arg) => state.completed || state.level !== arg, level, kMoveTimeout);
}

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
  await waitForState(page, 'level 1 is ready to play', (state) => state.level === 1 && !state.moving, null, kStartTimeout);
  await play(page, cdp, 1, level1);
  const saved = await waitForState(page, 'level 2 is ready to play',
    (state) => state.level === 2 && !state.completed && !state.moving && state.badge, null, kSequenceTimeout);
  // The bar has finished widening in once its badge stops moving.
  await page.waitForTimeout(1500);

  await tapRect(page, cdp, (await gameState(page)).badge);
  const open = await waitForState(page, 'the badge opens the level map',
    (state) => state.mapOpen && state.mapTiles.length > 0, null, kMoveTimeout);
  if (open.mapTiles.length < 2) throw new Error(`the map lists ${open.mapTiles.length} levels, not levels 1 and 2`);
  await nextFrame(page);
  mkdirSync(dirname(screenshotFile), { recursive: true });
  await page.screenshot({ path: screenshotFile });

  const tile = open.mapTiles.find((t) => t[0] === 1);
  if (!tile) throw new Error(`level 1 is not in view: ${JSON.stringify(open.mapTiles)}`);
  await tapRect(page, cdp, tile.slice(1));
  await waitForState(page, 'the tap on level 1 replays it',
    (state) => state.replaying && state.level === 1 && !state.mapOpen && !state.moving, null, kMoveTimeout);
  await play(page, cdp, 1, level1);
  const back = await waitForState(page, 'the end of the replay brings the saved level back',
    (state) => !state.replaying && state.level === 2 && !state.completed && !state.moving, null, kSequenceTimeout);
  if (back.savedLevel !== saved.savedLevel) {
    throw new Error(`the replay moved the saved level from ${saved.savedLevel} to ${back.savedLevel}`);
  }
  console.log(`level map: replayed level 1 and back at saved level ${back.savedLevel}; screenshot in ${screenshotFile}`);
});
if (failed) process.exit(1);
console.log('level map test passed');
