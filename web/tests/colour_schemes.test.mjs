// SPDX-License-Identifier: GPL-3.0-or-later
// Both pages in the colour schemes a user may have: in a dark mode they keep the windows' own
// colours, and under forced colours (high contrast) every text stays legible on what lies under
// it, the order box's arrows included.
import { test, expect } from '../harness/test.mjs';

const invermatReady = (page) => expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');

async function openInvermatWithSelection(page) {
  await page.goto('invermat/');
  await invermatReady(page);
  await page.locator('#SpinEdit1 input').click();
  await page.getByRole('button', { name: 'Remplissage aléatoire' }).click();
  const cells = page.locator('#Matrice [role="gridcell"]');
  await cells.nth(0).click();
  await cells.nth(4).click({ modifiers: ['Shift'] });
  await expect(cells.nth(0)).toHaveAttribute('aria-selected', 'true');
}

function colours(locator, pseudo) {
  return locator.evaluate((element, pseudo) => {
    const style = getComputedStyle(element, pseudo);
    const pick = (name) => style.getPropertyValue(name);
    return {
      color: pick('color'),
      background: pick('background-color'),
      borderTop: `${pick('border-top-width')} ${pick('border-top-color')}`,
      borderLeft: `${pick('border-left-width')} ${pick('border-left-color')}`,
      borderRight: pick('border-right-color'),
      borderBottom: pick('border-bottom-color'),
    };
  }, pseudo);
}

const transparent = 'rgba(0, 0, 0, 0)';

test.describe('in a dark mode', () => {
  test.use({ colorScheme: 'dark' });

  test("Invermat keeps the window's colours, its buttons framed", async ({ page }) => {
    await page.goto('invermat/');
    await invermatReady(page);
    expect((await colours(page.locator('#Form1'))).background).toBe('rgb(239, 239, 239)');
    for (const name of ['Remplissage aléatoire', 'Inversion', 'Effacer la grille', 'Quitte']) {
      const button = await colours(page.getByRole('button', { name }));
      expect(button, name).toMatchObject({
        color: 'rgb(0, 0, 0)',
        background: 'rgb(245, 245, 245)',
        borderTop: '1px rgb(171, 171, 171)',
      });
    }
  });

  test("Nivex keeps the window's colours, its buttons as enabled ones", async ({ page }) => {
    await page.goto('nivex/');
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    expect((await colours(page.locator('.form'))).background).toBe('rgb(240, 240, 240)');
    // Suivant has the focus, whose frame is the window's blue.
    await page.evaluate(() => document.activeElement.blur());
    for (const name of ['Suivant', 'Précédent', 'Quitter']) {
      expect(await colours(page.getByRole('button', { name, exact: true })), name).toMatchObject({
        color: 'rgb(0, 0, 0)',
        background: 'rgb(225, 225, 225)',
        borderTop: '1px rgb(173, 173, 173)',
      });
    }
  });
});

test.describe('under forced colours', () => {
  test.use({ forcedColors: 'active', colorScheme: 'dark' });

  test("Invermat's selected numbers stand on the highlight, the order box's arrows alone", async ({ page }) => {
    await openInvermatWithSelection(page);
    const selected = await colours(page.locator('#Matrice [aria-selected="true"]').first());
    const plain = await colours(page.locator('#Matrice [aria-selected="false"]').first());
    expect(selected.color).not.toBe(selected.background);
    expect(selected.background).not.toBe(plain.background);
    expect(plain.color).not.toBe(plain.background);
    for (const [arrow, side] of [
      ['.spin-edit-up', 'borderBottom'],
      ['.spin-edit-down', 'borderTop'],
    ]) {
      const shape = await colours(page.locator(arrow), '::after');
      // A triangle: one side coloured, the two beside it transparent.
      expect(shape.borderLeft, arrow).toMatch(/ rgba\(0, 0, 0, 0\)$/);
      expect(shape.borderRight, arrow).toBe(transparent);
      expect(shape[side], arrow).not.toMatch(/rgba\(0, 0, 0, 0\)/);
      const box = await colours(page.locator(arrow));
      expect(shape[side], arrow).not.toContain(box.background);
    }
  });

  test("Nivex's buttons and menu are legible, its square in its own colours", async ({ page }) => {
    await page.goto('nivex/');
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    for (const name of ['Suivant', 'Précédent', 'Quitter']) {
      const button = await colours(page.getByRole('button', { name, exact: true }));
      expect(button.color, name).not.toBe(button.background);
    }
    expect(await page.locator('#square').evaluate((canvas) => getComputedStyle(canvas).forcedColorAdjust)).toBe('none');
  });
});
