// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page: the form over the square's worker, the message box for any failure that reaches
// the page, and the service worker that keeps the page offline.
import { showMessage } from '../common/message_box.js';
import { keepOffline } from '../common/offline.js';
import { NivexForm } from './nivex_form.js';

// The tests' own parameters: the dialog at once, a lower memory limit, fewer threads or none.
const parameters = new URLSearchParams(location.search);
const form = new NivexForm(document, {
  dialogDelay: Number(parameters.get('dialog-delay') ?? 500),
  engine: {
    memoryLimit: Number(parameters.get('memory-limit') ?? 0),
    threads: Number(parameters.get('threads') ?? 0),
    singleThread: parameters.has('single-thread'),
  },
});

window.addEventListener('pagehide', () => form.leave());
window.addEventListener('pageshow', (event) => {
  if (event.persisted && form.ended) {
    location.reload();
  }
});

window.addEventListener('error', (event) => showMessage(event.message));
window.addEventListener('unhandledrejection', (event) => showMessage(event.reason?.message ?? String(event.reason)));

await form.formCreate();
document.documentElement.dataset.ready = 'true';
keepOffline();
