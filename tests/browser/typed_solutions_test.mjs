// Types the first levels' solutions in the built web game as fast as a player who knows them:
// every key of a level's solution pressed at once after the other, 10 or 60 ms apart, while the
// block is still sliding from the key before. Each level must be finished by exactly its solution's
// swipes (none lost, none carried into the next level), and the next level must start untouched.
//
// Usage: node typed_solutions_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { solutionOf, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node typed_solutions_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kLevelTimeout = 20_000;
const kLevels = 8;
const kArrows = { U: 'ArrowUp', D: 'ArrowDown', L: 'ArrowLeft', R: 'ArrowRight' };

const problems = [];
const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('crash', () => problems.push('the page crashed'));
  await page.goto(server.url, { timeout: kStartTimeout });

  for (let level = 1; level <= kLevels; ++level) {
    const swipes = solutionOf(level);
    const interval = level % 2 ? 10 : 60;
    await waitForState(page, `level ${level} is ready to play, untouched`,
      (state, arg) => state.level === arg && !state.completed && !state.moving && state.swipes === 0, level,
      kStartTimeout);
    for (const letter of swipes) {
      await page.keyboard.press(kArrows[letter]);
      await page.waitForTimeout(interval);
    }
    const done = await waitForState(page, `keys ${swipes} typed ${interval} ms apart finish level ${level}`,
      (state, arg) => state.level === arg && state.completed, level, kLevelTimeout);
    if (done.swipes !== swipes.length) {
      throw new Error(`level ${level} was finished with ${done.swipes} swipes, not the ${swipes.length} of ${swipes}`);
    }
    console.log(`level ${level}: ${swipes} typed ${interval} ms apart finished it in ${done.swipes} swipes`);
  }
  await waitForState(page, `level ${kLevels + 1} starts untouched`,
    (state, arg) => state.level === arg && !state.completed && state.swipes === 0, kLevels + 1, kLevelTimeout);
  await context.close();
});

for (const problem of problems) console.error(problem);
if (failed || problems.length) process.exit(1);
console.log('typed solutions test passed');
