// Two tabs of the game in one browser share its local storage: the second must never save over
// the first one's progress. Tab A finishes level 1 (saved level 2); tab B opens on the save as it
// stands; A finishes levels 2 and 3 (saved level 4) while B is open, and B then finishes level 2,
// which must leave the stored save as A wrote it. B says on the page that it does not save, in a
// notice that meets neither the board nor a button, upright and turned to landscape. Once A is
// closed, B takes over saving without a tap: the saved level stays A's 5 (A went on to finish
// level 4) and B, finishing the level 3 it was on, goes on at 5. When the saving tab closes just as
// another opens, exactly one tab saves and the other says it does not.
//
// On a plain-HTTP origin (a name mapped to 127.0.0.1, so not a secure context: no Web Locks) every
// tab saves, and a tab behind another never moves the saved level, best results or stars back.
//
// Usage: node second_tab_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import {
  gameState, launchChromium, nextFrame, solutionOf, swipe, viewport, waitForState, withSiteAndBrowser,
} from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node second_tab_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;
const kSaveKey = 'edgefall.prefs';

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), kSaveKey);
const storedLevel = async (page) => JSON.parse((await stored(page)) || '{}').CurrentLevel;

// Plays the level by its shortest solution and waits for the next one (`next`) to start.
async function playLevel(page, level, next = level + 1) {
  for (const letter of solutionOf(level)) {
    await waitForState(page, `level ${level} is at rest`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level, kMoveTimeout);
    await swipe(page, letter);
  }
  await waitForState(page, `level ${next} starts after level ${level}`,
    (state, arg) => state.level === arg && !state.completed, next, kSequenceTimeout);
}

const problems = [];

// A new tab on the game, keeping the warnings it logs.
async function open(context, url, what) {
  const page = await context.newPage();
  page.setDefaultTimeout(kMoveTimeout);
  page.warnings = [];
  page.on('console', (message) => { if (message.text().includes('[warning]')) page.warnings.push(message.text()); });
  page.on('pageerror', (error) => problems.push(`${what}: page error: ${error.message}`));
  page.on('crash', () => problems.push(`${what} crashed`));
  await page.goto(url, { timeout: kStartTimeout });
  return page;
}

const meet = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const show = (r) => `[${r.map((v) => Math.round(v)).join(', ')}]`;

