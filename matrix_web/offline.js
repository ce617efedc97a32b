// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker that keeps the page for offline use, where the browser has them: over
// HTTPS or from this machine.

export async function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    return;
  }
  try {
    await navigator.serviceWorker.register('service_worker.js');
  } catch (failure) {
    // The page works the same without; it only will not open offline.
    console.warn('Invermat ne sera pas disponible hors ligne :', failure);
  }
}
