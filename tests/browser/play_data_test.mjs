// Play data from the web build reaches a collector on this machine (named by the page's address,
// ?analytics-endpoint=http://127.0.0.1:PORT) as OpenTelemetry logs in JSON, gzip-compressed:
//   - level 1 played offline waits in the page's storage and arrives once the network is back;
//   - level 2 played while the collector refuses, its tab then closed, arrives from the next tab;
//   - level 3 left half played by closing the tab is one "abandoned" level_result;
//   - a batch the collector will never take (400) is dropped, and the queue goes on;
//   - a player who turned sharing off sends nothing, and keeps no queue.
// Every record the collector took has an id of its own; a record sent by a closing tab may come
// again from the next one (its answer came too late), and then with the same id.
//
// Usage: node play_data_test.mjs SITE_DIR
// Exits non-zero on the first failure, with what was expected and what the collector took.

import { createServer } from 'node:http';
import { gunzipSync } from 'node:zlib';

import { solutionOf, swipe, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node play_data_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;
const kMoveTimeout = 10_000;
const kSequenceTimeout = 20_000;
const kDeliveryTimeout = 20_000;
const kQueueKey = 'edgefall.playdata';

// The collector: POST /v1/logs answered with the next of `statuses` (200 when none is left), with
// CORS for the page; keeps every request with its status and decoded body.
async function startCollector() {
  const collector = { statuses: [], requests: [] };
  const cors = {
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Methods': 'POST',
    'Access-Control-Allow-Headers': 'content-type, content-encoding',
  };
  const server = createServer((request, response) => {
    if (request.method === 'OPTIONS') {
      response.writeHead(204, cors).end();
      return;
    }
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const status = request.url === '/v1/logs' && request.method === 'POST' ? (collector.statuses.shift() ?? 200) : 404;
      const wire = Buffer.concat(chunks);
      const gzip = request.headers['content-encoding'] === 'gzip';
      const body = JSON.parse((gzip ? gunzipSync(wire) : wire).toString('utf8'));
      collector.requests.push({ status, gzip, wireBytes: wire.length, body });
      response.writeHead(status, cors).end();
    });
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  collector.url = `http://127.0.0.1:${server.address().port}`;
  collector.close = () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); });
  return collector;
}

const attribute = (list, key) => {
  const found = (list || []).find((kv) => kv.key === key);
  return found ? Object.values(found.value)[0] : undefined;
};

// Every record the collector accepted: its event name, level, result and id.
const records = (collector) => collector.requests.filter((r) => r.status === 200).flatMap((request) =>
  request.body.resourceLogs.flatMap((resource) => resource.scopeLogs.flatMap((scope) => scope.logRecords.map((r) => ({
    event: r.eventName,
    level: String(attribute(r.attributes, 'level')),
    result: attribute(r.attributes, 'result'),
    swipes: attribute(r.attributes, 'swipes'),
    uid: attribute(r.attributes, 'log.record.uid'),
  })))));

