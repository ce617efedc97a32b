// SPDX-License-Identifier: GPL-3.0-or-later
// Both pages by touch, on a phone (390 pixels wide) and a tablet: the forms whole on the screen,
// at their designed size where it allows, with no sideways scroll; a cell opens for editing on a
// single tap, with a keyboard of digits.
import { test, expect } from '../harness/test.mjs';

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const tablet = { viewport: { width: 820, height: 1180 }, hasTouch: true, isMobile: true };

async function noSidewaysScroll(page) {
  expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(
    await page.evaluate(() => window.innerWidth),
  );
}

async function openNivex(page) {
  await page.goto('nivex/');
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

async function openInvermat(page, order) {
  await page.goto('invermat/');
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
  await page.locator('#SpinEdit1 input').tap();
  for (let k = 3; k < order; ++k) {
    await page.keyboard.press('ArrowUp');
  }
  await expect(page.locator('#SpinEdit1 input')).toHaveValue(String(order));
}

test.describe('on a phone', () => {
  test.use(phone);

  test("Nivex's form is whole on the screen, Quitter within reach", async ({ page }) => {
    await openNivex(page);
    await noSidewaysScroll(page);
    const quitter = await page.getByRole('button', { name: 'Quitter' }).boundingBox();
    expect(quitter.x + quitter.width).toBeLessThanOrEqual(390);
    await page.getByRole('button', { name: 'Suivant' }).tap();
    await expect(page.locator('.form')).toHaveAttribute('aria-busy', 'false');
    await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
  });

  test("Invermat's form at its size, the largest grid scrolling inside the screen", async ({ page }) => {
    await openInvermat(page, 20);
    await noSidewaysScroll(page);
    const quit = await page.getByRole('button', { name: 'Quitte' }).boundingBox();
    expect(quit.width).toBe(145);
    const grid = await page.getByRole('grid', { name: 'Matrice' }).boundingBox();
    expect(grid.x + grid.width).toBeLessThanOrEqual(390);
  });
});

test.describe('on a tablet', () => {
  test.use(tablet);

  test("Nivex's form at its designed size", async ({ page }) => {
    await openNivex(page);
    await noSidewaysScroll(page);
    expect((await page.locator('.form').boundingBox()).width).toBe(539);
  });

  test('a single tap opens a cell for editing, with a keyboard of digits', async ({ page }) => {
    // The clock stands still: an editor that opens did not wait for the click's delay.
    await page.clock.install();
    await openInvermat(page, 3);
    const cell = page.locator('#Matrice [role="gridcell"]').nth(4);
    await cell.tap();
    const editor = page.getByRole('textbox', { name: 'Ligne 2, colonne 2' });
    await expect(editor).toBeFocused();
    await expect(editor).toHaveAttribute('inputmode', 'decimal');
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    await expect(cell).toHaveText('7');
  });
});
