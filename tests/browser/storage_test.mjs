// Storage that is full or missing never costs stored progress, and the page says so:
//   - local storage filled up after level 1: finishing level 2 loses nothing stored (what takes no
//     more room may still go in), the notice says "Progress is not being saved: ...", and once room is made the
//     game saves by itself (level 3) and the notice goes; a reload plays on at level 3;
//   - full storage with a save that cannot all be read: it is salvaged (level 3 plays), never
//     written over while it cannot be kept aside, and kept aside and saved over once it can;
//   - storage that throws (private modes): the game plays and the notice says nothing is saved;
//   - local storage cleared while the second copy in IndexedDB stays: the next load puts the save
//     back and plays on at the saved level; the page asks the browser to keep its storage.
//
// Usage: node storage_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and the game's state at the time.

import { solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node storage_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;
// The page tries a failed save again every few seconds.
const kRetryTimeout = 15_000;
const kSaveKey = 'edgefall.prefs';

const stored = (page, key = kSaveKey) => page.evaluate((k) => localStorage.getItem(k), key);

async function playLevel(page, level) {
  for (const letter of solutionOf(level)) {
    await waitForState(page, `level ${level} is at rest`,
      (state, arg) => state.level === arg && !state.completed && !state.moving, level, kMoveTimeout);
    await swipe(page, letter);
  }
  await waitForState(page, `level ${level + 1} starts after level ${level}`,
    (state, arg) => state.level === arg && !state.completed, level + 1, kSequenceTimeout);
}

// Fills local storage to the last character; the filler's keys start with "fill.".
const fillStorage = (page) => page.evaluate(() => {
  let n = 0;
  for (let size = 1 << 22; size >= 1; size >>= 1) {
    const chunk = 'x'.repeat(size);
    for (;;) {
      try {
        localStorage.setItem(`fill.${n}`, chunk);
        ++n;
      } catch (error) {
        break;
      }
    }
  }
  return n;
});
const emptyFiller = (page) => page.evaluate(() => {
  for (const key of Object.keys(localStorage)) if (key.startsWith('fill.')) localStorage.removeItem(key);
});

// The second copy of the save the page keeps in IndexedDB, or null.
const secondCopy = (page) => page.evaluate((key) => new Promise((done) => {
  const request = indexedDB.open('edgefall', 1);
  request.onsuccess = () => {
    try {
      const get = request.result.transaction('saves').objectStore('saves').get(key);
      get.onsuccess = () => done(typeof get.result === 'string' ? get.result : null);
      get.onerror = () => done(null);
    } catch (error) {
      done(null);
    }
  };
  request.onerror = () => done(null);
}), kSaveKey);

const notice = (page) => page.evaluate(() => {
  const element = document.getElementById('tab-notice');
  return element.hidden ? null : element.textContent;
});
async function noticeSaying(page, words, timeout = kMoveTimeout) {
  await page.waitForFunction((text) => {
    const element = document.getElementById('tab-notice');
    return !element.hidden && element.textContent.includes(text);
  }, words, { timeout });
  return notice(page);
}
const noticeGone = (page, timeout) => page.waitForFunction(() => document.getElementById('tab-notice').hidden, null, { timeout });

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.goto(server.url, { timeout: kStartTimeout });
    await waitForState(page, 'the game starts at level 1', (s) => s.level === 1 && !s.moving, null, kStartTimeout);
    await playLevel(page, 1);
    const before = JSON.parse(await stored(page));
    await fillStorage(page);
    await playLevel(page, 2);
    const text = await noticeSaying(page, 'Progress is not being saved: ');
    // A change that takes no more room may still go in; nothing stored is ever lost.
    const during = JSON.parse(await stored(page));
    if (!(during.CurrentLevel >= 2) || during['Best.1'] !== before['Best.1'] || during['Stars.1'] !== before['Stars.1']) {
      throw new Error(`with storage full the save lost progress: ${JSON.stringify(before)} became ${JSON.stringify(during)}`);
    }
    console.log(`storage full: the save keeps what it held (${JSON.stringify(during)}) and the page says "${text}"`);
    await emptyFiller(page);
    await noticeGone(page, kRetryTimeout);
    const saved = JSON.parse(await stored(page));
    if (saved.CurrentLevel !== 3 || !saved['Best.2']) throw new Error(`once there was room the save is ${JSON.stringify(saved)}`);
    await page.reload();
    await waitForState(page, 'the reload plays on at level 3', (s) => s.level === 3, null, kStartTimeout);
    console.log('once there was room the game saved level 3 by itself, and a reload plays on there');

    // A save that cannot all be read, with no room to keep it aside.
    const damaged = '{"CurrentLevel": 3, "Best.1": 4, "Odd": NaN, "Stars.1": 2}';
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [kSaveKey, damaged]);
    await fillStorage(page);
    await page.reload();
    await waitForState(page, 'the salvaged save plays level 3', (s) => s.level === 3 && !s.moving, null, kStartTimeout);
    const told = await noticeSaying(page, 'Progress is not being saved: ');
    await playLevel(page, 3);
    if ((await stored(page)) !== damaged) throw new Error(`a save that could not be kept aside was written over: ${await stored(page)}`);
    console.log(`full storage and a damaged save: level 3 plays, the save is left as it is, and the page says "${told}"`);
    await emptyFiller(page);
    await noticeGone(page, kRetryTimeout);
    if ((await stored(page, `${kSaveKey}.corrupt`)) !== damaged) throw new Error('the damaged save was not kept aside once there was room');
    if (JSON.parse(await stored(page)).CurrentLevel !== 4) throw new Error(`once there was room the save is ${await stored(page)}`);
    console.log('once there was room the damaged save was kept aside and level 4 saved');
    await context.close();
  }
  {
    // Storage that throws at every touch, as some private modes do.
    const context = await browser.newContext({ viewport });
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    const page = await context.newPage();
    await page.goto(server.url, { timeout: kStartTimeout });
    await waitForState(page, 'the game starts without storage', (s) => s.level === 1 && !s.moving, null, kStartTimeout);
    const text = await noticeSaying(page, 'Progress is not being saved: ');
    await playLevel(page, 1);
    console.log(`storage that throws: the game plays and the page says "${text}"`);
    await context.close();
  }
  {
    // Local storage cleared (a browser's clean-up of one store): the copy in IndexedDB brings it back.
    const context = await browser.newContext({ viewport });
    await context.addInitScript(() => {
      window.persistAsked = 0;
      if (!navigator.storage || !navigator.storage.persist) return;
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { ++window.persistAsked; return persist(); };
    });
    const page = await context.newPage();
    await page.goto(server.url, { timeout: kStartTimeout });
    await waitForState(page, 'the game starts at level 1', (s) => s.level === 1 && !s.moving, null, kStartTimeout);
    await playLevel(page, 1);
    const saved = await stored(page);
    await page.waitForFunction(() => window.persistAsked > 0, null, { timeout: kMoveTimeout });
    for (let tries = 0; (await secondCopy(page)) !== saved; ++tries) {
      if (tries === 50) throw new Error(`IndexedDB holds ${await secondCopy(page)}, not the save ${saved}`);
      await new Promise((done) => setTimeout(done, 100));
    }
    // Cleared with the game closed, from another page of the site, so that no running game writes it again.
    await page.close();
    const other = await context.newPage();
    await other.goto(new URL('missing.html', server.url).href, { timeout: kStartTimeout });
    await other.evaluate((key) => localStorage.removeItem(key), kSaveKey);
    if ((await stored(other)) !== null) throw new Error('local storage still holds the save');
    const again = await context.newPage();
    await again.goto(server.url, { timeout: kStartTimeout });
    await waitForState(again, 'the game plays on at the saved level 2', (s) => s.level === 2 && s.savedLevel === 2, null,
      kStartTimeout);
    if ((await stored(again)) !== saved) throw new Error(`local storage holds ${await stored(again)}, not ${saved}`);
    console.log('local storage cleared: the copy in IndexedDB put the save back, and the game plays on at level 2');
    await context.close();
  }
});
if (failed) process.exit(1);
console.log('storage test passed');
