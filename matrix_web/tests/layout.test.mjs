// SPDX-License-Identifier: GPL-3.0-or-later
// The form and the grid laid out by the window's layout table, in CSS pixels, and the order box
// that lays them out.
import { test, expect } from './invermat_page.mjs';

// Order, form width and height, grid top, grid side, grid side on the first layout.
const layoutTable = [
  [2, 298, 364, 115, 108, 117],
  [3, 350, 364, 89, 160, 169],
  [5, 454, 364, 37, 262, 271],
  [6, 506, 364, 11, 314, 323],
  [7, 558, 414, 10, 366, 375],
  [13, 870, 726, 10, 674, 683],
  [20, 1234, 1090, 10, 1035, 1044],
];

// Where the form, the grid and its first and last cells stand, from the form's top left corner.
function geometry(invermat) {
  return invermat.form.evaluate((form) => {
    const origin = form.getBoundingClientRect();
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return [r.left - origin.left, r.top - origin.top, r.width, r.height];
    };
    const grid = form.querySelector('[role="grid"]');
    const cells = grid.querySelectorAll('[role="gridcell"]');
    return {
      form: [origin.width, origin.height],
      grid: box(grid),
      first: box(cells[0]),
      last: box(cells[cells.length - 1]),
      count: cells.length,
    };
  });
}

async function setOrder(invermat, n) {
  await invermat.spin.focus();
  const current = Number(await invermat.spin.inputValue());
  for (let k = current; k !== n; k += Math.sign(n - k)) {
    await invermat.page.keyboard.press(n > k ? 'ArrowUp' : 'ArrowDown');
  }
}

function expectLayout(actual, [n, width, height, top], side) {
  expect(actual.form).toEqual([width, height]);
  expect(actual.grid).toEqual([164, top, side, side]);
  expect(actual.count).toBe(n * n);
  // Each cell is 50 pixels, and a line of one follows it; the frame is one pixel.
  expect(actual.first).toEqual([165, top + 1, 51, 51]);
  expect(actual.last).toEqual([165 + 51 * (n - 1), top + 1 + 51 * (n - 1), 51, 51]);
}

test('the form opens at its designed size, with its controls where the design puts them', async ({ invermat, page }) => {
  const boxes = await invermat.form.evaluate((form) => {
    const origin = form.getBoundingClientRect();
    return Object.fromEntries(
      ['GroupBox1', 'SpinEdit1', 'Hasard', 'Inversion', 'Clear', 'Quit'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [id, [r.left - origin.left, r.top - origin.top, r.width, r.height]];
      }).concat([['form', [origin.width, origin.height]]]),
    );
  });
  expect(boxes).toEqual({
    form: [171, 265],
    GroupBox1: [8, 8, 145, 57],
    SpinEdit1: [56, 32, 49, 26],
    Hasard: [8, 80, 145, 25],
    Inversion: [8, 120, 145, 25],
    Clear: [8, 160, 145, 25],
    Quit: [8, 200, 145, 25],
  });
  await expect(page.getByRole('group', { name: 'Nombre de rangées' })).toBeVisible();
});

for (const row of layoutTable) {
  const [n, , , , side, firstSide] = row;
  test(`order ${n} lays out as the table says`, async ({ invermat }) => {
    // The first layout comes with the focus, at the order the box shows at the start.
    await setOrder(invermat, n);
    expectLayout(await geometry(invermat), row, n === 3 ? firstSide : side);
    await setOrder(invermat, n === 2 ? 4 : 2);
    await setOrder(invermat, n);
    expectLayout(await geometry(invermat), row, side);
  });
}

test('a click at an unchanged order keeps the cells', async ({ invermat, page }) => {
  await invermat.spin.click();
  await invermat.cell(1, 2).click();
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  await invermat.spin.click();
  expect((await invermat.cells(3))[7]).toBe('7');
  expect((await geometry(invermat)).grid[3]).toBe(169);
});

