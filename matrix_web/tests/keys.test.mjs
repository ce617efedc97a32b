// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's keys in the page: Enter and Space on the buttons, Tab out of the grid, typing,
// F2 and Delete on the cells, the keypad's decimal key.
import { test, expect } from './invermat_page.mjs';

for (const key of ['Enter', 'Space']) {
  test(`${key} clicks each button`, async ({ invermat, page }) => {
    await invermat.layOut(3);
    await invermat.hasard.focus();
    await page.keyboard.press(key);
    expect((await invermat.cells(3))[0]).toBe('20');
    await invermat.clear.focus();
    await page.keyboard.press(key);
    expect(await invermat.cells(3)).toEqual(Array(9).fill('0'));
    await invermat.inversion.focus();
    await page.keyboard.press(key);
    await expect(invermat.box).toHaveAccessibleDescription('Matrice nulle!');
    await expect(invermat.box.getByRole('button', { name: 'OK' })).toBeFocused();
    await page.keyboard.press(key);
    await expect(invermat.box).toHaveCount(0);
    await expect(invermat.inversion).toBeFocused();
  });
}

// A keyboard user types the matrix, tabs to "Inversion" and presses Enter.
test('the matrix typed, Tab and Enter invert it', async ({ invermat, page }) => {
  await invermat.layOut(2);
  await invermat.typeCells(2, ['4', '7', '2', '6']);
  await page.keyboard.press('Tab');
  await expect(invermat.inversion).toBeFocused();
  await page.keyboard.press('Enter');
  expect(await invermat.cells(2)).toEqual(['0,600000', '-0,700000', '-0,200000', '0,400000']);
});

test('Tab visits the controls in the order of the design', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.cell(0, 0).click();
  const reached = [];
  for (let k = 0; k < 5; ++k) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => document.activeElement.closest('[id]').id));
  }
  expect(reached).toEqual(['Inversion', 'Quit', 'SpinEdit1', 'Hasard', 'Clear']);
});

// Tab and Shift+Tab leave an open editor as they leave a closed cell: out of the grid, the
// typed text kept in its cell.
for (const [key, reached] of [['Tab', 'Inversion'], ['Shift+Tab', 'Clear']]) {
  test(`${key} leaves the grid from a closed cell and from an open editor`, async ({ invermat, page }) => {
    await invermat.layOut(3);
    for (const open of [false, true]) {
      await invermat.cell(1, 1).click();
      if (open) {
        await page.keyboard.type('42');
        await expect(invermat.grid.getByRole('textbox')).toBeFocused();
      }
      await page.keyboard.press(key);
      await expect(page.locator(`#${reached}`)).toBeFocused();
      await expect(invermat.grid.getByRole('textbox')).toHaveCount(0);
    }
    expect(await invermat.cells(3)).toEqual(['', '', '', '', '42', '', '', '', '']);
  });
}

test('typing over a closed cell replaces its text, and Escape keeps the old one', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.typeCells(1, ['12']);
  await invermat.cell(0, 0).click();
  await page.keyboard.type('5');
  await expect(invermat.grid.getByRole('textbox')).toHaveValue('5');
  await page.keyboard.press('Enter');
  await expect(invermat.cell(0, 0)).toHaveText('5');
  await expect(invermat.cell(0, 0)).toBeFocused();
  await page.keyboard.type('99');
  await page.keyboard.press('Escape');
  await expect(invermat.cell(0, 0)).toHaveText('5');
});

test('F2 puts the caret after the text', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.typeCells(1, ['12']);
  await invermat.cell(1, 0).click();
  await invermat.cell(0, 0).click();
  await page.keyboard.press('F2');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await expect(invermat.cell(0, 0)).toHaveText('123');
});

test('a double click, or a second click on the current cell, opens it with its text selected', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.cell(2, 0).dblclick();
  const editor = invermat.grid.getByRole('textbox');
  await expect(editor).toHaveValue('-14');
  await page.keyboard.type('8');
  await page.keyboard.press('Enter');
  await expect(invermat.cell(2, 0)).toHaveText('8');
  await invermat.cell(0, 1).click();
  await invermat.cell(0, 1).click();
  await expect(editor).toHaveValue('12');
  await page.keyboard.type('7');
  await invermat.hasard.focus();
  await expect(invermat.cell(0, 1)).toHaveText('7');
});

test('the arrows move the current cell, Shift widens the block, Delete empties it', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.cell(0, 0).click();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await expect(invermat.cell(1, 1)).toBeFocused();
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('Delete');
  expect(await invermat.cells(3)).toEqual(['20', '19', '-14', '12', '', '', '8', '', '']);
  await invermat.cell(0, 0).click();
  await invermat.cell(2, 0).click({ modifiers: ['Shift'] });
  await page.keyboard.press('Delete');
  expect(await invermat.cells(3)).toEqual(['', '', '', '12', '', '', '8', '', '']);
});

// The keypad's decimal key with Num Lock on, as a keyboard sends it: the character its layout
// gives, a point or a comma.
async function pressKeypadDecimal(page, character) {
  const cdp = await page.context().newCDPSession(page);
  const key = { key: character, code: 'NumpadDecimal', location: 3, windowsVirtualKeyCode: 110 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: character, ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

// Whatever the keyboard layout gives for it, the keypad's decimal key types the locale's
// separator, over a closed cell and in an open editor alike.
for (const [locale, separator] of [['fr-FR', ','], ['en-US', '.']]) {
  test.describe(`under ${locale}`, () => {
    test.use({ locale });

    for (const character of ['.', ',']) {
      test(`the keypad's decimal key that gives ${character} types ${separator}`, async ({ invermat, page }) => {
        await invermat.layOut(3);
        await invermat.cell(0, 0).click();
        await pressKeypadDecimal(page, character);
        await page.keyboard.type('5');
        await page.keyboard.press('Enter');
        await invermat.cell(1, 0).click();
        await page.keyboard.type('1');
        await pressKeypadDecimal(page, character);
        await page.keyboard.type('5');
        await page.keyboard.press('Enter');
        expect((await invermat.cells(3)).slice(0, 2)).toEqual([`${separator}5`, `1${separator}5`]);
      });
    }
  });
}

// Without Num Lock the key is Delete.
test('the keypad decimal key without Num Lock deletes', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.cell(0, 0).click();
  await page.keyboard.press('NumpadDecimal');
  expect((await invermat.cells(3)).slice(0, 2)).toEqual(['', '19']);
});

test('a drag of the mouse over the cells selects their block', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  const from = await invermat.cell(1, 0).boundingBox();
  const to = await invermat.cell(2, 1).boundingBox();
  await page.mouse.move(from.x + 25, from.y + 25);
  await page.mouse.down();
  await page.mouse.move(to.x + 25, to.y + 25, { steps: 4 });
  await page.mouse.up();
  await page.keyboard.press('Delete');
  expect(await invermat.cells(3)).toEqual(['20', '', '', '12', '', '', '8', '14', '6']);
  await expect(invermat.grid.getByRole('textbox')).toHaveCount(0);
});
