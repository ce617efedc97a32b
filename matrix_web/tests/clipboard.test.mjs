// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and Ctrl+V on the grid: blocks of texts parted by tabs and line breaks, through the
// system's clipboard, as the window exchanges them with spreadsheets.
import { test, expect } from './invermat_page.mjs';

const firstFill = ['20', '19', '-14', '12', '10', '-6', '8', '14', '6'];

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

// A grid laid out at order 3 and filled with the first random matrix.
test.beforeEach(async ({ invermat }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
});

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const setClipboard = (page, text) => page.evaluate((text) => navigator.clipboard.writeText(text), text);

async function select(invermat, fromColumn, fromRow, toColumn, toRow) {
  await invermat.cell(fromColumn, fromRow).click();
  await invermat.cell(toColumn, toRow).click({ modifiers: ['Shift'] });
}

test('Ctrl+C copies the selected block as it is shown', async ({ invermat, page }) => {
  await select(invermat, 1, 0, 2, 2);
  await page.keyboard.press('Control+C');
  expect(await clipboard(page)).toBe('19\t-14\n10\t-6\n14\t6');
  await invermat.cell(0, 1).click();
  await page.keyboard.press('Control+C');
  expect(await clipboard(page)).toBe('12');
});

test('the copy of an inverse is its texts whole', async ({ invermat, page }) => {
  await invermat.inversion.click();
  await select(invermat, 0, 0, 2, 0);
  await page.keyboard.press('Control+C');
  expect(await clipboard(page)).toBe('-0,227848\t0,490506\t-0,041139');
});

const pastes = [
  ['one text', '1,5', 1, 1, ['20', '19', '-14', '12', '1,5', '-6', '8', '14', '6']],
  ['a 2x2 block from a spreadsheet', '1\t2\n3\t4\n', 0, 1, ['20', '19', '-14', '1', '2', '-6', '3', '4', '6']],
  ['texts beyond the order dropped', 'a\tb\tc\nd\te\tf\ng\th\ti\n', 1, 1, ['20', '19', '-14', '12', 'a', 'b', '8', 'd', 'e']],
  ['Windows line breaks', '1\t2\r\n3\t4\r\n', 1, 0, ['20', '1', '2', '12', '3', '4', '8', '14', '6']],
  ['empty cells of the block empty theirs', '\t0\n', 0, 0, ['', '0', '-14', '12', '10', '-6', '8', '14', '6']],
];
for (const [what, text, column, row, cells] of pastes) {
  test(`Ctrl+V pastes ${what}`, async ({ invermat, page }) => {
    await setClipboard(page, text);
    await invermat.cell(column, row).click();
    await page.keyboard.press('Control+V');
    expect(await invermat.cells(3)).toEqual(cells);
    await expect(invermat.cell(column, row)).toHaveAttribute('aria-selected', 'true');
  });
}

