// The progress code round trip through the settings panel: a player finishes levels 1 and 2,
// copies the code from the panel (the page's box shows it, and it reaches the clipboard), and a
// second browser profile with nothing saved pastes it back in: a cut-short code, typed key by key
// (none of its letters reaches the game), is refused with the panel saying so and nothing changes;
// the whole code brings level 3 back, played at once and kept across a reload.
//
// Usage: node progress_code_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { gameState, nextFrame, solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node progress_code_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;

// A click at the centre of the button that shows `label`, which the state hook names.
async function tapLabelled(page, label) {
  const state = await waitForState(page, `a button says "${label}"`,
    (s, text) => s.buttonLabels && s.buttonLabels.includes(text), label, kMoveTimeout);
  const [x0, y0, x1, y1] = state.buttons[state.buttonLabels.indexOf(label)];
  await page.mouse.move((x0 + x1) / 2, (y0 + y1) / 2);
  await page.mouse.down();
  await nextFrame(page);
  await nextFrame(page);
  await page.mouse.up();
  await nextFrame(page);
}

async function openGame(context, origin) {
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`, { timeout: kStartTimeout });
  return page;
}

async function playLevel(page, level) {
  for (const letter of solutionOf(level)) {
    await waitForState(page, `level ${level} is at rest`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level, kMoveTimeout);
    await swipe(page, letter);
  }
  await waitForState(page, `level ${level + 1} starts`, (state, arg) => state.level === arg, level + 1, kSequenceTimeout);
}

const kSettings = '\u2699';

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const first = await browser.newContext({ viewport });
  await first.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
  const player = await openGame(first, server.origin);
  await waitForState(player, 'level 1 is ready', (state) => state.level === 1 && !state.moving, null, kStartTimeout);
  await playLevel(player, 1);
  await playLevel(player, 2);
  await tapLabelled(player, kSettings);
  await tapLabelled(player, 'Copy progress code');
  await player.waitForSelector('#code-box:not([hidden])', { timeout: kMoveTimeout });
  const code = await player.inputValue('#code-field');
  if (!/^EF1-[A-Za-z0-9_-]+-[0-9a-f]{8}$/.test(code)) throw new Error(`the box shows ${JSON.stringify(code)}, not a progress code`);
  await player.waitForFunction(() => document.getElementById('code-status').textContent === 'Copied.', undefined,
    { timeout: kMoveTimeout });
  const clipboard = await player.evaluate(() => navigator.clipboard.readText());
  if (clipboard !== code) throw new Error(`the clipboard holds ${JSON.stringify(clipboard)}, not the code shown`);
  const copiedState = await gameState(player);
  if (!copiedState.codeMessage.includes('copied')) throw new Error(`after a copy the panel says ${JSON.stringify(copiedState.codeMessage)}`);
  console.log(`level 3 copied as ${code} (in the box and on the clipboard)`);

  // Another browser: nothing saved.
  const second = await browser.newContext({ viewport });
  const fresh = await openGame(second, server.origin);
  await waitForState(fresh, 'level 1 is ready on the other browser', (state) => state.level === 1 && !state.moving, null, kStartTimeout);
  await tapLabelled(fresh, kSettings);

  await tapLabelled(fresh, 'Paste progress code');
  await fresh.waitForSelector('#code-box:not([hidden])', { timeout: kMoveTimeout });
  await fresh.focus('#code-field');
  await fresh.keyboard.type(code.slice(0, -3));
  await fresh.click('#code-take');
  const refused = await waitForState(fresh, 'the cut-short code is refused',
    (state) => state.codeMessage.replace(/\n/g, ' ').includes('Nothing was changed.'), null, kMoveTimeout);
  if (refused.savedLevel !== 1 || refused.level !== 1 || refused.hints !== 0 || refused.swipes !== 0) {
    throw new Error(`a refused code changed the game: ${JSON.stringify(refused)}`);
  }
  const stored = await fresh.evaluate(() => localStorage.getItem('edgefall.prefs'));
  if (stored && JSON.parse(stored).CurrentLevel > 1) throw new Error(`a refused code was saved: ${stored}`);
  console.log(`the cut-short code was refused: "${refused.codeMessage.replace(/\n/g, ' ')}"`);

  await tapLabelled(fresh, 'Paste progress code');
  await fresh.waitForSelector('#code-box:not([hidden])', { timeout: kMoveTimeout });
  await fresh.fill('#code-field', code);
  await fresh.click('#code-take');
  const taken = await waitForState(fresh, 'the code moves the game to level 3',
    (state) => state.savedLevel === 3 && state.level === 3 && state.codeMessage.includes('level 3'), null, kSequenceTimeout);
  await tapLabelled(fresh, 'Close');
  await fresh.reload({ timeout: kStartTimeout });
  await waitForState(fresh, 'level 3 is kept across a reload', (state) => state.level === 3 && state.savedLevel === 3, null,
    kStartTimeout);
  console.log(`the code took the other browser to level ${taken.level}, kept across a reload`);
});
if (failed) process.exit(1);
console.log('progress code test passed');
