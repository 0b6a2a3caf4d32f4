// The installed app in headless Chromium: the page, served from a sub-path, registers its service
// worker, which keeps the whole build; with the network gone a reload still opens the game and a
// swipe plays. A file the cache lost is put back by the next load with the network, and another
// address of the site is left to the server (its 404 is not the game page). Then a second build
// is served at the same address: the next load still opens the kept build at once while the new
// one is kept beside it, the load after runs the new one, every file of it (none of the first
// build's), and with the network gone again that build is the one that opens.
//
// Usage: node offline_test.mjs FIRST_SITE_DIR SECOND_SITE_DIR
// The two folders are two builds of the site (different build hashes).

import { solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [firstSite, secondSite] = process.argv.slice(2);
if (!firstSite || !secondSite) {
  console.error('usage: node offline_test.mjs FIRST_SITE_DIR SECOND_SITE_DIR');
  process.exit(2);
}

// The first swipe of a level's shortest solution: it always moves the block.
const firstSwipeOf = (level) => solutionOf(level)[0];

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;

// The build the page runs, and the builds of every file it loaded.
const loadedBuilds = (page) => page.evaluate(() => ({
  page: window.BUILD,
  files: performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name))
    .filter((url) => url.searchParams.has('v'))
    .map((url) => `${url.pathname.split('/').pop()}@${url.searchParams.get('v')}`),
}));

// Waits until the active worker controls the page and holds every file of its build (it stamps
// its cache once the whole build is in), for `build` or, given `other`, for a build other than it.
async function waitForOfflineCopy(page, build, other = false) {
  const ready = () => page.evaluate(async ([wanted, other]) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || registration.installing || registration.waiting || !registration.active) return false;
    if (registration.active.state !== 'activated' || !navigator.serviceWorker.controller) return false;
    const kept = [];
    for (const name of (await caches.keys()).filter((key) => key.startsWith('edgefall-'))) {
      const stamp = await (await caches.open(name)).match(new URL('.installed', registration.scope).href);
      if (stamp) kept.push(name.slice('edgefall-'.length));
    }
    return other ? kept.some((b) => b !== wanted) : kept.includes(wanted);
  }, [build, other]);
  const end = Date.now() + kStartTimeout;
  while (!(await ready())) {
    if (Date.now() > end) throw new Error(`build ${build} was not kept for offline play within ${kStartTimeout} ms`);
    await page.waitForTimeout(100);
  }
}

async function load(page, what, reload) {
  if (reload) await page.reload({ timeout: kStartTimeout });
  const state = await waitForState(page, `${what}: the game starts`, (s) => s.level >= 1 && s.firstFrameMs >= 0, null,
    kStartTimeout);
  const builds = await loadedBuilds(page);
  const foreign = builds.files.filter((file) => !file.endsWith('@' + builds.page));
  if (foreign.length) throw new Error(`${what}: the page of build ${builds.page} loaded ${foreign.join(', ')}`);
  return { state, build: builds.page };
}

const problems = [];
const failed = await withSiteAndBrowser(firstSite, async ({ server, browser }) => {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('crash', () => problems.push('the page crashed'));

  await page.goto(server.url, { timeout: kStartTimeout });
  const first = await load(page, 'the first load', false);
  await waitForOfflineCopy(page, first.build);
  console.log(`build ${first.build} is kept for offline play`);

  // The browser offline, and the server unreachable as well: nothing can come from the network.
  await context.setOffline(true);
  server.setReachable(false);
  const offline = await load(page, 'a reload with no network', true);
  if (offline.build !== first.build) throw new Error(`offline, build ${offline.build} opened, not ${first.build}`);
  const level = offline.state.level;
  const moved = waitForState(page, 'a swipe with no network moves the block',
    (s, arg) => s.moving || s.completed || s.level !== arg || s.swipes > 0, level, kMoveTimeout);
  await swipe(page, firstSwipeOf(level));
  await moved;
  console.log('with no network the game opened and played a swipe');

  await context.setOffline(false);
  server.setReachable(true);
  const lost = await page.evaluate(async (build) => {
    const cache = await caches.open('edgefall-' + build);
    const entry = (await cache.keys()).find((request) => request.url.includes('edgefall.data'));
    await cache.delete(entry);
    return entry.url;
  }, first.build);
  await load(page, 'a load with the network after the cache lost a file', true);
  const repaired = await page.evaluate(async ([build, url]) => Boolean(await (await caches.open('edgefall-' + build)).match(url)),
    [first.build, lost]);
  if (!repaired) throw new Error(`the load with the network did not put ${lost} back into the cache`);
  const elsewhere = await page.goto(new URL('missing.html', server.url).href, { timeout: kStartTimeout });
  if (elsewhere.status() !== 404) throw new Error(`another address of the site was answered with ${elsewhere.status()}, not the server's 404`);
  await page.goto(server.url, { timeout: kStartTimeout });
  await load(page, 'the page again', false);
  console.log('a file the cache lost was put back online, and another address got the server\'s 404');
  await server.setSite(secondSite);
  const meanwhile = await load(page, 'the load after a new build was served', true);
  if (meanwhile.build !== first.build) throw new Error(`the load that found a new build ran ${meanwhile.build}, not the kept ${first.build}`);
  await waitForOfflineCopy(page, first.build, true);
  const second = await load(page, 'the load after the new build was kept', true);
  if (second.build === first.build) throw new Error(`after a new build was kept the page still runs build ${first.build}`);
  console.log(`the load that found the new build ${second.build} opened the kept one at once; the load after ran the new one, every file of it`);

  await waitForOfflineCopy(page, second.build);
  await context.setOffline(true);
  server.setReachable(false);
  const secondOffline = await load(page, 'a reload of the new build with no network', true);
  if (secondOffline.build !== second.build) {
    throw new Error(`offline after the update, build ${secondOffline.build} opened, not ${second.build}`);
  }
  console.log(`with no network the new build ${second.build} opened`);
  await context.close();
}, '/games/edgefall/');
for (const problem of problems) console.error(problem);
if (failed || problems.length) process.exit(1);
console.log('offline test passed');
