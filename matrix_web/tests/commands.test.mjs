// SPDX-License-Identifier: GPL-3.0-or-later
// The window's worked examples, in the page: the same texts, numbers and messages.
import { test, expect, caption } from './invermat_page.mjs';

const firstFill = ['20', '19', '-14', '12', '10', '-6', '8', '14', '6'];
const secondFill = ['3', '17', '2', '18', '-13', '18', '9', '-16', '6'];

test('the page opens as the window does', async ({ invermat, page }) => {
  await expect(page).toHaveTitle(caption);
  await expect(invermat.grid).toBeHidden();
  await expect(invermat.spin).toHaveValue('3');
  await expect(invermat.inversion).toBeFocused();
  await expect(invermat.inversion).toHaveAttribute(
    'title',
    "Pour vérifier la justesse de la matrice inverse, appuyez à nouveau sur le bouton 'inversion'.",
  );
});

test('the first random fills repeat from each page load', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(firstFill);
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(secondFill);
  await page.reload();
  await invermat.open();
  await invermat.layOut(3);
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(firstFill);
});

test('a fill before the first layout is stored, and the layout empties it', async ({ invermat }) => {
  await invermat.hasard.click();
  await expect(invermat.grid).toBeHidden();
  await invermat.layOut(3);
  expect(await invermat.cells(3)).toEqual(Array(9).fill(''));
  await invermat.hasard.click();
  expect(await invermat.cells(3)).toEqual(secondFill);
});

test('right after the start the empty matrix is null', async ({ invermat, page }) => {
  await invermat.inversion.click();
  await expect(page.getByRole('alertdialog', { name: 'Invermat' })).toBeVisible();
  await expect(invermat.box.getByRole('button', { name: 'OK' })).toBeFocused();
  await invermat.closeBox('Matrice nulle!');
  await expect(invermat.inversion).toBeFocused();
});

test('the cleared grid is a null matrix', async ({ invermat }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.clear.click();
  expect(await invermat.cells(3)).toEqual(Array(9).fill('0'));
  await invermat.inversion.click();
  await invermat.closeBox('Matrice nulle!');
  expect(await invermat.cells(3)).toEqual(Array(9).fill('0'));
});

test('cells that are not numbers are emptied and reported once', async ({ invermat }) => {
  await invermat.layOut(2);
  await invermat.typeCells(2, ['abc', '2', '1.5', '4']);
  await invermat.inversion.click();
  await invermat.closeBox('Valeur(s) non numérique(s) dans la matrice!');
  expect(await invermat.cells(2)).toEqual(['', '2', '', '4']);
});

test('a singular matrix leaves the grid as it was', async ({ invermat }) => {
  await invermat.layOut(3);
  const singular = ['1', '2', '3', '4', '5', '6', '7', '8', '9'];
  await invermat.typeCells(3, singular);
  await invermat.inversion.click();
  await invermat.closeBox('Matrice singulière!');
  expect(await invermat.cells(3)).toEqual(singular);
});

const inversions = [
  ['with the separator', ['4', '7', '2', '6'], ['0,600000', '-0,700000', '-0,200000', '0,400000']],
  ['an empty cell read as zero', ['1', '', '0', '2'], ['1,000000', '0,000000', '0,000000', '0,500000']],
  ['a tiny number read as zero', ['2', '1E-40', '0', '4'], ['0,500000', '0,000000', '0,000000', '0,250000']],
  ['scientific texts', ['0,00002', '0', '0', '0,0000001'], ['50000,000000', '0,000000', '0,000000', '1E7']],
];
for (const [what, typed, written] of inversions) {
  test(`the inverse is written in fixed format: ${what}`, async ({ invermat }) => {
    await invermat.layOut(2);
    await invermat.typeCells(2, typed);
    await invermat.inversion.click();
    await expect(invermat.box).toHaveCount(0);
    expect(await invermat.cells(2)).toEqual(written);
  });
}

// The printed inverse has 7 significant digits: inverting it again gives the fill back
// within that rounding, in the same texts as the window's.
test('the first fill inverts, and its inverse inverts back', async ({ invermat }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.inversion.click();
  expect(await invermat.cells(3)).toEqual([
    '-0,227848', '0,490506', '-0,041139', '0,189873', '-0,367089', '0,075949', '-0,139241', '0,202532', '0,044304',
  ]);
  await invermat.inversion.click();
  expect(await invermat.cells(3)).toEqual([
    '20,000250', '19,000240', '-14,000070', '12,000140', '10,000130', '-6,000048', '8,000248', '14,000240', '5,999864',
  ]);
  await expect(invermat.box).toHaveCount(0);
});

// The program's own messages stay silent; the one report is the error box.
for (const [what, typed] of [
  ['a cell beyond the six-byte range', ['1', '1E39', '0', '1']],
  ['the norm product', ['1E19', '1E19', '1E19', '1E19']],
]) {
  test(`an overflow shows the error box and inverts nothing: ${what}`, async ({ invermat }) => {
    await invermat.layOut(2);
    await invermat.typeCells(2, typed);
    await invermat.inversion.click();
    await expect(invermat.box).toHaveClass(/message-box--error/);
    await invermat.closeBox('Débordement en virgule flottante');
    expect(await invermat.cells(2)).toEqual(typed);
    await invermat.hasard.click();
    expect(await invermat.cells(2)).toEqual(['20', '19', '-14', '12']);
  });
}

test.describe('under an English browser', () => {
  test.use({ locale: 'en-US' });

  test('the separator is the point', async ({ invermat }) => {
    await invermat.layOut(2);
    await invermat.typeCells(2, ['0.5', '0', '0', '1,5']);
    await invermat.inversion.click();
    await invermat.closeBox('Valeur(s) non numérique(s) dans la matrice!');
    await invermat.typeCells(2, ['0.5', '0', '0', '4']);
    await invermat.inversion.click();
    expect(await invermat.cells(2)).toEqual(['2.000000', '0.000000', '0.000000', '0.250000']);
  });
});

// A failure that reaches the page's top level, whatever raised it, is shown in the error box,
// and the page goes on.
test('an uncaught failure is shown and the page goes on', async ({ invermat, page }) => {
  await invermat.layOut(2);
  await page.evaluate(() => setTimeout(() => {
    throw new Error('Échec imprévu');
  }));
  await expect(invermat.box).toHaveClass(/message-box--error/);
  await invermat.closeBox('Échec imprévu');
  await invermat.hasard.click();
  expect(await invermat.cells(2)).toEqual(['20', '19', '-14', '12']);
});
