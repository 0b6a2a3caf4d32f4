// Broken content on the web build, which has no exceptions to carry a loader's error: a setting of
// the wrong type and a level list whose brackets do not pair stop the game with the loader's own
// message on the page (file, place, what); a level size of the wrong type is logged with its
// message when that level is read, and the game plays on past it; a solutions file of the wrong
// shape is logged with its message while the game plays on without pars. Each case is a copy of the site whose content pack has a
// few bytes changed in place (the pack's lengths stay right); the pack holds well-formed JSON
// without its white space, so that is the text changed, and where a message gives a line and
// column they are of that text.
//
// Usage: node broken_content_test.mjs SITE_DIR

import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serveSite, launchChromium, viewport, waitForState } from './harness.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node broken_content_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;

const cases = [
  {
    what: 'a setting of the wrong type',
    from: '"playerSpeed":14.0',
    to: '"playerSpeed":"14"',
    page: 'player_settings.json: /playerSpeed: expected a number, found a string',
  },
  {
    what: 'a level size of the wrong type',
    from: '{"levelSettings":[{"fieldSize":{"x":3,"y":3},"serializedField":[1,3,',
    to: '{"levelSettings":[{"fieldSize":{"x":[],"y":3},"serializedField":[1,3',
    log: 'levels.json: /levelSettings/0/fieldSize/x: expected an integer, found an array',
    level: 2,
  },
  {
    what: 'a malformed level list',
    from: '{"levelSettings":[{"fieldSize"',
    to: '{"levelSettings":[["fieldSize"',
    page: 'levels.json: line 1, column 31: malformed JSON',
  },
  {
    what: 'a solutions file of the wrong shape',
    from: '{"solutions":[',
    to: '{"solutionz":[',
    log: 'solutions.json: top level: expected an object with a "solutions" array',
  },
];

// A copy of the site whose content pack has `from` replaced by `to`, of the same length.
function brokenSite(from, to) {
  if (from.length !== to.length) throw new Error(`"${from}" and "${to}" differ in length`);
  const copy = mkdtempSync(join(tmpdir(), 'edgefall-broken-'));
  cpSync(site, copy, { recursive: true });
  const pack = readFileSync(join(copy, 'edgefall.data'));
  const at = pack.indexOf(Buffer.from(from));
  if (at < 0 || pack.indexOf(Buffer.from(from), at + 1) >= 0) throw new Error(`"${from}" is not once in the pack`);
  Buffer.from(to).copy(pack, at);
  writeFileSync(join(copy, 'edgefall.data'), pack);
  for (const compressed of ['edgefall.data.br', 'edgefall.data.gz']) rmSync(join(copy, compressed), { force: true });
  return copy;
}

async function check(browser, c) {
  const copy = brokenSite(c.from, c.to);
  const server = await serveSite(copy);
  const context = await browser.newContext({ viewport });
  try {
    const page = await context.newPage();
    const logged = [];
    const crashes = [];
    page.on('console', (message) => logged.push(message.text()));
    page.on('pageerror', (error) => crashes.push(error.message));
    await page.goto(server.url, { timeout: kStartTimeout });
    if (c.page) {
      await page.getByText(c.page, { exact: false }).first().waitFor({ state: 'visible', timeout: kStartTimeout });
    } else {
      await waitForState(page, `the first frame is drawn, of level ${c.level ?? 1}`,
        (s, level) => s.firstFrameMs >= 0 && s.level === level, c.level ?? 1, kStartTimeout);
      if (!logged.some((text) => text.includes(c.log))) {
        throw new Error(`${c.what}: the log does not say "${c.log}"; it holds:\n  ${logged.join('\n  ')}`);
      }
    }
    const aborted = [...logged, ...crashes].filter((text) => /abort|programmer error|RuntimeError/i.test(text));
    if (aborted.length > 0) throw new Error(`${c.what}: the game stopped: ${aborted.join('; ')}`);
    console.log(`${c.what}: ${c.page ? 'the page says' : 'the game plays on and logs'} "${c.page ?? c.log}"`);
  } finally {
    await context.close();
    await server.close();
    rmSync(copy, { recursive: true, force: true });
  }
}

const browser = await launchChromium();
let failed = false;
try {
  for (const c of cases) {
    try {
      await check(browser, c);
    } catch (error) {
      console.error(`FAILED: ${error.message}`);
      failed = true;
    }
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