test('the context menu copies and pastes', async ({ invermat, page }) => {
  await select(invermat, 0, 0, 1, 0);
  await invermat.cell(0, 0).click({ button: 'right' });
  const menu = page.getByRole('menu');
  await expect(menu.getByRole('menuitem')).toHaveText(['Copier', 'Coller']);
  await expect(menu.getByRole('menuitem', { name: 'Copier' })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(menu).toBeHidden();
  await expect.poll(() => clipboard(page)).toBe('20\t19');
  await invermat.cell(1, 2).click({ button: 'right' });
  await menu.getByRole('menuitem', { name: 'Coller' }).click();
  await expect.poll(() => invermat.cells(3)).toEqual(['20', '19', '-14', '12', '10', '-6', '8', '20', '19']);
  // From the keyboard, at the current cell; Escape closes it.
  await page.keyboard.press('Shift+F10');
  await expect(menu).toBeVisible();
  await page.keyboard.press('Escape');
  await expect(menu).toBeHidden();
  await expect(invermat.cell(1, 2)).toBeFocused();
});

// Pasted texts are cell texts like typed ones: "Inversion" reads them by the same rules.
test('pasted texts are read as typed', async ({ invermat, page }) => {
  await setClipboard(page, '2\t0\t0\n0\t4\t0\n0\t0\t8\n');
  await invermat.cell(0, 0).click();
  await page.keyboard.press('Control+V');
  await invermat.inversion.click();
  expect(await invermat.cells(3)).toEqual([
    '0,500000', '0,000000', '0,000000', '0,000000', '0,250000', '0,000000', '0,000000', '0,000000', '0,125000',
  ]);
  // A copy under a point locale keeps its point, which a comma locale does not read.
  await setClipboard(page, '0.5');
  await invermat.cell(0, 0).click();
  await page.keyboard.press('Control+V');
  await invermat.inversion.click();
  await invermat.closeBox('Valeur(s) non numérique(s) dans la matrice!');
});

// An open editor takes one text, as a spreadsheet copies a single cell, without its line
// break; a block fills the cells from the edited one on, and the editor's text gives way.
test('an open editor pastes one text into its own, and a block into the cells', async ({ invermat, page }) => {
  await setClipboard(page, '5\r\n');
  await invermat.cell(0, 0).click();
  await page.keyboard.press('F2');
  await page.keyboard.press('Control+V');
  await expect(invermat.grid.getByRole('textbox', { name: 'Ligne 1, colonne 1' })).toHaveValue('205');
  await page.keyboard.press('Enter');
  await setClipboard(page, '5\t7');
  await invermat.cell(1, 1).click();
  await page.keyboard.type('99');
  await page.keyboard.press('Control+V');
  await expect(invermat.grid.getByRole('textbox')).toHaveCount(0);
  await expect(invermat.cell(1, 1)).toBeFocused();
  expect(await invermat.cells(3)).toEqual(['205', '19', '-14', '12', '5', '7', '8', '14', '6']);
  // The editor's own copy stays its own.
  await invermat.cell(0, 2).click();
  await page.keyboard.press('F2');
  await page.keyboard.press('Shift+Home');
  await page.keyboard.press('Control+C');
  expect(await clipboard(page)).toBe('8');
});

// Ten thousand cells, or ten megabytes of text: what falls in the grid is pasted at once, and
// the page goes on.
test('a flood of cells pastes what fits', async ({ invermat, page }) => {
  const rows = [];
  for (let row = 0; row < 100; ++row) {
    rows.push(Array.from({ length: 100 }, (_, column) => String(row * 100 + column)).join('\t'));
  }
  await setClipboard(page, rows.join('\n'));
  await invermat.cell(1, 1).click();
  await page.keyboard.press('Control+V');
  expect(await invermat.cells(3)).toEqual(['20', '19', '-14', '12', '0', '1', '8', '100', '101']);

  const digits = `1,${'3'.repeat(10 * 1024 * 1024)}`;
  await setClipboard(page, digits);
  await invermat.cell(0, 0).click();
  await page.keyboard.press('Control+V');
  await page.keyboard.press('Control+C');
  expect((await clipboard(page)).length).toBe(digits.length);
  await invermat.inversion.click();
  await expect(invermat.box).toHaveCount(0);
  expect((await invermat.cells(3))[0]).toMatch(/^-?\d+,\d{6}$/);
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(['3', '17', '2', '18', '-13', '18', '9', '-16', '6']);
});

test.describe('a clipboard the browser refuses', () => {
  test.use({ permissions: [] });

  test('"Coller" and "Copier" say so in French, in the error box', async ({ invermat, page }) => {
    // Without the permissions, Chromium refuses both: reading outright, writing without a gesture
    // it counts.
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    for (const [item, text] of [
      ['Coller', 'Le presse-papiers ne peut pas être lu : le navigateur le refuse.'],
      ['Copier', 'Le presse-papiers ne peut pas être écrit : le navigateur le refuse.'],
    ]) {
      await invermat.cell(0, 0).click({ button: 'right' });
      await page.getByRole('menu').getByRole('menuitem', { name: item }).click();
      await expect(invermat.box).toHaveClass(/message-box--error/);
      await invermat.closeBox(text);
    }
    expect(await invermat.cells(3)).toEqual(firstFill);
  });
});