// The notice's text and rectangle once it shows `words`, checked clear of the board and buttons.
async function noticeSaying(page, words) {
  await page.waitForFunction((text) => {
    const notice = document.getElementById('tab-notice');
    return notice && !notice.hidden && notice.textContent.includes(text);
  }, words, { timeout: kMoveTimeout });
  const notice = await page.evaluate(() => {
    const element = document.getElementById('tab-notice');
    const box = element.getBoundingClientRect();
    return { text: element.textContent, rect: [box.left, box.top, box.right, box.bottom] };
  });
  const state = await gameState(page);
  for (const [name, rect] of [['the board', state.board], ...state.buttons.map((b, i) => [`button ${i}`, b])]) {
    if (meet(notice.rect, rect)) throw new Error(`the notice ${show(notice.rect)} covers ${name} ${show(rect)}`);
  }
  const fontPixels = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('tab-notice')).fontSize));
  if (fontPixels < 14) throw new Error(`the notice's text is ${fontPixels} CSS px, too small to read`);
  return notice;
}

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });

  const a = await open(context, server.url, 'tab A');
  await waitForState(a, 'tab A starts at level 1', (state) => state.level === 1 && !state.moving, null, kStartTimeout);
  await playLevel(a, 1);
  if ((await storedLevel(a)) !== 2) throw new Error(`tab A finished level 1 but the stored level is ${await storedLevel(a)}`);

  const b = await open(context, server.url, 'tab B');
  const started = await waitForState(b, 'tab B starts', (state) => state.level >= 1 && !state.moving, null, kStartTimeout);
  if (started.level !== 2) throw new Error(`tab B starts at level ${started.level}, not at the saved level 2`);

  // A plays on while B is open, and still saves.
  await playLevel(a, 2);
  await playLevel(a, 3);
  const saved = await stored(a);
  if ((await storedLevel(a)) !== 4) throw new Error(`tab A finished level 3 but the stored level is ${await storedLevel(a)}`);
  console.log('tab A saved level 4 while tab B was open');

  // B finishing a level is a change of its store; what A saved must stay as it is.
  await playLevel(b, 2);
  const after = await stored(b);
  if (after !== saved) {
    throw new Error(`tab B's play changed the save: level ${JSON.parse(after).CurrentLevel} is stored, ` +
                    `tab A had saved level 4\n  A saved: ${saved}\n  now:     ${after}`);
  }
  const state = await gameState(b);
  if (state.saves !== false) throw new Error(`tab B's state hook says saves: ${state.saves}, not false`);
  const notSaving = b.warnings.filter((text) => text.includes('another tab'));
  if (notSaving.length !== 1) throw new Error(`tab B warned ${notSaving.length} times that it does not save: ${JSON.stringify(b.warnings)}`);
  const notice = await noticeSaying(b, 'not saved');
  console.log(`tab B played level 2 without touching the save and shows "${notice.text}" at ${show(notice.rect)}`);
  // A landscape phone has no room below the board until the board is framed above the notice.
  await b.setViewportSize({ width: 844, height: 390 });
  await waitForState(b, 'tab B is framed for a landscape view', (state) => state.view[0] === 844, null, kMoveTimeout);
  await nextFrame(b);
  console.log(`in landscape the notice is at ${show((await noticeSaying(b, 'not saved')).rect)}`);

  // A plays on and saves while B waits.
  await playLevel(a, 4);
  if ((await storedLevel(a)) !== 5) throw new Error(`tab A finished level 4 but the stored level is ${await storedLevel(a)}`);

  await a.close();
  await waitForState(b, 'tab B saves once tab A is closed, without a tap', (state) => state.saves === true, null, kMoveTimeout);
  await b.waitForFunction(() => document.getElementById('tab-notice').hidden, null, { timeout: kMoveTimeout });
  if ((await storedLevel(b)) !== 5) throw new Error(`tab B took over and the stored level is ${await storedLevel(b)}, not A's 5`);
  await playLevel(b, 3, 5);
  if ((await storedLevel(b)) !== 5) throw new Error(`tab B finished level 3 and the stored level went to ${await storedLevel(b)}`);
  await playLevel(b, 5);
  if ((await storedLevel(b)) !== 6) throw new Error(`tab B finished level 5 but the stored level is ${await storedLevel(b)}`);
  console.log('with tab A closed, tab B took over saving without a tap, kept level 5 and saved level 6');

  // The saving tab closes just as another opens, while a third waits: exactly one of them saves.
  const c = await open(context, server.url, 'tab C');
  await waitForState(c, 'tab C starts', (state) => state.level >= 1, null, kStartTimeout);
  const [, d] = await Promise.all([b.close(), open(context, server.url, 'tab D')]);
  await waitForState(d, 'tab D starts', (state) => state.level >= 1, null, kStartTimeout);
  // The lock passes in its own time: within a few seconds one tab saves, and stays the only one.
  let saving = [];
  for (let tries = 0; tries < 50 && saving.length !== 1; ++tries) {
    await new Promise((done) => setTimeout(done, 200));
    saving = [];
    for (const [name, page] of [['C', c], ['D', d]]) if ((await gameState(page)).saves) saving.push(name);
  }
  await nextFrame(d);
  for (const [name, page] of [['C', c], ['D', d]]) {
    const { saves } = await gameState(page);
    const shown = await page.evaluate(() => !document.getElementById('tab-notice').hidden);
    if (saves === shown) throw new Error(`tab ${name} saves: ${saves} but its notice shown: ${shown}`);
  }
  if (saving.length !== 1) throw new Error(`after the saving tab closed as another opened, tabs saving: [${saving}]`);
  console.log(`the saving tab closed as another opened: tab ${saving[0]} alone saves, the other says it does not`);
  await context.close();
});

// Plain HTTP on a name other than localhost: no secure context, no Web Locks; every tab saves.
const plain = await withSiteAndBrowser(site, async ({ server }) => {
  const browser = await launchChromium(['--host-resolver-rules=MAP edgefall.test 127.0.0.1']);
  try {
    const context = await browser.newContext({ viewport });
    const url = server.url.replace('127.0.0.1', 'edgefall.test');
    const a = await open(context, url, 'plain-HTTP tab A');
    if (await a.evaluate(() => window.isSecureContext || 'locks' in navigator)) {
      throw new Error(`${url} is a secure context with Web Locks; the test needs one without`);
    }
    await waitForState(a, 'plain-HTTP tab A starts', (state) => state.level === 1 && !state.moving, null, kStartTimeout);
    await playLevel(a, 1);
    const b = await open(context, url, 'plain-HTTP tab B');
    await waitForState(b, 'plain-HTTP tab B starts at level 2', (state) => state.level === 2 && !state.moving, null, kStartTimeout);
    await playLevel(a, 2);
    await playLevel(a, 3);
    for (const page of [a, b]) {
      const state = await gameState(page);
      if (state.saves !== true) throw new Error(`without Web Locks a tab says saves: ${state.saves}`);
    }
    const best3 = JSON.parse(await stored(a))['Best.3'];
    await playLevel(b, 2, 4);
    const after = JSON.parse(await stored(b));
    if (after.CurrentLevel !== 4 || after['Best.3'] !== best3) {
      throw new Error(`plain-HTTP tab B finishing level 2 left ${JSON.stringify(after)}; tab A had saved level 4`);
    }
    console.log('on plain HTTP, tab B behind tab A saved without moving the level (4) or a best result back');
    await context.close();
  } finally {
    await browser.close();
  }
});
for (const problem of problems) console.error(problem);
if (failed || plain || problems.length) process.exit(1);
console.log('second tab test passed');
