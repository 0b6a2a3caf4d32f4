// The service worker: keeps one whole build of the game for offline play. Generated for each
// build: BUILD is the build's content hash, FILES what the page loads; both are filled in when the
// site is staged.
//
// Every file the page loads carries ?v=BUILD, so a page only ever asks for the files of its own
// build. The page opens from the cache at once, with no round trip; a new build is noticed by the
// browser's own check of this script at each load, and its worker takes over once it holds every
// file of that build, so the new build opens from the load after; the cache of the build before
// it stays until the next one, so a page still loading the old build finds its files.
'use strict';

const BUILD = '@BUILD@';
const FILES = [@FILES@];
const PREFIX = 'edgefall-';
const CACHE = PREFIX + BUILD;
// Long enough for a slow network, short enough that a dead one still opens the game quickly.
const PAGE_TIMEOUT_MS = 3000;

const scope = () => new URL(self.registration.scope);
const versioned = (file) => new URL(file + '?v=' + BUILD, scope()).href;
const pageKey = () => new URL('index.html', scope()).href;
// When a build was installed, kept in its own cache: which older build is the newest.
const stampKey = () => new URL('.installed', scope()).href;

// This build's page, kept for offline starts: asked for at the folder's own address first, which
// the browser has just loaded the page from and so only revalidates (asking for index.html by
// name downloaded the whole page again); at index.html where the server has no page for the
// folder. Only a page of this build is taken: one of another build would ask for files that no
// cache holds.
async function thisBuildsPage() {
  for (const address of [scope().href, pageKey()]) {
    const response = await fetch(address, { cache: 'no-cache' }).catch(() => null);
    if (response && response.ok && (await response.clone().text()).includes(BUILD)) return response;
  }
  throw new Error('the page of build ' + BUILD + ' is not on the server');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await thisBuildsPage();
    const cache = await caches.open(CACHE);
    // All or nothing: addAll stores none of the files when any of them fails, and the page goes
    // in only after them.
    await cache.addAll(FILES.map(versioned));
    await cache.put(pageKey(), page);
    await cache.put(stampKey(), new Response(String(Date.now())));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
    // Of the older builds only the newest stays, for a page that was still loading it.
    const older = [];
    for (const name of names) {
      const stamp = await (await caches.open(name)).match(stampKey());
      older.push({ name, installed: stamp ? Number(await stamp.text()) || 0 : 0 });
    }
    older.sort((a, b) => b.installed - a.installed);
    await Promise.all(older.slice(1).map(({ name }) => caches.delete(name)));
    await self.clients.claim();
  })());
});

async function fromNetwork(request, timeout) {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeout);
  try {
    const response = await fetch(request, { signal: controller.signal, cache: 'no-cache' });
    return response.ok ? response : null;
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

// The page of this worker's build, kept with its files; from the network only where the cache
// lost it. Asking the network first cost every start a round trip, on a slow link most of the
// time a warm start takes.
async function page(request) {
  const cached = await caches.match(pageKey(), { cacheName: CACHE });
  return cached || (await fromNetwork(request, PAGE_TIMEOUT_MS)) || Response.error();
}

// A versioned file: from the cache of its build wherever that cache is, else from the network;
// a file of this worker's build that its cache lost (a browser clearing part of it) is put back,
// so that the next offline start finds it.
// The copy is stored beside the answer, which streams to the page meanwhile.
async function file(event) {
  const request = event.request;
  const cached = await caches.match(request);
  if (cached) return cached;
  const response = await fetch(request);
  if (response.ok && FILES.map(versioned).includes(request.url)) {
    const copy = response.clone();
    event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)).catch(() => {}));
  }
  return response;
}

// Only the page's own address is answered with the page: another path of the site (its 404s
// included) is left to the server.
const isPage = (url) => url.origin === scope().origin &&
  (url.pathname === scope().pathname || url.pathname === new URL(pageKey()).pathname);

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    if (!isPage(new URL(request.url))) return;
    event.respondWith(page(request));
  } else if (new URL(request.url).searchParams.has('v')) {
    event.respondWith(file(event));
  }
});
