// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a screen reader meets it: the roles and names of the form's controls, the grid
// and its focusable cells, the message box read as an alert, and the tooltip of a clipped cell.
import { test, expect } from './invermat_page.mjs';

test('every control has its role and its name', async ({ invermat, page }) => {
  await expect(page.getByRole('main')).toBeVisible();
  await expect(page.getByRole('group', { name: 'Nombre de rangées' })).toContainText('Nombre de rangées');
  await expect(invermat.spin).toHaveAttribute('aria-valuenow', '3');
  await expect(invermat.spin).toHaveAttribute('aria-valuemin', '2');
  await expect(invermat.spin).toHaveAttribute('aria-valuemax', '20');
  await expect(page.getByRole('button')).toHaveText(['Remplissage aléatoire', 'Inversion', 'Effacer la grille', 'Quitte']);
  await expect(invermat.inversion).toHaveAccessibleDescription(
    "Pour vérifier la justesse de la matrice inverse, appuyez à nouveau sur le bouton 'inversion'.",
  );
});

test('the grid is named "Matrice", and its cells take the focus', async ({ invermat, page }) => {
  await invermat.layOut(2);
  await invermat.hasard.click();
  await expect(invermat.grid.getByRole('row')).toHaveCount(2);
  await expect(invermat.grid.getByRole('gridcell')).toHaveText(['20', '19', '-14', '12']);
  await expect(invermat.grid.getByRole('gridcell', { name: '-14' })).toHaveAttribute('aria-selected', 'false');
  await invermat.cell(1, 0).click();
  await expect(invermat.cell(1, 0)).toBeFocused();
  await expect(invermat.cell(1, 0)).toHaveAttribute('aria-selected', 'true');
  // Tab reaches the grid at its current cell, and no other cell is a tab stop.
  await expect(invermat.grid.locator('[role="gridcell"][tabindex="1"]')).toHaveCount(1);
  await invermat.inversion.focus();
  await page.keyboard.press('Shift+Tab');
  await expect(invermat.cell(1, 0)).toBeFocused();
});

test('a message is read as an alert titled with the program', async ({ invermat, page }) => {
  await invermat.inversion.click();
  const box = page.getByRole('alertdialog', { name: 'Invermat' });
  await expect(box).toHaveAccessibleDescription('Matrice nulle!');
  expect(await box.evaluate((dialog) => dialog.matches(':modal'))).toBe(true);
  await page.keyboard.press('Enter');
  await expect(box).toHaveCount(0);
});

// A text wider than its cell shows whole in its tooltip; one that fits has none.
for (const [what, text, clipped] of [
  ['an inverse', '-0,227848', true],
  ['a long number', '123456789,123456789', true],
  ['a short number', '20', false],
]) {
  test(`the tooltip of ${what}`, async ({ invermat, page }) => {
    await invermat.layOut(2);
    await invermat.typeCells(1, [text]);
    const cell = invermat.cell(0, 0);
    if (clipped) {
      await expect(cell).toHaveAttribute('title', text);
    } else {
      await expect(cell).not.toHaveAttribute('title');
    }
    // A wider column shows it whole.
    await page.mouse.move(...(await lineOf(invermat, 0)));
    await page.mouse.down();
    await page.mouse.move((await lineOf(invermat, 0))[0] + 200, (await lineOf(invermat, 0))[1]);
    await page.mouse.up();
    await expect(cell).not.toHaveAttribute('title');
  });
}

// Where the line after a column meets the middle of the first row, in the page.
async function lineOf(invermat, column) {
  const box = await invermat.cell(column, 0).boundingBox();
  return [box.x + box.width - 1, box.y + box.height / 2];
}

test('the mouse drags the grid lines', async ({ invermat, page }) => {
  await invermat.layOut(2);
  const [x, y] = await lineOf(invermat, 0);
  await page.mouse.move(x, y);
  await expect(invermat.grid).toHaveClass(/sizing-columns/);
  await page.mouse.down();
  await page.mouse.move(x + 30, y);
  await page.mouse.up();
  expect((await invermat.cell(0, 0).boundingBox()).width).toBe(81);
  expect((await invermat.cell(1, 1).boundingBox()).width).toBe(51);
  // Past the cells no line is taken.
  const box = await invermat.cell(1, 1).boundingBox();
  await page.mouse.move(box.x + box.width - 1, box.y + box.height + 10);
  await expect(invermat.grid).not.toHaveClass(/sizing/);
});
