// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Nivex's page for offline use: its files, both engines included, are cached at the first
// visit, and each request goes to the network first, falling back on the cache when the network
// is gone. Every answer from the network refreshes the cache, so a new version of the site shows
// at once; the answers keep their headers, and so the page its isolation, offline too.
const cacheName = 'nivex-page';

const pageFiles = [
  './',
  'index.html',
  'manifest.webmanifest',
  'nivex.svg',
  'nivex.css',
  'colour_picker.js',
  'message_box.js',
  'nivex_form.js',
  'nivex_page.js',
  'nivex_protocol.js',
  'options_menu.js',
  'progress_dialog.js',
  'snowflake_worker.js',
  'square_engine.js',
  'square_resolution.js',
  'square_worker.js',
  'step_progress.js',
  'tab_ring.js',
  'nivex_engine.mjs',
  'nivex_engine.wasm',
  'nivex_engine_threads.mjs',
  'nivex_engine_threads.wasm',
  'nivex_engine_threads.worker.js',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(pageFiles.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

async function answer(request) {
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok && new URL(request.url).origin === self.location.origin) {
      await cache.put(request, response.clone());
    }
    return response;
  } catch (failure) {
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) {
      return cached;
    }
    throw failure;
  }
}

self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') {
    event.respondWith(answer(event.request));
  }
});
