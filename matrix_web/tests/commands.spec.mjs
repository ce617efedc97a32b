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
