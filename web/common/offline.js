// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the site's service worker, which keeps the whole site for offline use, where the
// browser has them: over HTTPS or from this machine. A page works the same without.

// This module lies in the site's common/, the worker at the site's root.
const siteRoot = new URL('../', import.meta.url);

export async function keepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    return;
  }
  try {
    const registration = await navigator.serviceWorker.register(new URL('service_worker.js', siteRoot), {
      scope: siteRoot.href,
    });
    // The programs' own workers from before, whose narrower scopes would win over the site's.
    for (const other of await navigator.serviceWorker.getRegistrations()) {
      if (other.scope !== registration.scope && other.scope.startsWith(registration.scope)) {
        await other.unregister();
      }
    }
  } catch (failure) {
    // The page works the same without; it only will not open offline.
    console.warn('La page ne sera pas disponible hors ligne :', failure);
  }
}
