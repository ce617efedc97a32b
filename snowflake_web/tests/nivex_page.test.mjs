// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page does what the window does: its layout, its commands and their worked examples.
import { test, expect } from '../../web/harness/test.mjs';
import {
  choose,
  chooseColour,
  colourAt,
  differingPixels,
  openNivex,
  press,
  referencePictures,
  snapshot,
} from './nivex_fixture.mjs';

const square = (page) => page.getByRole('img', { name: 'Flocon de von Koch' });

async function expectGeneration(page, generation, sides) {
  await expect(square(page)).toHaveAccessibleDescription(`Génération ${generation}, ${sides} côtés`);
  const shot = await snapshot(page);
  expect(shot.labels.map((label) => label.text)).toEqual([
    `Génération : ${generation}     `,
    `Nombre de côtés : ${sides}     `,
  ]);
  return shot;
}

test.beforeEach(async ({ page }) => {
  await openNivex(page);
});

test.describe('the window', () => {
  test('is captioned as the page, with the square and the buttons where the form puts them', async ({ page }) => {
    await expect(page).toHaveTitle('Flocons de von Koch');
    const client = await page.locator('.client').boundingBox();
    const at = async (locator) => {
      const box = await locator.boundingBox();
      return [box.x - client.x, box.y - client.y, box.width, box.height];
    };
    expect(await at(page.locator('.paint-box'))).toEqual([16, 8, 505, 505]);
    expect(await at(page.getByRole('button', { name: 'Suivant' }))).toEqual([16, 528, 75, 25]);
    expect(await at(page.getByRole('button', { name: 'Précédent' }))).toEqual([232, 528, 75, 25]);
    expect(await at(page.getByRole('button', { name: 'Quitter' }))).toEqual([448, 528, 75, 25]);
  });

  test('takes the buttons in their tab order: Suivant, Quitter, Précédent', async ({ page }) => {
    await expect(page.getByRole('button', { name: 'Suivant' })).toBeFocused();
    for (const name of ['Quitter', 'Précédent', 'Suivant']) {
      await page.keyboard.press('Tab');
      await expect(page.getByRole('button', { name })).toBeFocused();
    }
    await page.keyboard.press('Shift+Tab');
    await expect(page.getByRole('button', { name: 'Précédent' })).toBeFocused();
  });

  test('has the menu Options with its five commands, and its access key', async ({ page }) => {
    const names = ['Couleur du dessin', 'Couleur de fond', 'Recommncer', 'Sans étape précédente', 'Avec étape précédente'];
    await expect(page.getByRole('menubar').getByRole('menuitem')).toHaveText(['Options']);
    await expect(page.getByRole('menu')).toBeHidden();
    await page.keyboard.press('Alt+o');
    await expect(page.getByRole('menu', { name: 'Options' })).toBeVisible();
    await expect(page.getByRole('menu').getByRole('menuitem')).toHaveText(names);
    await expect(page.getByRole('menuitem', { name: 'Couleur du dessin' })).toBeFocused();
    await page.keyboard.press('ArrowUp');
    await expect(page.getByRole('menuitem', { name: 'Avec étape précédente' })).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('menu')).toBeHidden();
    await expect(page.getByRole('button', { name: 'Suivant' })).toBeFocused();
    // Each command's own access key chooses it once the menu is open.
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('a');
    await expect(page.getByRole('menu')).toBeHidden();
    await press(page, 'Suivant', 2);
    const [avec3] = await referencePictures(['Avec:3:1']);
    expect(differingPixels(await snapshot(page), avec3)).toBe(0);
  });

  test('starts at the triangle, with its labels at the foot of the square', async ({ page }) => {
    const shot = await expectGeneration(page, 1, 3);
    const [generationLabel, sidesLabel] = shot.labels;
    expect([generationLabel.x, generationLabel.y]).toEqual([20, 485]);
    // The sides label, its five spaces included, ends 15 pixels left of the square's edge.
    expect([sidesLabel.x + sidesLabel.width, sidesLabel.y]).toEqual([490, 485]);
    for (const [x, y] of [[0, 0], [504, 0], [0, 504], [504, 504], [50, 369], [252, 19], [454, 369]]) {
      expect(colourAt(shot, x, y), `${x}, ${y}`).toBe('#ff0000');
    }
    expect(colourAt(shot, 252, 200)).toBe('#ffffff');
  });
});

