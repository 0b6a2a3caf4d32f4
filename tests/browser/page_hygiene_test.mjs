// The page's hygiene on an emulated phone: loading it and playing a swipe logs no error on the
// console and throws none, and its accessibility basics hold: a title, a language, a description,
// a viewport tag that leaves zooming to the reader (the game surface alone keeps pinches to
// itself), and a name for each of the page's own controls. The game runs under the page's content
// security policy (scripts from the site alone, WebAssembly allowed), the page holds no inline
// script, and one put in afterwards is refused.
//
// Usage: node page_hygiene_test.mjs SITE_DIR

import { solutionOf, waitForState, withSiteAndBrowser } from './harness.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node page_hygiene_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  await page.goto(server.url, { timeout: kStartTimeout });
  await waitForState(page, 'level 1 is ready', (s) => s.level === 1 && !s.moving && !s.completed, null, kStartTimeout);

  // A flick of level 1's solution: the first touch wakes the sound.
  const [letter] = solutionOf(1);
  const step = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] }[letter];
  const cdp = await context.newCDPSession(page);
  const at = (k) => [{ x: 195 + step[0] * 20 * k, y: 560 + step[1] * 20 * k }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= 3; ++k) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitForState(page, 'the flick counts', (s) => s.swipes === 1 && !s.moving, null, 10_000);

  const problems = await page.evaluate(() => {
    const found = [];
    if (!document.title.trim()) found.push('the page has no title');
    if (!document.documentElement.lang) found.push('the page does not say its language (<html lang>)');
    if (!document.querySelector('meta[name=description]')?.content.trim()) found.push('the page has no meta description');
    const viewport = document.querySelector('meta[name=viewport]')?.content ?? '';
    if (/user-scalable\s*=\s*(no|0)|maximum-scale/i.test(viewport)) found.push(`the viewport tag blocks zooming: "${viewport}"`);
    const canvas = document.getElementById('canvas');
    if (getComputedStyle(canvas).touchAction !== 'none') found.push('the game surface leaves pinches to the browser');
    const named = (element) => Boolean(element.getAttribute('aria-label')?.trim() ||
      element.getAttribute('aria-labelledby') || element.labels?.length || element.textContent.trim() ||
      element.getAttribute('title'));
    const controls = document.querySelectorAll('button, a[href], input, select, textarea, [role=button], canvas, [tabindex]');
    for (const control of controls) {
      if (!named(control)) found.push(`a control has no name: ${control.outerHTML.slice(0, 80)}`);
    }
    const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '';
    const scripts = /(?:^|;)\s*script-src([^;]*)/.exec(policy)?.[1] ?? '';
    if (!/'self'/.test(scripts) || !/'wasm-unsafe-eval'/.test(scripts) || /unsafe-inline|\*/.test(scripts)) {
      found.push(`the page's policy does not keep scripts to the site's own: "${policy}"`);
    }
    if (document.querySelector('script:not([src])')) found.push('the page holds an inline script');
    return found;
  });
  problems.push(...errors);
  // An inline script put in now is refused by the policy (its refusal is the one error expected).
  errors.length = 0;
  const ran = await page.evaluate(() => new Promise((done) => {
    document.addEventListener('securitypolicyviolation', () => done(Boolean(window.inlineRan)), { once: true });
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true;';
    document.body.appendChild(script);
    setTimeout(() => done(Boolean(window.inlineRan)), 2000);
  }));
  if (ran || errors.length !== 1 || !/Content Security Policy/.test(errors[0])) {
    problems.push(`an inline script put in ${ran ? 'ran' : 'was not run'}; errors: ${JSON.stringify(errors)}`);
  }
  if (problems.length) throw new Error(`the page's hygiene:\n  ${problems.join('\n  ')}`);
  console.log('no console errors under the content security policy, which refuses inline script; title, language, ' +
    'description, zoomable viewport and named controls in place');
  await context.close();
});
if (failed) process.exit(1);
console.log('page hygiene test passed');