async function until(what, done, timeout) {
  const end = Date.now() + timeout;
  while (!(await done())) {
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting until ${what}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

const delivered = (collector, event, level) => records(collector).some((r) => r.event === event && r.level === String(level));

const atRest = (page, level) => waitForState(page, `level ${level} is at rest`,
  (state, arg) => state.level === arg && !state.completed && !state.moving, level, kMoveTimeout);

async function playLevel(page, level) {
  for (const letter of solutionOf(level)) {
    await atRest(page, level);
    await swipe(page, letter);
  }
  await waitForState(page, `level ${level + 1} starts after level ${level}`,
    (state, arg) => state.level === arg && !state.completed, level + 1, kSequenceTimeout);
}

const queued = (page) => page.evaluate((key) => (localStorage.getItem(key) || '').split('\n').filter(Boolean).length,
  kQueueKey);
// Whether a queued record has this event name and level.
const queues = (page, event, level) => page.evaluate(([key, event, level]) =>
  (localStorage.getItem(key) || '').split('\n').filter(Boolean).some((line) => {
    const r = JSON.parse(line);
    return r.eventName === event && r.attributes.some((kv) => kv.key === 'level' && String(Object.values(kv.value)[0]) === level);
  }), [kQueueKey, event, String(level)]);

const collector = await startCollector();
const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const address = `${server.url}?analytics-endpoint=${encodeURIComponent(collector.url)}`;
  const context = await browser.newContext({ viewport });
  const warnings = [];
  const open = async (into = context) => {
    const page = await into.newPage();
    page.setDefaultTimeout(kMoveTimeout);
    page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
    await page.goto(address, { timeout: kStartTimeout });
    return page;
  };

  // Level 1 offline: its records wait in the page's storage, then go once the network is back.
  const first = await open();
  await atRest(first, 1);
  await context.setOffline(true);
  await playLevel(first, 1);
  if (delivered(collector, 'complete_level', 1)) throw new Error('level 1 was delivered while offline');
  if ((await queued(first)) === 0) throw new Error('nothing of level 1 waits in the page storage while offline');
  await context.setOffline(false);
  await until('level 1 arrives once online', () => delivered(collector, 'complete_level', 1) &&
    delivered(collector, 'level_result', 1), kDeliveryTimeout);
  const level1 = collector.requests.find((r) => r.status === 200 && JSON.stringify(r.body).includes('complete_level'));
  if (!level1.gzip) throw new Error('the batch of level 1 came without gzip');
  console.log(`level 1 played offline arrived once online (${records(collector).length} records; ` +
    `a batch of ${JSON.stringify(level1.body).length} bytes came as ${level1.wireBytes} gzip)`);

  // Level 2 while the collector refuses; the tab is closed before anything is taken.
  collector.statuses = Array(1000).fill(503);
  const before = collector.requests.length;
  await playLevel(first, 2);
  await until('the collector refused level 2', () => collector.requests.length > before, kDeliveryTimeout);
  // What the closing tab sends on its way (when hidden, and the level it left) is refused too.
  const beforeClose = collector.requests.length;
  await first.close({ runBeforeUnload: true });
  await until('the closing tab sent', () => collector.requests.length > beforeClose, 5_000);
  await new Promise((done) => setTimeout(done, 500));
  if (delivered(collector, 'complete_level', 2)) throw new Error('level 2 was taken while the collector refused');
  collector.statuses = [];

  // The next tab sends level 2; level 3 is left after one swipe by closing it.
  const second = await open();
  await until('level 2 arrives from the next tab', () => delivered(collector, 'complete_level', 2), kDeliveryTimeout);
  await atRest(second, 3);
  await swipe(second, solutionOf(3)[0]);
  await second.close({ runBeforeUnload: true });
  const third = await open();
  // Both closed tabs left level 3: the first as it began, the second after a swipe.
  const left = () => [...new Map(records(collector).filter((r) => r.event === 'level_result' && r.level === '3')
    .map((r) => [r.uid, r])).values()];
  await until('level 3 is reported as left by the second tab', () => left().some((r) => r.swipes === '1'),
    kDeliveryTimeout);
  await until('the report left the queue', async () => !(await queues(third, 'level_result', 3)), kDeliveryTimeout);
  const reports = left().map((r) => `${r.result} after ${r.swipes} swipe(s)`).sort();
  if (JSON.stringify(reports) !== JSON.stringify(['abandoned after 0 swipe(s)', 'abandoned after 1 swipe(s)'])) {
    throw new Error(`each closed tab should report level 3 left once: ${JSON.stringify(reports)}`);
  }
  console.log('level 2, refused and its tab closed, arrived from the next tab; each tab closed on level 3 ' +
    'reported it left, once');

  // A batch the collector will never take goes, with a warning, and the queue goes on.
  collector.statuses = [400];
  await playLevel(third, 3);
  const refused = () => collector.requests.find((r) => r.status === 400);
  const uidsOf = (request) => request.body.resourceLogs[0].scopeLogs[0].logRecords.map((r) =>
    attribute(r.attributes, 'log.record.uid'));
  const queuedUids = () => third.evaluate((key) => (localStorage.getItem(key) || '').split('\n').filter(Boolean)
    .map((line) => JSON.parse(line).attributes.find((kv) => kv.key === 'log.record.uid').value.stringValue), kQueueKey);
  await until('the refused batch left the queue', async () => {
    if (!refused()) return false;
    const waiting = new Set(await queuedUids());
    return !uidsOf(refused()).some((uid) => waiting.has(uid));
  }, kDeliveryTimeout);
  const taken = new Set(records(collector).map((r) => r.uid));
  if (uidsOf(refused()).some((uid) => taken.has(uid))) throw new Error('a record of the refused batch was taken');
  if (!warnings.some((w) => w.includes('refused') && w.includes('status 400'))) {
    throw new Error(`no warning of the refused batch: ${JSON.stringify(warnings)}`);
  }
  await third.close({ runBeforeUnload: true });
  console.log('a batch refused with 400 was dropped with a warning');

  const all = records(collector);
  const ids = new Set(all.map((r) => r.uid));
  const resource = collector.requests.find((r) => r.status === 200).body.resourceLogs[0].resource.attributes;
  if (attribute(resource, 'edgefall.platform') !== 'web') throw new Error('the resource does not name the web');
  if (!/^[0-9a-f]{32}$/.test(attribute(resource, 'edgefall.install.id') || '')) throw new Error('no install id');
  console.log(`${ids.size} records taken (${all.length - ids.size} again from a closed tab, same ids); ` +
    `${collector.requests.filter((r) => r.status !== 200).length} requests refused`);
  await context.close();

  // A player who turned sharing off: nothing is sent, and nothing waits.
  const off = await browser.newContext({ viewport });
  await off.addInitScript(() => {
    if (!localStorage.getItem('edgefall.prefs')) localStorage.setItem('edgefall.prefs', '{"SharePlayData": 0}');
  });
  const sent = collector.requests.length;
  const page = await open(off);
  await playLevel(page, 1);
  await page.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
  const waiting = await queued(page);
  await page.close({ runBeforeUnload: true });
  await new Promise((done) => setTimeout(done, 1000));
  if (collector.requests.length !== sent || waiting !== 0) {
    throw new Error(`sharing off: ${collector.requests.length - sent} request(s) sent, ${waiting} record(s) queued`);
  }
  console.log('with sharing off nothing was sent or queued');
  await off.close();
});
await collector.close();
if (failed) process.exit(1);
console.log('play data test passed');
