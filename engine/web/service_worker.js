// The app without a network: the first visit caches every file the page ships, as one version,
// and every later start is served from that cache. The build writes this version's name and
// files in below (tools/web/pack_page.mjs), so each build is a new worker and a new cache.
//
// A new version is fetched whole and checked file by file against its hashes before it is
// written, so a cache never holds files of two builds; it waits until the running page has
// loaded all it needs and says so, then takes over, and the old caches go. The page that
// learned of it goes on with the old version in memory; its next start runs the new one.
/* eslint-env serviceworker */

const kVersion = '{{{ VERSION }}}';
const kEntry = '{{{ ENTRY }}}';
const kFiles = {{{ FILES }}};  // [{path, sha256}], paths relative to this worker

const kCachePrefix = 'tinkerbox-';
const kCache = kCachePrefix + kVersion;
const kPaths = new Set(kFiles.map((f) => f.path));

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // All fetched and checked before anything is written: a file of another build (the server
    // moved on mid-way) fails the install, and the next start tries again.
    const responses = await Promise.all(kFiles.map(async (file) => {
      const response = await fetch(file.path, {cache: 'no-cache'});
      if (!response.ok)
        throw new Error(`${file.path}: HTTP ${response.status}`);
      if ((await sha256(await response.clone().arrayBuffer())) !== file.sha256)
        throw new Error(`${file.path} is not the file of version ${kVersion}`);
      return [file.path, response];
    }));
    await caches.delete(kCache);  // what an earlier, broken-off install left
    const cache = await caches.open(kCache);
    await Promise.all(responses.map(([path, response]) => cache.put(path, response)));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kCachePrefix) && name !== kCache)
        await caches.delete(name);
    // The first visit's page too, so it is served from here from now on.
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over')
    self.skipWaiting();
  else if (event.data === 'version' && event.ports[0])
    event.ports[0].postMessage(kVersion);
});

// This version's files from its cache; anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const path = url.pathname.slice(scope.pathname.length) || kEntry;
  if (!kPaths.has(path))
    return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    return (await cache.match(path, {ignoreSearch: true, ignoreVary: true})) || fetch(request);
  })());
});
