// A still level draws nothing: in headless Chromium, once level 4 has settled (levels 1 to 3 teach
// with an animated hint, so they are played first by their solutions) the page draws no frame
// while the player thinks, and a swipe draws again at once. First, a hidden page (another tab, the
// phone's home screen) neither draws nor steps the game, even on level 1 whose hint never rests,
// and draws again once shown.
//
// Usage: node idle_test.mjs SITE_DIR

import { gameState, nextFrame, solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const kStillLevel = 4;

const site = process.argv[2];
if (!site) {
  console.error('usage: node idle_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
// The level bar fades in as a level starts; after that nothing on a still level moves.
const kSettleLimitMs = 5_000;
const kStillMs = 1_500;

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(server.url, { timeout: kStartTimeout });
  const atRest = (s, level) => s.level === level && !s.moving && !s.completed;

  // Headless Chromium keeps its one tab visible: the page is told it is hidden as a browser tells it.
  const setHidden = (hidden) => page.evaluate((on) => {
    Object.defineProperty(document, 'hidden', { value: on, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const animating = await waitForState(page, 'level 1 draws its hint', (s, arg) => s.level === 1 && s.framesDrawn > arg,
    0, kStartTimeout);
  await waitForState(page, 'level 1 draws on', (s, arg) => s.framesDrawn > arg, animating.framesDrawn, 10_000);
  await setHidden(true);
  const hiddenAt = await gameState(page);
  for (let i = 0; i < 30; ++i) await nextFrame(page);
  const stillHidden = await gameState(page);
  if (stillHidden.framesDrawn !== hiddenAt.framesDrawn || stillHidden.gameSeconds !== hiddenAt.gameSeconds) {
    throw new Error(`the hidden page drew ${stillHidden.framesDrawn - hiddenAt.framesDrawn} frames and stepped the game ` +
      `${(stillHidden.gameSeconds - hiddenAt.gameSeconds).toFixed(3)} s in 30 animation frames`);
  }
  await setHidden(false);
  const shown = await waitForState(page, 'the page shown again draws', (s, arg) => s.framesDrawn > arg,
    stillHidden.framesDrawn, 10_000);
  console.log(`hidden page: no frame drawn in 30 animation frames; shown again, it drew (${shown.framesDrawn - stillHidden.framesDrawn} frames)`);
  for (let level = 1; level < kStillLevel; ++level) {
    for (const letter of solutionOf(level)) {
      await waitForState(page, `level ${level} is at rest`, atRest, level, kStartTimeout);
      const before = (await gameState(page)).swipes;
      await swipe(page, letter);
      await waitForState(page, `swipe ${letter} on level ${level} counts`,
        (s, arg) => s.level !== arg.level || s.completed || s.swipes > arg.before, { level, before }, 10_000);
    }
  }
  await waitForState(page, `level ${kStillLevel} is at rest`, atRest, kStillLevel, 30_000);

  // Settled: no frame drawn for a few animation frames in a row.
  const settleStart = Date.now();
  let drawn = (await gameState(page)).framesDrawn;
  for (let quiet = 0; quiet < 10;) {
    if (Date.now() - settleStart > kSettleLimitMs) throw new Error(`level ${kStillLevel} still draws after ${kSettleLimitMs} ms`);
    await nextFrame(page);
    const now = (await gameState(page)).framesDrawn;
    quiet = now === drawn ? quiet + 1 : 0;
    drawn = now;
  }
  // Counted in animation frames: the page keeps ticking, only the drawing stops.
  const ticks = await page.evaluate((ms) => new Promise((done) => {
    let count = 0;
    const end = performance.now() + ms;
    const tick = () => { ++count; if (performance.now() < end) requestAnimationFrame(tick); else done(count); };
    requestAnimationFrame(tick);
  }), kStillMs);
  const still = (await gameState(page)).framesDrawn;
  if (still !== drawn) throw new Error(`the still level drew ${still - drawn} frames in ${kStillMs} ms (${ticks} animation frames)`);
  console.log(`still level ${kStillLevel}: no frame drawn in ${kStillMs} ms (${ticks} animation frames)`);

  const swiped = waitForState(page, 'a swipe draws again', (s, arg) => s.framesDrawn > arg, still, 10_000);
  await swipe(page, solutionOf(kStillLevel)[0]);
  const after = await swiped;
  console.log(`a swipe drew again (${after.framesDrawn - still} frames by the end of the drag)`);
  await context.close();
});
if (failed) process.exit(1);
console.log('idle test passed');
