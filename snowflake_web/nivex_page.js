// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page: the form over the square's worker, the message box for any failure that reaches
// the page, and the service worker that keeps the page offline.
import { showMessage } from '../common/message_box.js';
import { keepOffline } from '../common/offline.js';
import { NivexForm } from './nivex_form.js';

// The tests' own parameters: the dialog at once, a lower memory limit, fewer threads or none.
// Each number is kept to what the browser offers; one that is not a number is left out.
const parameters = new URLSearchParams(location.search);
function bounded(name, lowest, highest, otherwise) {
  const text = parameters.get(name)?.trim();
  const value = text ? Number(text) : Number.NaN;
  return Number.isFinite(value) ? Math.min(Math.max(Math.round(value), lowest), highest) : otherwise;
}
const form = new NivexForm(document, {
  // Milliseconds, to the longest that a timer waits.
  dialogDelay: bounded('dialog-delay', 0, 2 ** 31 - 1, 500),
  engine: {
    // Bytes, to a 32-bit module's 4 GiB (0: the module's own).
    memoryLimit: bounded('memory-limit', 0, 2 ** 32, 0),
    // To the browser's processors (null: all of them); the engine keeps them to its own most.
    threads: bounded('threads', 1, navigator.hardwareConcurrency || 1, null),
    singleThread: parameters.has('single-thread'),
  },
});

window.addEventListener('pagehide', (event) => form.leave(event.persisted));
window.addEventListener('pageshow', (event) => {
  if (event.persisted) {
    form.comeBack();
  }
});

window.addEventListener('error', (event) => showMessage(event.message));
window.addEventListener('unhandledrejection', (event) => showMessage(event.reason?.message ?? String(event.reason)));

// 'failed' where the page could not start, and said why.
document.documentElement.dataset.ready = (await form.formCreate()) ? 'true' : 'failed';
keepOffline();
