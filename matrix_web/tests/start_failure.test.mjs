// SPDX-License-Identifier: GPL-3.0-or-later
// Invermat's page whose core cannot be loaded says so in its error box, in French, and why; one
// whose core is still loading after a long while says that it waits.
import { test, expect } from '../../web/harness/test.mjs';

const box = (page) => page.getByRole('alertdialog', { name: 'Invermat' });

test('a blocked WebAssembly module is said, with its file', async ({ page, pageErrors }) => {
  pageErrors.allow(/net::ERR_FAILED|Failed to load resource/);
  await page.route(/invermat_cells\.wasm$/, (route) => route.abort());
  await page.goto('invermat/');
  await expect(box(page)).toHaveAccessibleDescription(
    'Invermat ne peut pas démarrer : le fichier invermat_cells.wasm n’a pas pu être chargé ; le réseau ou un filtre l’a peut-être bloqué.',
  );
  await box(page).getByRole('button', { name: 'OK' }).click();
  await expect(box(page)).toBeHidden();
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'true');
});

test('a module refused by the server is said, with its answer', async ({ page, pageErrors }) => {
  pageErrors.allow(/status of 404|Failed to load resource/);
  await page.route(/invermat_cells\.mjs$/, (route) => route.fulfill({ status: 404, body: 'Introuvable' }));
  await page.goto('invermat/');
  await expect(box(page)).toHaveAccessibleDescription(
    'Invermat ne peut pas démarrer : le serveur n’a pas donné le fichier invermat_cells.mjs (erreur 404).',
  );
});

test('a module still loading after a long while is said below the form, until the page has started', async ({ page }) => {
  test.setTimeout(60_000);
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route(/invermat_cells\.wasm$/, async (route) => {
    await held;
    await route.fallback();
  });
  await page.goto('invermat/');
  const note = page.locator('#start-note');
  await expect(note).toHaveText(
    'Invermat démarre encore : son moteur de calcul met du temps à venir. Si rien ne change, rechargez la page.',
    { timeout: 30_000 },
  );
  await expect(note).toHaveRole('status');
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'true');
  release();
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
  await expect(note).toBeHidden();
});
