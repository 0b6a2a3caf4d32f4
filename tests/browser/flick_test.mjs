// Plays levels 1 and 2 of the web game on an emulated phone with quick thumb flicks: each swipe is a
// touch start, three moves and the touch end, 0.3 inch in all, sent to the browser one right after
// the other so that they all arrive between two animation frames. The game must take every flick
// as a swipe and complete both levels.
//
// Usage: node flick_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { gameState, solutionOf, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node flick_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
// A phone's CSS pixel is about 1/160 inch; 0.3 inch is a short, quick flick.
const kFlickPixels = 0.3 * 160;
const kDirections = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
  // Counts animation frames and notes the frame of every pointer event the canvas receives.
  await page.evaluate(() => {
    window.flickFrames = 0;
    window.flickLog = [];
    const tick = () => { window.flickFrames += 1; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    for (const type of ['pointerdown', 'pointermove', 'pointerup']) {
      document.getElementById('canvas').addEventListener(type, () => window.flickLog.push(window.flickFrames));
    }
  });
  let flicks = 0;
  let oneFrameFlicks = 0;
  for (const level of [1, 2]) {
    const swipes = solutionOf(level);
    await waitForState(page, `level ${level} is ready to play`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level, kStartTimeout);
    for (const [index, letter] of [...swipes].entries()) {
      const before = await gameState(page);
      const [dx, dy] = kDirections[letter];
      const x = 195, y = 560;
      await page.evaluate(() => { window.flickLog = []; });
      const point = (k) => [{ x: x + (dx * kFlickPixels * k) / 3, y: y + (dy * kFlickPixels * k) / 3 }];
      // Sent without waiting for one another: the browser takes them all before its next frame.
      await Promise.all([
        cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) }),
        cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(1) }),
        cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(2) }),
        cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(3) }),
        cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
      ]);
      const frames = await page.evaluate(() => window.flickLog);
      flicks += 1;
      if (frames.length >= 2 && frames.every((f) => f === frames[0])) oneFrameFlicks += 1;
      await waitForState(page, `flick ${letter} (${index + 1} of ${swipes}) on level ${level} counts as a swipe`,
        (state, arg) => state.completed || state.level !== arg.level || (state.swipes === arg.swipes + 1 && !state.moving),
        { level, swipes: before.swipes }, kMoveTimeout);
      console.log(`level ${level}, flick ${letter}: pointer events in frames ${frames.join(', ')}`);
    }
    await waitForState(page, `the flicks complete level ${level}`,
      (state, arg) => state.completed || state.level > arg, level, kMoveTimeout);
  }
  // Headless Chromium draws at a steady rate, so nearly every flick lands within one frame; a
  // flick that straddles two still counts above, but too few single-frame ones test nothing.
  if (oneFrameFlicks * 2 < flicks) {
    throw new Error(`only ${oneFrameFlicks} of ${flicks} flicks arrived within one frame; the test proves nothing`);
  }
  console.log(`levels 1 and 2 completed by ${flicks} flicks, ${oneFrameFlicks} of them within one frame`);
  await context.close();
});
if (failed) process.exit(1);
console.log('flick test passed');
