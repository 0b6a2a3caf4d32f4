// Plays the built web game in headless Chromium as a person would: levels 1 and 2 by their
// shortest solutions, each swipe a real mouse drag on the canvas; then reloads the page and
// expects the progress kept (level 3); on level 3 undoes a swipe and restarts with the buttons,
// swipes, undoes and restarts with the keys, mutes the sound (M) and expects that setting kept across a second reload; and saves a
// screenshot of level 3.
//
// Usage: node play_test.mjs SITE_DIR SCREENSHOT_FILE
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { mkdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { gameState, nextFrame, solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site, screenshotFile] = process.argv.slice(2);
if (!site || !screenshotFile) {
  console.error('usage: node play_test.mjs SITE_DIR SCREENSHOT_FILE');
  process.exit(2);
}

// Every wait is bounded; the slowest is the first load, which compiles the game's WebAssembly.
const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;

const atRest = (state, level) => state.level === level && !state.completed && !state.moving;

// The round buttons in the top left corner, by their order in the state hook's "buttons".
const kRestartButton = 0;
const kUndoButton = 1;

// A click at the centre of a button's touch rectangle, which the state hook gives in CSS pixels.
async function tap(page, button) {
  const [x0, y0, x1, y1] = (await gameState(page)).buttons[button];
  await page.mouse.move((x0 + x1) / 2, (y0 + y1) / 2);
  await page.mouse.down();
  await nextFrame(page);
  await nextFrame(page);
  await page.mouse.up();
}

// One swipe of level 3's solution, then undo back to the start, then the swipe again and a
// restart: each time the level is back at no swipes and no fallen cube.
async function undoAndRestart(page) {
  const level = 3;
  const letter = solutionOf(level)[0];
  // Predicates run in the page, so each spells out its whole condition.
  const atStart = (state, arg) =>
    state.level === arg && !state.completed && !state.moving && state.swipes === 0 && state.completion === 0;
  for (const [button, name] of [[kUndoButton, 'undo'], [kRestartButton, 'restart']]) {
    await waitForState(page, `level ${level} is at its start`, atStart, level, kMoveTimeout);
    await swipe(page, letter);
    await waitForState(page, `swipe ${letter} on level ${level} counts`,
      (state, arg) => state.level === arg && !state.completed && !state.moving && state.swipes === 1, level,
      kMoveTimeout);
    await tap(page, button);
    await waitForState(page, `${name} takes level ${level} back to its start`, atStart, level, kMoveTimeout);
    console.log(`${name} took level ${level} back to its start`);
  }
}

// The keys of level 3: the first swipe of its solution by arrow key, undone by Z, then by its
// WASD key, undone by Backspace, then again and a restart by R.
async function keysOnLevel3(page) {
  const level = 3;
  const letter = solutionOf(level)[0];
  const arrow = { U: 'ArrowUp', D: 'ArrowDown', L: 'ArrowLeft', R: 'ArrowRight' }[letter];
  const wasd = { U: 'w', D: 's', L: 'a', R: 'd' }[letter];
  const swipesAre = (count, what) => waitForState(page, what,
    (state, arg) => state.level === arg.level && !state.completed && !state.moving && state.swipes === arg.count,
    { level, count }, kMoveTimeout);
  for (const [swipeKey, backKey] of [[arrow, 'z'], [wasd, 'Backspace'], [arrow, 'r']]) {
    await swipesAre(0, `level ${level} is at its start before ${swipeKey}`);
    await page.keyboard.press(swipeKey);
    await swipesAre(1, `key ${swipeKey} swipes ${letter} on level ${level}`);
    await page.keyboard.press(backKey);
    await swipesAre(0, `key ${backKey} takes level ${level} back to its start`);
  }
  console.log(`keys ${arrow}, ${wasd}, Z, Backspace and R played level ${level}`);
}

async function playLevel(page, level) {
  const swipes = solutionOf(level);
  await waitForState(page, `level ${level} is ready to play`, atRest, level, kStartTimeout);
  for (const [index, letter] of [...swipes].entries()) {
    const before = await gameState(page);
    // Watch from before the drag: a short slide may start and end within the drag itself.
    const started = waitForState(page, `swipe ${letter} (${index + 1} of ${swipes}) on level ${level} moves the block`,
      (state, arg) => state.moving || state.completed || state.level !== arg.level || state.completion !== arg.completion,
      { level, completion: before.completion }, kMoveTimeout);
    await swipe(page, letter);
    await started;
    const last = index === swipes.length - 1;
    if (!last) {
      await waitForState(page, `the block comes to rest after swipe ${letter} on level ${level}`, atRest, level, kMoveTimeout);
    }
  }
  const completed = await waitForState(page, `swipes ${swipes} complete level ${level}`,
    (state, arg) => state.level > arg || (state.level === arg && state.completed), level, kMoveTimeout);
  if (completed.level === level && completed.savedLevel !== level + 1) {
    throw new Error(`level ${level} is complete but the saved level is ${completed.savedLevel}`);
  }
  const next = await waitForState(page, `the completion sequence ends and level ${level + 1} starts`,
    (state, arg) => state.level === arg && !state.completed, level + 1, kSequenceTimeout);
  console.log(`level ${level} completed by ${swipes}; level ${next.level} started`);
}

const problems = [];
const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.setDefaultTimeout(kMoveTimeout);
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console error: ${message.text()}`); });
  page.on('crash', () => problems.push('the page crashed'));
  page.on('response', (response) => { if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`); });

  await page.goto(server.url, { timeout: kStartTimeout });
  const first = await waitForState(page, 'the game starts', (state) => state.level >= 1, null, kStartTimeout);
  if (first.level !== 1) throw new Error(`a fresh browser starts at level ${first.level}, not 1`);

  await playLevel(page, 1);
  await playLevel(page, 2);

  await page.reload({ timeout: kStartTimeout });
  const reloaded = await waitForState(page, 'the game starts again after the reload', (state) => state.level >= 1, null, kStartTimeout);
  if (reloaded.level !== 3 || reloaded.savedLevel !== 3) {
    throw new Error(`after a reload the game is at level ${reloaded.level} (saved ${reloaded.savedLevel}), not 3`);
  }
  console.log('after a reload the game kept its progress: level 3');

  await undoAndRestart(page);
  await keysOnLevel3(page);

  // M mutes; the setting lives in the store and must come back after a reload.
  const mutedInStorage = () => page.evaluate(() => Object.keys(localStorage).some((key) => {
    try { return JSON.parse(localStorage.getItem(key)).SoundMuted === 1; } catch { return false; }
  }));
  await page.keyboard.press('m');
  await page.waitForFunction(() => Object.keys(localStorage).some((key) => {
    try { return JSON.parse(localStorage.getItem(key)).SoundMuted === 1; } catch { return false; }
  }), null, { timeout: kMoveTimeout });
  await page.reload({ timeout: kStartTimeout });
  await waitForState(page, 'the game starts after the second reload', (state) => state.level >= 1, null, kStartTimeout);
  if (!(await mutedInStorage())) throw new Error('the muted sound setting was lost across a reload');
  console.log('the muted sound setting was kept across a reload');

  // The level bar fades in after the level starts.
  await page.waitForTimeout(1500);
  mkdirSync(dirname(screenshotFile), { recursive: true });
  await page.screenshot({ path: screenshotFile, timeout: kMoveTimeout });
  console.log(`screenshot of level 3: ${screenshotFile}`);
  await context.close();

  // On a phone of three device pixels per CSS pixel the drawing buffer takes all three, unless
  // this machine cannot hold the frame rate at that density and the game stepped it down.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const phonePage = await phone.newPage();
  const steppedDown = [];
  phonePage.on('console', (message) => { if (message.text().startsWith('drawing at ')) steppedDown.push(message.text()); });
  await phonePage.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
  await waitForState(phonePage, 'the game starts on a phone-sized page', (state) => state.firstFrameMs >= 0, null, kStartTimeout);
  const buffer = await phonePage.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
  });
  const ratio = buffer.width / buffer.cssWidth;
  if (Math.abs(buffer.height / buffer.cssHeight - ratio) > 0.01 || !(ratio >= 1 && ratio <= 3) || (ratio * 2) % 1 > 0.01) {
    throw new Error(`at 3x the drawing buffer is ${buffer.width}x${buffer.height} for ${buffer.cssWidth}x${buffer.cssHeight} CSS pixels`);
  }
  if (ratio !== 3 && !steppedDown.length) {
    throw new Error(`at 3x the drawing buffer takes ${ratio} pixels per CSS pixel without a step down`);
  }
  console.log(`at 3x density the drawing buffer is ${buffer.width}x${buffer.height}: ${ratio} pixels per CSS pixel` +
              (steppedDown.length ? ` (${steppedDown.join('; ')})` : ''));
  await phone.close();
});

for (const problem of problems) console.error(problem);
if (failed || problems.length) process.exit(1);
console.log('browser test passed');
