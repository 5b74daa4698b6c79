// Keeps the game's files so that it starts without a network after the first visit. The cache is
// named after this build; a new build installs beside it and removes the old one once active.
const CACHE = 'cookie-cascade-@COOKIE_BUILD_VERSION@';
const FILES = ['./', @COOKIE_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
