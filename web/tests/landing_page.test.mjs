// SPDX-License-Identifier: GPL-3.0-or-later
import { test, expect } from '../harness/test.mjs';

test.beforeEach(async ({ page }) => {
  await page.goto('');
});

test('is a French page in standards mode, titled for both programs', async ({ page }) => {
  await expect(page).toHaveTitle('Invermat et Nivex');
  await expect(page.locator('html')).toHaveAttribute('lang', 'fr');
  expect(await page.evaluate(() => document.compatMode)).toBe('CSS1Compat');
  await expect(page.getByRole('heading', { level: 1, name: 'Invermat et Nivex' })).toBeVisible();
  await expect(page.getByRole('main')).toBeVisible();
});

test('links to each program by its name, relative to the site folder', async ({ page, baseURL }) => {
  for (const [name, folder] of [
    ['Invermat', 'invermat/'],
    ['Nivex', 'nivex/'],
  ]) {
    const link = page.getByRole('link', { name, exact: true });
    await expect(link).toHaveAttribute('href', folder);
    expect(await link.evaluate((a) => a.href)).toBe(new URL(folder, baseURL).href);
    await expect(page.getByRole('article', { name })).toContainText(name);
  }
  await expect(page.getByRole('link')).toHaveCount(2);
});

test('reaches each link with Tab', async ({ page }) => {
  await page.keyboard.press('Tab');
  await expect(page.getByRole('link', { name: 'Invermat' })).toBeFocused();
  await page.keyboard.press('Tab');
  await expect(page.getByRole('link', { name: 'Nivex' })).toBeFocused();
});

test('is cross-origin isolated, as the pages need', async ({ page }) => {
  expect(await page.evaluate(() => crossOriginIsolated)).toBe(true);
});