test.describe('the commands', () => {
  test('Suivant twice in mode Sans shows generation 3 alone, with 48 sides', async ({ page }) => {
    await press(page, 'Suivant', 2);
    const shot = await expectGeneration(page, 3, 48);
    const [sans3] = await referencePictures(['Sans:3:1']);
    expect(differingPixels(shot, sans3)).toBe(0);
  });

  test('mode Avec keeps the earlier generations beneath, until Précédent clears', async ({ page }) => {
    const [avec3, sans2] = await referencePictures(['Avec:3:1', 'Sans:2:1']);
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant', 2);
    expect(differingPixels(await snapshot(page), avec3)).toBe(0);
    await press(page, 'Précédent');
    const shot = await expectGeneration(page, 2, 12);
    expect(differingPixels(shot, sans2)).toBe(0);
    // Still mode Avec: the next generation comes over the second.
    await press(page, 'Suivant');
    expect(colourAt(await snapshot(page), 117, 252)).toBe('#ff0000');
  });

  test('Précédent at generation 1 changes nothing', async ({ page }) => {
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant');
    await choose(page, 'Recommncer');
    const before = await snapshot(page);
    await expect(page.getByRole('button', { name: 'Précédent' })).toBeEnabled();
    await press(page, 'Précédent');
    const after = await expectGeneration(page, 1, 3);
    expect(after.bytes.equals(before.bytes)).toBe(true);
  });

  test('generation 9 shows 196608 sides', async ({ page }) => {
    await press(page, 'Suivant', 8);
    await expectGeneration(page, 9, 196608);
  });

  test('Recommncer goes back to the triangle, keeping the mode and both colours', async ({ page }) => {
    await choose(page, 'Avec étape précédente');
    await chooseColour(page, 'Couleur du dessin', '#0000ff');
    await chooseColour(page, 'Couleur de fond', '#ffff00');
    await press(page, 'Suivant', 4);
    await choose(page, 'Recommncer');
    const shot = await expectGeneration(page, 1, 3);
    expect(colourAt(shot, 0, 0)).toBe('#0000ff');
    expect(colourAt(shot, 252, 200)).toBe('#ffff00');
    // Mode Avec: the second generation comes over the triangle, whose base stays.
    await press(page, 'Suivant');
    expect(colourAt(await snapshot(page), 252, 369)).toBe('#0000ff');
  });

  test('the mode items draw nothing', async ({ page }) => {
    await press(page, 'Suivant');
    const before = await snapshot(page);
    await choose(page, 'Avec étape précédente');
    await choose(page, 'Sans étape précédente');
    expect((await snapshot(page)).bytes.equals(before.bytes)).toBe(true);
  });
});

