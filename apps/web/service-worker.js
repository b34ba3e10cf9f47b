// Keeps the page's files so that, after one visit, it starts without a network: each
// request is answered from the network when there is one (and the copy refreshed),
// from the copy otherwise.
const CACHE = 'quorvax-1';
const FILES = ['./', 'index.html', 'page.js', 'quorvax.js', 'quorvax.wasm', 'quorvax.data',
               'web_audio_worklet.js', 'manifest.webmanifest', 'icons/icon-64.png',
               'icons/icon-128.png', 'icons/icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    })
    .catch(() => caches.match(request, { ignoreSearch: true })));
});
