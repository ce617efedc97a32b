// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Invermat's page for offline use: its files are cached at the first visit, and each
// request goes to the network first, falling back on the cache when the network is gone. Every
// answer from the network refreshes the cache, so a new version of the site shows at once.
const cacheName = 'invermat-page';

const pageFiles = [
  './',
  'index.html',
  'manifest.webmanifest',
  'invermat.svg',
  'invermat.css',
  'message_dialog.css',
  'convergence_panel.css',
  'main.js',
  'cell_editor.js',
  'cell_selection.js',
  'convergence_chart.js',
  'convergence_panel.js',
  'decimal_separator.js',
  'error_reporter.js',
  'grid_clipboard.js',
  'grid_context_menu.js',
  'grid_line_sizing.js',
  'invermat_form.js',
  'message_dialog.js',
  'offline.js',
  'quit_page.js',
  'spin_edit.js',
  'string_grid.js',
  'invermat_cells.mjs',
  'invermat_cells.wasm',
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