test.describe('the colours', () => {
  const dialog = (page) => page.getByRole('dialog', { name: 'Sélectionner une couleur' });

  test('a new drawing colour recolours the curve and the frame, and clears what mode Avec kept', async ({ page }) => {
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant');
    await chooseColour(page, 'Couleur du dessin', '#008000');
    const shot = await snapshot(page);
    for (const [x, y] of [[0, 0], [504, 504], [50, 369]]) {
      expect(colourAt(shot, x, y)).toBe('#008000');
    }
    // The triangle's base, kept beneath generation 2 by mode Avec, is gone.
    expect(colourAt(shot, 252, 369)).toBe('#ffffff');
  });

  // The colours of a label's character cells.
  function inCell(shot) {
    const cell = shot.labels[0];
    const colours = [];
    for (let y = cell.y; y < cell.y + cell.height; y++) {
      for (let x = cell.x; x < cell.x + cell.width; x++) {
        colours.push(colourAt(shot, x, y));
      }
    }
    return colours;
  }

  test('a new background fills the square and the labels\' cells, the text in black where it stands out', async ({ page }) => {
    await chooseColour(page, 'Couleur de fond', '#ffff00');
    const shot = await snapshot(page);
    expect(colourAt(shot, 252, 200)).toBe('#ffff00');
    expect(colourAt(shot, 0, 0)).toBe('#ff0000');
    const colours = inCell(shot);
    expect(colours).toContain('#ffff00');
    expect(colours.some((colour) => colour !== '#ffff00' && colour < '#101010')).toBe(true);
  });

  test('on a dark background the labels are written in white, as the window writes them', async ({ page }) => {
    await chooseColour(page, 'Couleur de fond', '#123456');
    const shot = await snapshot(page);
    expect(colourAt(shot, 252, 200)).toBe('#123456');
    const colours = inCell(shot);
    expect(colours).toContain('#123456');
    expect(colours).toContain('#ffffff');
    expect(colours.some((colour) => colour < '#101010')).toBe(false);
    // Back on a light one, in black again.
    await chooseColour(page, 'Couleur de fond', '#ffffff');
    expect(inCell(await snapshot(page)).some((colour) => colour < '#101010')).toBe(true);
  });

  test('the dialog opens on black, then on the last colour chosen, from either item', async ({ page }) => {
    await page.getByRole('menuitem', { name: 'Options' }).click();
    await page.getByRole('menuitem', { name: 'Couleur du dessin' }).click();
    await expect(dialog(page).getByLabel('Couleur')).toHaveValue('#000000');
    await expect(dialog(page).getByRole('button', { name: 'OK' })).toBeFocused();
    await page.keyboard.press('Escape');
    await chooseColour(page, 'Couleur de fond', '#00ff00');
    await page.getByRole('menuitem', { name: 'Options' }).click();
    await page.getByRole('menuitem', { name: 'Couleur du dessin' }).click();
    await expect(dialog(page).getByLabel('Couleur')).toHaveValue('#00ff00');
    // A colour picked, then Annuler: the next opening is on the last one chosen still.
    await dialog(page).getByLabel('Couleur').fill('#0000ff');
    await dialog(page).getByRole('button', { name: 'Annuler' }).click();
    await page.getByRole('menuitem', { name: 'Options' }).click();
    await page.getByRole('menuitem', { name: 'Couleur de fond' }).click();
    await expect(dialog(page).getByLabel('Couleur')).toHaveValue('#00ff00');
  });

  test('OK on the colour the dialog opened on redraws, as the window\'s OK does', async ({ page }) => {
    await chooseColour(page, 'Couleur de fond', '#ffffff');
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant');
    expect(colourAt(await snapshot(page), 252, 369)).toBe('#ff0000');
    // The same white background again, from the keyboard: the square is drawn anew, cleared.
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('f');
    await expect(dialog(page).getByLabel('Couleur')).toHaveValue('#ffffff');
    await page.keyboard.press('Enter');
    await expect(dialog(page)).toBeHidden();
    await expect(page.locator('.form')).toHaveAttribute('aria-busy', 'false');
    const shot = await snapshot(page);
    expect(colourAt(shot, 252, 369)).toBe('#ffffff');
    expect(colourAt(shot, 0, 0)).toBe('#ff0000');
  });

  test('a dialog closed without a choice changes nothing', async ({ page }) => {
    await press(page, 'Suivant');
    const before = await snapshot(page);
    for (const item of ['Couleur du dessin', 'Couleur de fond']) {
      await chooseColour(page, item, 'Annuler');
      await page.getByRole('menuitem', { name: 'Options' }).click();
      await page.getByRole('menuitem', { name: item }).click();
      await dialog(page).getByLabel('Couleur').fill('#0000ff');
      await page.keyboard.press('Escape');
      await expect(dialog(page)).toBeHidden();
    }
    await press(page, 'Précédent');
    await press(page, 'Suivant');
    expect((await snapshot(page)).bytes.equals(before.bytes)).toBe(true);
  });
});

test.describe('Quitter', () => {
  test('says plainly when the browser keeps the page open', async ({ page }) => {
    await expect(page.getByRole('status')).toBeHidden();
    await page.getByRole('button', { name: 'Quitter' }).click();
    await expect(page.getByRole('status')).toHaveText(/fermez son onglet/);
  });

  test('closes a window that a script opened', async ({ page }) => {
    const [popup] = await Promise.all([
      page.waitForEvent('popup'),
      page.evaluate(() => {
        window.open(location.href, '_blank', 'popup');
      }),
    ]);
    await popup.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    const closed = popup.waitForEvent('close');
    // The page may be gone before the click's own end is reported: that is the click working.
    await popup.getByRole('button', { name: 'Quitter' }).click().catch((error) => {
      if (!popup.isClosed()) throw error;
    });
    await closed;
  });
});
