// SPDX-License-Identifier: GPL-3.0-or-later
import { readFile } from 'node:fs/promises';
import { test, expect } from '../../web/harness/test.mjs';
import { commonHeaders } from '../../web/site_server.mjs';

// The fixture's page, as if it lay in the site's invermat/, beside the modules it drives: the
// shared box of common/ and the page's error reporter, as built.
test.beforeEach(async ({ page }) => {
  for (const [name, type] of [
    ['messages.html', 'text/html; charset=utf-8'],
    ['messages.js', 'text/javascript; charset=utf-8'],
  ]) {
    const body = await readFile(new URL(`fixtures/${name}`, import.meta.url));
    await page.route(`**/invermat/${name}`, (route) =>
      route.fulfill({ body, headers: { ...commonHeaders, 'Content-Type': type } }),
    );
  }
  await page.goto('invermat/messages.html');
  await page.waitForFunction(() => typeof window.showMessage === 'function');
});

// Shows a box from the page, and lets the test see when the page's promise settles.
async function show(page, text, options) {
  await page.evaluate(([text, options]) => {
    window.boxClosed = false;
    window.showMessage(text, options).then(() => (window.boxClosed = true));
  }, [text, options]);
}

const box = (page) => page.getByRole('alertdialog');

test.describe('the message box', () => {
  test('is modal, titled with the program, and gives OK the focus', async ({ page }) => {
    await page.getByRole('button', { name: 'Commande' }).focus();
    await show(page, 'Matrice nulle!');
    await expect(box(page)).toBeVisible();
    await expect(page.getByRole('alertdialog', { name: 'Invermat' })).toHaveAccessibleDescription('Matrice nulle!');
    await expect(box(page).getByRole('button', { name: 'OK' })).toBeFocused();
    expect(await page.evaluate(() => document.querySelector('dialog').matches(':modal'))).toBe(true);
    // Tab stays in the box: OK is its only control.
    await page.keyboard.press('Tab');
    await expect(page.getByRole('button', { name: 'Commande' })).not.toBeFocused();
  });

  for (const [how, close] of [
    ['Enter', (page) => page.keyboard.press('Enter')],
    ['Space', (page) => page.keyboard.press(' ')],
    ['Escape', (page) => page.keyboard.press('Escape')],
    ['a click on OK', (page) => box(page).getByRole('button', { name: 'OK' }).click()],
  ]) {
    test(`closes with ${how}, and the focus goes back`, async ({ page }) => {
      await page.getByRole('button', { name: 'Commande' }).focus();
      await show(page, 'Matrice singulière!');
      await expect(box(page)).toBeVisible();
      await close(page);
      await expect(box(page)).toHaveCount(0);
      await expect.poll(() => page.evaluate(() => window.boxClosed)).toBe(true);
      await expect(page.getByRole('button', { name: 'Commande' })).toBeFocused();
      await expect(page.locator('#runs')).toHaveText('0');
    });
  }

  test('waits for the one before it to close', async ({ page }) => {
    await show(page, 'Premier');
    await show(page, 'Second');
    await expect(box(page)).toHaveCount(1);
    await expect(box(page)).toHaveAccessibleDescription('Premier');
    await page.keyboard.press('Enter');
    await expect(box(page)).toHaveAccessibleDescription('Second');
    await expect(box(page).getByRole('button', { name: 'OK' })).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(box(page)).toHaveCount(0);
  });

  test('shows its text as text, never as markup', async ({ page }) => {
    await show(page, '<img src=x onerror="window.injected = true"> a < b', { title: 'Autre titre' });
    await expect(page.getByRole('alertdialog', { name: 'Autre titre' })).toHaveAccessibleDescription(
      '<img src=x onerror="window.injected = true"> a < b',
    );
    expect(await page.evaluate(() => window.injected)).toBeUndefined();
  });
});

test.describe('a failure that reaches the top level', () => {
  // Each is raised from a command, as a click on a button of the page would.
  const failures = [
    ['an exception', 'throw new Error("Valeur introuvable")', 'Valeur introuvable'],
    ['a rejected promise', 'Promise.reject(new Error("Calcul abandonné"))', 'Calcul abandonné'],
    ['a failure described by the page', 'throw new window.Overflow("overflow")', 'Débordement en virgule flottante'],
    ['a failure without a text', 'throw 42', 'Exception inconnue'],
  ];
  for (const [what, raise, text] of failures) {
    test(`${what} is shown in the error box, and the page goes on`, async ({ page }) => {
      await page.evaluate((raise) => setTimeout(new Function(raise)), raise);
      await expect(page.getByRole('alertdialog', { name: 'Invermat' })).toHaveAccessibleDescription(text);
      await expect(page.locator('dialog')).toHaveClass(/message-box--error/);
      await page.keyboard.press('Enter');
      await expect(box(page)).toHaveCount(0);
      await page.getByRole('button', { name: 'Commande' }).click();
      await expect(page.locator('#runs')).toHaveText('1');
    });
  }
});