test('tabbing into the order box first lays the grid out, and tabbing past it keeps the cells', async ({ invermat, page }) => {
  await invermat.quit.focus();
  await page.keyboard.press('Tab');
  await expect(invermat.spin).toBeFocused();
  expect((await geometry(invermat)).grid).toEqual([164, 89, 169, 169]);
  await invermat.cell(0, 0).click();
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await invermat.quit.focus();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  expect((await invermat.cells(3))[0]).toBe('5');
});

// The press on an arrow gives the focus first (the first layout, at 3), then the step to 4
// (a later layout).
test('a press on an arrow at the start lays out twice', async ({ invermat, page }) => {
  await page.locator('.spin-edit-up').click();
  await expect(invermat.spin).toHaveValue('4');
  await expect(invermat.spin).toBeFocused();
  expect((await geometry(invermat)).grid).toEqual([164, 63, 211, 211]);
});

test('the order steps by one whatever modifier is held, within 2 and 20', async ({ invermat, page }) => {
  await invermat.spin.click();
  let expected = 3;
  for (const held of ['Control', 'Shift', 'Alt', 'Control+Shift']) {
    await page.keyboard.press(`${held}+ArrowUp`);
    await expect(invermat.spin).toHaveValue(String(++expected));
  }
  await page.locator('.spin-edit-down').click({ modifiers: ['Control'] });
  await expect(invermat.spin).toHaveValue(String(--expected));
  await expect(invermat.spin).toHaveAttribute('aria-valuenow', String(expected));
  for (let k = 0; k < 25; ++k) {
    await page.keyboard.press('ArrowUp');
  }
  await expect(invermat.spin).toHaveValue('20');
  for (let k = 0; k < 25; ++k) {
    await page.keyboard.press('ArrowDown');
  }
  await expect(invermat.spin).toHaveValue('2');
  expect((await geometry(invermat)).count).toBe(4);
});

test('the order box takes no typing, paste or wheel', async ({ invermat, page }) => {
  await invermat.spin.click();
  for (const key of ['5', 'Backspace', 'Delete', 'PageUp', 'PageDown']) {
    await page.keyboard.press(key);
  }
  await page.evaluate(() => navigator.clipboard?.writeText?.('12').catch(() => {}));
  await page.keyboard.press('Control+V');
  await invermat.spin.hover();
  await page.mouse.wheel(0, -300);
  await expect(invermat.spin).toHaveValue('3');
  expect((await geometry(invermat)).count).toBe(9);
});

test('a new order empties the cells', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.spin.focus();
  await page.keyboard.press('ArrowUp');
  expect(await invermat.cells(4)).toEqual(Array(16).fill(''));
  await invermat.inversion.click();
  await invermat.closeBox('Matrice nulle!');
});

// The new layout's empty cells start unselected, for the eye and for a screen reader; Delete
// and Ctrl+C then touch nothing.
test('a new order drops the selection', async ({ invermat, page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await invermat.layOut(3);
  for (const steps of [1, -2]) {
    await invermat.cell(0, 0).click();
    await invermat.cell(1, 1).click({ modifiers: ['Shift'] });
    await expect(invermat.grid.locator('[aria-selected="true"]')).toHaveCount(4);
    await invermat.spin.focus();
    for (let k = 0; k < Math.abs(steps); ++k) {
      await page.keyboard.press(steps > 0 ? 'ArrowUp' : 'ArrowDown');
    }
    await expect(invermat.grid.locator('[aria-selected="true"]')).toHaveCount(0);
  }
  await invermat.hasard.click();
  await page.evaluate(() => navigator.clipboard.writeText('kept'));
  await invermat.hasard.focus();
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await expect(invermat.cell(0, 0)).toBeFocused();
  await page.keyboard.press('Delete');
  await page.keyboard.press('Control+C');
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('kept');
  expect(await invermat.cells(2)).toEqual(['20', '19', '-14', '12']);
});
