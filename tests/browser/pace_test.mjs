// The pace of the game on an emulated phone (390 x 844 at 3 device pixels per CSS pixel), played
// by touch flicks as a thumb would:
//   - from the frame in which a level is complete to the next level taking a swipe, in game
//     seconds as the state hook reports them, for levels 1 to 5 by their shortest solutions: the
//     next level is ready within a second (give or take the frames of a machine that draws slower
//     than a phone), and a flick sent then moves its block; the medians are printed;
//   - an undo puts the picture back (at 1x, where the drawing density stays put): on level 5, a
//     screenshot of the board's rectangle at rest,
//     then a swipe (the dead end of swiping up, and a plain move right) and its undo, and the same
//     rectangle again must match it pixel for pixel, give or take the slightest rounding.
//
// Usage: node pace_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { gameState, solutionOf, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node pace_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;
// The longest a level change may keep the player waiting, in seconds.
const kLongestChange = 1.0;
// A phone's CSS pixel is about 1/160 inch; 0.3 inch is a short, quick flick.
const kFlickPixels = 0.3 * 160;
const kDirections = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

const atRest = (state, level) => state.level === level && !state.completed && !state.moving;

// A flick from the middle of the board, sent all at once so it arrives within one frame.
async function flick(page, cdp, letter) {
  const { board } = await gameState(page);
  const [dx, dy] = kDirections[letter];
  const x = (board[0] + board[2]) / 2, y = (board[1] + board[3]) / 2;
  const point = (k) => [{ x: x + (dx * kFlickPixels * k) / 3, y: y + (dy * kFlickPixels * k) / 3 }];
  await Promise.all([
    cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(1) }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(2) }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(3) }),
    cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  ]);
}

// Notes, at every animation frame, the game time at which a level is complete, the next one
// has started and its block first moves.
async function watchLevelChanges(page) {
  await page.evaluate(() => {
    window.paceLog = [];
    window.paceDeltas = [];
    let last = {};
    const tick = () => {
      const state = window.edgefall ? JSON.parse(window.edgefall.state()) : {};
      const note = (what) => window.paceLog.push({ what, level: state.level, at: state.gameSeconds });
      if (state.completed && !last.completed) note('completed');
      if (state.level && last.level && state.level !== last.level && !state.completed) note('started');
      if (state.moving && !last.moving) note('moving');
      if (last.gameSeconds !== undefined && state.gameSeconds > last.gameSeconds) {
        window.paceDeltas.push(state.gameSeconds - last.gameSeconds);
      }
      last = state;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (seconds) => `${Math.round(seconds * 1000)} ms`;

async function levelChanges(page, cdp) {
  await watchLevelChanges(page);
  const changes = [];
  for (let level = 1; level <= 5; ++level) {
    const swipes = solutionOf(level);
    for (const [index, letter] of [...swipes].entries()) {
      const before = await waitForState(page, `level ${level} is at rest before flick ${index + 1}`, atRest, level,
        kMoveTimeout);
      await flick(page, cdp, letter);
      // Right after a flick is sent the block still rests until the game's next frame takes it: the
      // next flick waits until this one has been played, or it would land while the block slides.
      await waitForState(page, `flick ${index + 1} on level ${level} is played`,
        (state, arg) => state.level !== arg.level || state.completed || state.swipes > arg.swipes,
        { level, swipes: before.swipes }, kMoveTimeout);
    }
    const ready = await waitForState(page, `level ${level + 1} starts after level ${level}`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level + 1, kSequenceTimeout);
    // The next level's first swipe as soon as it has started.
    const sent = ready.gameSeconds;
    await flick(page, cdp, solutionOf(level + 1)[0]);
    await waitForState(page, `the first flick on level ${level + 1} moves its block`,
      (state, arg) => state.level === arg && (state.moving || state.swipes > 0), level + 1, kMoveTimeout);
    // The block may have moved and stopped between two frames of the watch: then its swipe count
    // shows it, and the frame of the move is the one after the flick.
    const log = await page.evaluate(() => window.paceLog);
    const completed = log.find((e) => e.what === 'completed' && e.level === level);
    const started = log.find((e) => e.what === 'started' && e.level === level + 1);
    const moved = log.find((e) => e.what === 'moving' && e.level === level + 1 && e.at >= sent) ??
      { at: (await gameState(page)).gameSeconds };
    if (!completed || !started) throw new Error(`the watch missed level ${level}'s change: ${JSON.stringify(log)}`);
    const toStart = started.at - completed.at;
    // The sequence's four timed steps (grow, hold, shrink, fade) each end on the first frame at
    // or after their time: on a machine slower than 60 frames a second each may end up to a
    // frame later than on a phone that keeps up.
    const deltas = await page.evaluate(() => window.paceDeltas.splice(0));
    const frame = median(deltas);
    const limit = kLongestChange + 4 * Math.max(0, frame - 1 / 60);
    // The test's own delay between the start and its flick is not the game's.
    const toMove = toStart + (moved.at - sent);
    changes.push({ level, toStart, toMove });
    console.log(`level ${level} to ${level + 1}: started ${ms(toStart)} after the completion, ` +
      `a flick moved the block ${ms(moved.at - sent)} after it was sent (frames of ${ms(frame)})`);
    if (toStart > limit) {
      throw new Error(`level ${level + 1} started ${ms(toStart)} after level ${level} was complete, ` +
        `more than ${ms(limit)} at frames of ${ms(frame)}`);
    }
    // Level 6's block is moving now: let it stop, then take it back to its start.
    await waitForState(page, `level ${level + 1} comes to rest`, atRest, level + 1, kMoveTimeout);
    if (level < 5) {
      await page.keyboard.press('r');
      await waitForState(page, `level ${level + 1} is restarted`,
        (state, arg) => state.level === arg && !state.moving && state.swipes === 0, level + 1, kMoveTimeout);
    }
  }
  console.log(`level change: median ${ms(median(changes.map((c) => c.toStart)))} to the next level, ` +
    `${ms(median(changes.map((c) => c.toMove)))} to its block moving`);
}

// The board's rectangle of the page as RGBA bytes, taken from a screenshot.
async function boardPixels(page) {
  const { board } = await gameState(page);
  const clip = { x: board[0], y: board[1], width: board[2] - board[0], height: board[3] - board[1] };
  const png = (await page.screenshot({ clip, timeout: kMoveTimeout })).toString('base64');
  // Decoded from its bytes, not from a data: address, which the page's policy does not load.
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
      bytes: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png);
}

// The share of pixels of which some channel differs by more than a rounding would make.
function differingShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let differing = 0;
  for (let i = 0; i < a.bytes.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(a.bytes[i + c] - b.bytes[i + c]) > 6) {
        ++differing;
        break;
      }
    }
  }
  return differing / (a.width * a.height);
}

