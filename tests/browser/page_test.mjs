// The page around the game in headless Chromium: its manifest makes it installable (names,
// standalone, portrait, colours, icons that exist at the sizes they claim, a maskable one), the
// loading cover goes once the first frame is drawn, and a browser without WebGL 2 gets a message
// on the page rather than a blank screen.
//
// Usage: node page_test.mjs SITE_DIR

import { launchChromium, viewport, waitForState, withSiteAndBrowser } from './harness.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node page_test.mjs SITE_DIR');
  process.exit(2);
}

const kStartTimeout = 60_000;

// Width and height of a PNG, from its header.
const pngSize = (bytes) => {
  const signature = [0x89, 0x50, 0x4e, 0x47];
  if (!signature.every((byte, i) => bytes[i] === byte)) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset);
  return `${view.getUint32(16)}x${view.getUint32(20)}`;
};

async function checkInstallable(browser, server) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(server.url, { timeout: kStartTimeout });
  await waitForState(page, 'the first frame is drawn', (s) => s.firstFrameMs >= 0, null, kStartTimeout);
  if (!(await page.locator('#cover').isHidden())) throw new Error('the loading cover still shows after the first frame');

  const manifestUrl = new URL(await page.locator('link[rel=manifest]').getAttribute('href'), server.url);
  const manifest = await (await page.request.get(manifestUrl.href)).json();
  const expected = { name: 'Edgefall', short_name: 'Edgefall', display: 'standalone', orientation: 'portrait' };
  for (const [key, value] of Object.entries(expected)) {
    if (manifest[key] !== value) throw new Error(`the manifest's ${key} is ${JSON.stringify(manifest[key])}, not "${value}"`);
  }
  for (const key of ['theme_color', 'background_color']) {
    if (!/^#[0-9a-f]{6}$/i.test(manifest[key] ?? '')) throw new Error(`the manifest has no ${key}`);
  }
  const purposes = new Set();
  for (const icon of manifest.icons) {
    const response = await page.request.get(new URL(icon.src, manifestUrl).href);
    const size = response.ok() ? pngSize(await response.body()) : null;
    if (size !== icon.sizes) throw new Error(`icon ${icon.src} claims ${icon.sizes} but is ${size ?? 'missing'}`);
    purposes.add(`${icon.sizes} ${icon.purpose}`);
  }
  for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) {
    if (!purposes.has(wanted)) throw new Error(`the manifest has no ${wanted} icon`);
  }
  const favicon = await page.request.get(new URL(await page.locator('link[rel=icon]').getAttribute('href'), server.url).href);
  if (!favicon.ok() || !pngSize(await favicon.body())) throw new Error('the favicon is missing');
  console.log('the page is installable: manifest, icons and favicon in place; the cover went with the first frame');
  await context.close();
}

async function checkWithoutWebGl2(server) {
  const browser = await launchChromium(['--disable-webgl2', '--disable-es3-apis']);
  try {
    const page = await (await browser.newContext({ viewport })).newPage();
    await page.goto(server.url, { timeout: kStartTimeout });
    // Whichever says it, the page or the game: the words are on the screen.
    const message = page.getByText('Edgefall needs WebGL 2', { exact: false });
    await message.first().waitFor({ state: 'visible', timeout: kStartTimeout });
    console.log('without WebGL 2 the page says so');
  } finally {
    await browser.close();
  }
}

const failed = await withSiteAndBrowser(site, async ({ server, browser }) => {
  await checkInstallable(browser, server);
  await checkWithoutWebGl2(server);
});
if (failed) process.exit(1);
console.log('page test passed');
