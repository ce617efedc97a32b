// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker, whose scope is the whole site: the landing page and both programs.
// The build writes before this code the site's version (`siteVersion`) and the addresses of all
// its files (`siteAddresses`, relative to the site folder).
//
// Each build of the site is kept whole in a cache of its own: a new worker comes with a new
// build, fetches all of that build's files past the browser's HTTP cache, and only once it has
// them all takes over and deletes the caches of the builds before. Until then the pages come
// from the build before, whole; never some files of one build with some of another. The answers
// are kept with their headers, and so the pages their isolation and policy, offline too.

const cachePrefix = 'invermat-nivex-';
const cacheName = `${cachePrefix}${siteVersion}`;
// The caches of the programs' own workers, from before the site had one.
const formerCaches = ['invermat-page', 'nivex-page'];

const siteRoot = new URL('./', self.registration.scope);
const keptAddresses = new Set(siteAddresses.map((address) => new URL(address, siteRoot).href));

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      await cache.addAll([...keptAddresses].map((address) => new Request(address, { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if ((name.startsWith(cachePrefix) && name !== cacheName) || formerCaches.includes(name)) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

// The address a request is kept under: without its query, which no file of the site reads from
// the server.
function keptAddressOf(url) {
  const address = new URL(url);
  address.search = '';
  address.hash = '';
  return address.href;
}

async function answer(request, address) {
  const cached = await (await caches.open(cacheName)).match(address);
  return cached ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') {
    return;
  }
  const address = keptAddressOf(request.url);
  if (keptAddresses.has(address)) {
    event.respondWith(answer(request, address));
  } else if (request.mode === 'navigate' && keptAddresses.has(`${address}/`)) {
    // A folder without its slash, as the server answers it: relative links need the slash.
    const folder = new URL(request.url);
    folder.pathname += '/';
    event.respondWith(Response.redirect(folder.href, 301));
  }
});