async function undoRestoresThePicture(page) {
  const level = 5;
  // Long enough for the board to arrive, the bar to fade in and the pieces' shadows to settle.
  const settle = () => page.waitForTimeout(1200);
  await waitForState(page, `level ${level} is ready`, atRest, level, kStartTimeout);
  await settle();
  const before = await boardPixels(page);
  for (const letter of ['U', 'R']) {
    await page.keyboard.press({ U: 'ArrowUp', R: 'ArrowRight' }[letter]);
    await waitForState(page, `swipe ${letter} on level ${level} counts`,
      (state, arg) => state.level === arg && !state.completed && !state.moving && state.swipes === 1, level,
      kMoveTimeout);
    await settle();
    const moved = differingShare(before, await boardPixels(page));
    if (moved < 0.005) throw new Error(`swipe ${letter} changed only ${moved} of the board's picture: the test sees nothing`);
    await page.keyboard.press('z');
    await waitForState(page, `undo takes level ${level} back`,
      (state, arg) => state.level === arg && !state.completed && !state.moving && state.swipes === 0, level,
      kMoveTimeout);
    await settle();
    const share = differingShare(before, await boardPixels(page));
    console.log(`level ${level}: after swipe ${letter} and its undo, ${(share * 100).toFixed(3)} % of the board's ` +
      `${before.width} x ${before.height} pixels differ (the swipe changed ${(moved * 100).toFixed(1)} %)`);
    if (share > 0.001) throw new Error(`after swipe ${letter} and its undo the board's picture differs in ${share} of it`);
  }
}

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
  await waitForState(page, 'level 1 is ready', atRest, 1, kStartTimeout);
  await levelChanges(page, cdp);

  // At one device pixel per CSS pixel, so that the game cannot step its drawing density down
  // between the picture before a swipe and the one after its undo on a machine slower than 60 fps.
  const undoContext = await browser.newContext({ ...kPhone, deviceScaleFactor: 1 });
  await undoContext.addInitScript(() => {
    if (!localStorage.getItem('edgefall.prefs')) localStorage.setItem('edgefall.prefs', '{"CurrentLevel": 5}');
  });
  const undoPage = await undoContext.newPage();
  await undoPage.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
  await undoRestoresThePicture(undoPage);
  await context.close();
  await undoContext.close();
});
if (failed) process.exit(1);
console.log('pace test passed');
