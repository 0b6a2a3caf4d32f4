// The web game on views of every shape: phones with touch in both orientations, tablets, desktop
// windows, a square and an ultra-wide one. On each, from the page's state hook: the board with
// everything standing on it lies inside the view and meets neither the level bar nor a button,
// and every button is at least 44 CSS pixels across and 8 apart from the others. A screenshot of
// each shape goes to OUT_DIR for a person to look at.
//
// Usage: node screen_shapes_test.mjs SITE_DIR OUT_DIR
// Exits non-zero on the first failure, saying which shape and what was wrong.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { waitForState, withSiteAndBrowser } from './harness.mjs';

const [site, outDir] = process.argv.slice(2);
if (!site || !outDir) {
  console.error('usage: node screen_shapes_test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const phone = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const shapes = [
  { name: 'phone-portrait', viewport: { width: 390, height: 844 }, ...phone },
  { name: 'phone-landscape', viewport: { width: 844, height: 390 }, ...phone },
  { name: 'small-phone-portrait', viewport: { width: 320, height: 568 }, ...phone, deviceScaleFactor: 2 },
  { name: 'small-phone-landscape', viewport: { width: 568, height: 320 }, ...phone, deviceScaleFactor: 2 },
  { name: 'tablet-portrait', viewport: { width: 768, height: 1024 }, ...phone, deviceScaleFactor: 2 },
  { name: 'tablet-landscape', viewport: { width: 1024, height: 768 }, ...phone, deviceScaleFactor: 2 },
  { name: 'desktop', viewport: { width: 1280, height: 800 } },
  { name: 'square', viewport: { width: 800, height: 800 } },
  { name: 'ultra-wide', viewport: { width: 2560, height: 1080 } },
];

const meet = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const gap = (a, b) => Math.max(a[0] - b[2], b[0] - a[2], a[1] - b[3], b[1] - a[3]);
const show = (r) => `[${r.map((v) => Math.round(v)).join(', ')}]`;

// What is wrong with the state's layout, or nothing.
function problemsOf(state) {
  const problems = [];
  const [width, height] = state.view;
  const board = state.board;
  if (!board) return ['no board'];
  if (board[0] < 0 || board[1] < 0 || board[2] > width || board[3] > height) {
    problems.push(`board ${show(board)} leaves the view ${width}x${height}`);
  }
  if (state.bar && meet(board, state.bar)) problems.push(`board ${show(board)} meets the bar ${show(state.bar)}`);
  state.buttons.forEach((button, i) => {
    if (meet(board, button)) problems.push(`board ${show(board)} meets button ${i} ${show(button)}`);
    const size = Math.min(button[2] - button[0], button[3] - button[1]);
    if (size < 44) problems.push(`button ${i} ${show(button)} is ${size.toFixed(1)} px across`);
    state.buttons.slice(i + 1).forEach((other, j) => {
      if (gap(button, other) < 8) problems.push(`buttons ${i} and ${i + 1 + j} are ${gap(button, other).toFixed(1)} px apart`);
    });
  });
  if (state.buttons.length < 3) problems.push(`only ${state.buttons.length} buttons are visible`);
  return problems;
}

mkdirSync(outDir, { recursive: true });
const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  for (const shape of shapes) {
    const { name, ...options } = shape;
    const context = await browser.newContext(options);
    const page = await context.newPage();
    await page.goto(`${server.origin}/index.html`, { timeout: kStartTimeout });
    await waitForState(page, `level 1 is ready on the ${name} view`, (s) => s.level >= 1 && !s.moving && !s.completed,
      null, kStartTimeout);
    // The bar fades and widens in after the level starts.
    await page.waitForTimeout(1500);
    const state = await waitForState(page, `the ${name} view is measured`, (s) => !!s.view, null, 5_000);
    const file = join(outDir, `${name}.png`);
    await page.screenshot({ path: file });
    const bandBottom = Math.max(state.bar[3], ...state.buttons.map((b) => b[3]));
    const buttonSizes = state.buttons.map((b) => Math.round(Math.min(b[2] - b[0], b[3] - b[1])));
    console.log(`${name} ${state.view.join('x')}: board ${show(state.board)}, ${(state.board[1] - state.bar[3]).toFixed(1)} px ` +
      `under the bar, ${(state.board[1] - bandBottom).toFixed(1)} px under the band, buttons ${buttonSizes.join(', ')} px; ${file}`);
    const problems = problemsOf(state);
    await context.close();
    if (problems.length) throw new Error(`on the ${name} view: ${problems.join('; ')}`);
  }
});
if (failed) process.exit(1);
console.log('screen shapes test passed');
