// Keeps the game's files so that it starts without a network after the first visit. The cache is
// named after this release's files; a new release installs beside it, one whole set of files, and
// waits until the player takes it (the page offers it) or every tab of the game has closed; then the
// old set goes.
const CACHE = 'cookie-cascade-@COOKIE_VERSION@';
// Named after their contents: a file of such a name never changes, so the copy the browser keeps
// of it, or the one an older release's cache holds, is the right one.
const VERSIONED = @COOKIE_VERSIONED_FILES@;
// The same address in every release: fetched past the browser's HTTP cache, where a host's cache
// lifetimes could keep an older one (and so an older page asking for files no longer there).
const FIXED = @COOKIE_FIXED_FILES@;

async function fromOlderRelease(file) {
  for (const name of await caches.keys()) {
    if (!name.startsWith('cookie-cascade-') || name === CACHE) continue;
    const hit = await (await caches.open(name)).match(file);
    if (hit) return hit;
  }
  return null;
}

async function fetched(request) {
  const response = await fetch(request);
  if (!response.ok) throw new Error(`${request.url || request}: ${response.status}`);
  return response;
}

async function install() {
  const cache = await caches.open(CACHE);
  await Promise.all([
    ...FIXED.map(async (file) => cache.put(file, await fetched(new Request(file, { cache: 'reload' })))),
    ...VERSIONED.map(async (file) => cache.put(file, (await fromOlderRelease(file)) || (await fetched(file)))),
  ]);
  // The first release on this browser has no player to wait for.
  if (!self.registration.active) await self.skipWaiting();
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('message', (event) => {
  if (event.data === 'skip-waiting') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('cookie-cascade-') && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the address's options do not matter to them), each
// under its own address: the game's page, or a page the game opens (the privacy policy); anything
// else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
