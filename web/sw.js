// The service worker: keeps this version's files so that the game starts and plays offline after
// the first visit. The build writes the version (a digest of the files) and the file list. A new
// version installs beside the old one and waits; the next page to open asks it to take over
// before it loads any of the game's files (so a running game never mixes the old program with
// the new packs), and it then drops the old cache whole.
const version = '@TARVOLIN_WEB_VERSION@';
const cacheName = 'tarvolin-' + version;
// Only the picture set the device uses (the page names it, ?set=1x or 2x) beside the files both
// sets share: the other set's packs are never downloaded.
const pictureSet = new URL(self.location.href).searchParams.get('set') === '2x' ? '2x' : '1x';
const setOf = (file) => (/-(1x|2x)\.(data|js)$/.exec(file) || [])[1];
const files = [
@TARVOLIN_WEB_FILES@].filter((file) => !setOf(file) || setOf(file) === pictureSet);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tarvolin-') && name !== cacheName).map((name) => caches.delete(name)))));
});

// This version's files from its cache; anything else (and a file missing from it) from the
// network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
