// SPDX-License-Identifier: GPL-3.0-or-later
// The page as an application: installable from its manifest, kept by its service worker for
// offline use, and closed by "Quitte" where the browser lets it close.
import { test, expect } from './invermat_page.mjs';

test('the manifest names the program in French, with its icon', async ({ invermat, page }) => {
  const href = await page.locator('link[rel="manifest"]').getAttribute('href');
  const manifest = await (await page.request.get(new URL(href, page.url()).href)).json();
  expect(manifest).toMatchObject({
    name: 'Invermat — inversion de matrices',
    short_name: 'Invermat',
    lang: 'fr',
    start_url: './',
    display: 'standalone',
  });
  for (const icon of manifest.icons) {
    const answer = await page.request.get(new URL(icon.src, page.url()).href);
    expect(answer.ok()).toBe(true);
    expect(answer.headers()['content-type']).toBe(icon.type);
  }
  expect(manifest.icons.map((icon) => icon.src)).toContain('invermat.svg');
});

// Chromium's own verdict; a test's browser context is an incognito one, which nothing installs.
test('the browser finds the page installable', async ({ invermat, page }) => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.context().newCDPSession(page);
  const { errors } = await cdp.send('Page.getAppManifest');
  expect(errors).toEqual([]);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  expect(installabilityErrors.filter((error) => error.errorId !== 'in-incognito')).toEqual([]);
  await cdp.detach();
});

test('after one visit the page opens and computes with the network cut', async ({ invermat, page, context }) => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await expect(invermat.form).toHaveAttribute('aria-busy', 'false');
  await invermat.layOut(3);
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(['20', '19', '-14', '12', '10', '-6', '8', '14', '6']);
  await invermat.inversion.click();
  expect((await invermat.cells(3))[0]).toBe('-0,227848');
  await context.setOffline(false);
});

test('"Quitte" closes a window the page was opened in by a script', async ({ invermat, page }) => {
  const [popup] = await Promise.all([
    page.waitForEvent('popup'),
    page.evaluate(() => window.open(location.href, '_blank', 'popup')),
  ]);
  await expect(popup.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
  const closed = popup.waitForEvent('close');
  // The page may be gone before the click's own end is reported: that is the click working.
  await popup.getByRole('button', { name: 'Quitte' }).click().catch((error) => {
    if (!popup.isClosed()) throw error;
  });
  await closed;
  expect(popup.isClosed()).toBe(true);
});

test('"Quitte" says so where the browser keeps the page open', async ({ invermat, page }) => {
  await invermat.quit.click();
  await expect(page.getByRole('status')).toHaveText(
    'Le navigateur ne laisse pas cette page se fermer elle-même : fermez son onglet ou sa fenêtre pour quitter Invermat.',
  );
  expect(page.isClosed()).toBe(false);
  await invermat.inversion.click();
  await invermat.closeBox('Matrice nulle!');
});
