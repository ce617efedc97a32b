// SPDX-License-Identifier: GPL-3.0-or-later
// The menu Affichage and its panels Mesures and Loupe beside the form, the desktop's windows of
// those names: they follow the steps with the core's numbers, pictures and words, and leave the
// form as it is.
import { test, expect } from '../../web/harness/test.mjs';
import { chooseColour, differingPixels, openNivex, press, referencePictures, settled, snapshot } from './nivex_fixture.mjs';

const measuresPanel = (page) => page.getByRole('region', { name: 'Mesures' });
const loupePanel = (page) => page.getByRole('region', { name: 'Loupe' });
const loupeImage = (page) => loupePanel(page).getByRole('img', { name: 'Loupe' });
const table = (page) => measuresPanel(page).getByRole('table', { name: 'Tableau des mesures' });

const columns = [
  'Génération',
  'Côtés',
  'Périmètre (formule)',
  'Périmètre (mesuré)',
  'Périmètre / triangle (formule)',
  'Périmètre / triangle (mesuré)',
  'Aire (formule)',
  'Aire (mesurée)',
  'Aire / triangle (formule)',
  'Aire / triangle (mesurée)',
];

async function openView(page, name) {
  await page.getByRole('button', { name: 'Affichage' }).click();
  await page.getByRole('menuitem', { name: `${name}…` }).click();
}

// Until the panel shows that generation measured.
async function measured(page, generation) {
  await expect(measuresPanel(page)).toHaveAttribute('data-generation', String(generation));
  await expect(measuresPanel(page)).toHaveAttribute('data-measuring', 'false');
}

// Until the loupe shows what it was last asked for, at that generation.
async function drawn(page, generation) {
  await page.waitForFunction(() => {
    const panel = document.getElementById('loupe-panel');
    return panel.dataset.requested !== undefined && panel.dataset.drawn === panel.dataset.requested;
  });
  if (generation !== undefined) {
    await expect(loupePanel(page)).toHaveAttribute('data-generation', String(generation));
  }
}

async function expectLoupeTexts(page, magnification, shown) {
  await expect(loupePanel(page).locator('#loupe-magnification')).toHaveText(magnification);
  await expect(loupePanel(page).locator('#loupe-shown')).toHaveText(shown);
}

// The loupe's canvas as shown: its pixels, R, G, B, A.
async function loupePixels(page) {
  const shot = await page.evaluate(() => {
    const canvas = document.getElementById('loupe');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let text = '';
    for (let i = 0; i < image.data.length; i += 0x8000) {
      text += String.fromCharCode(...image.data.subarray(i, i + 0x8000));
    }
    return { width: image.width, height: image.height, bytes: btoa(text) };
  });
  return { ...shot, bytes: Buffer.from(shot.bytes, 'base64') };
}

// The ratio of a cell "× 1,333333", as a number.
const ratio = (text) => Number(text.replace(/[×\s\u00a0]/g, '').replace(',', '.'));

test.beforeEach(async ({ page }) => {
  await openNivex(page);
});

test.describe('the menu Affichage', () => {
  test('stands beside Options, outside the form\'s menu bar, with its two items and their access keys', async ({
    page,
  }) => {
    const options = await page.getByRole('menuitem', { name: 'Options' }).boundingBox();
    const title = page.getByRole('button', { name: 'Affichage' });
    const affichage = await title.boundingBox();
    expect([affichage.y, affichage.height]).toEqual([options.y, options.height]);
    expect(affichage.x).toBeGreaterThanOrEqual(options.x + options.width);
    await expect(title).toHaveAttribute('aria-haspopup', 'menu');
    await expect(page.getByRole('menubar').getByRole('menuitem')).toHaveText(['Options']);

    await page.keyboard.press('Alt+a');
    await expect(page.getByRole('menu', { name: 'Affichage' })).toBeVisible();
    await expect(page.getByRole('menu').getByRole('menuitem')).toHaveText(['Mesures…', 'Loupe…']);
    await expect(page.getByRole('menuitem', { name: 'Mesures…' })).toBeFocused();
    await page.keyboard.press('ArrowDown');
    await expect(page.getByRole('menuitem', { name: 'Loupe…' })).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('menu')).toBeHidden();
    await expect(page.getByRole('button', { name: 'Suivant' })).toBeFocused();

    // One menu open at a time: Right and Left go from one to the other, as along a menu bar,
    // and Alt+A from the menu Options goes over to Affichage.
    await page.keyboard.press('Alt+o');
    await page.keyboard.press('ArrowRight');
    await expect(page.getByRole('menu', { name: 'Options' })).toBeHidden();
    await expect(page.getByRole('menuitem', { name: 'Mesures…' })).toBeFocused();
    await page.keyboard.press('ArrowLeft');
    await expect(page.getByRole('menu', { name: 'Affichage' })).toBeHidden();
    await expect(page.getByRole('menuitem', { name: 'Couleur du dessin' })).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('button', { name: 'Suivant' })).toBeFocused();
    await page.keyboard.press('Alt+o');
    await expect(page.getByRole('menu', { name: 'Options' })).toBeVisible();
    await page.keyboard.press('Alt+a');
    await expect(page.getByRole('menu', { name: 'Options' })).toBeHidden();
    await expect(page.getByRole('menu', { name: 'Affichage' })).toBeVisible();
    await page.keyboard.press('m');
    await expect(page.getByRole('menu')).toBeHidden();
    await expect(measuresPanel(page)).toBeVisible();
    await expect(measuresPanel(page)).toBeFocused();

    await page.keyboard.press('Alt+a');
    await page.keyboard.press('l');
    await expect(loupePanel(page)).toBeVisible();
    await expect(loupeImage(page)).toBeFocused();

    // Closed, the panels leave the page with the square's canvas alone.
    await loupePanel(page).getByRole('button', { name: 'Fermer' }).click();
    await measuresPanel(page).getByRole('button', { name: 'Fermer' }).click();
    await expect(loupePanel(page)).toBeHidden();
    await expect(measuresPanel(page)).toBeHidden();
    await expect(page.locator('canvas')).toHaveCount(1);
    await expect(page.getByRole('button', { name: 'Suivant' })).toBeFocused();
  });

  test('does not open while a command runs', async ({ page }) => {
    await page.evaluate(() => window.nivexSeams.hold(0));
    await page.getByRole('button', { name: 'Suivant' }).click();
    await page.waitForFunction(() => window.nivexSeams.held);
    await page.keyboard.press('Alt+a');
    await page.getByRole('button', { name: 'Affichage' }).click();
    await expect(page.getByRole('menu')).toBeHidden();
    await page.evaluate(() => window.nivexSeams.release());
    await settled(page);
  });
});

test.describe('the panel Mesures', () => {
  test('shows every generation reached, the formula beside the measure, the current one marked', async ({ page }) => {
    await openView(page, 'Mesures');
    await measured(page, 1);
    await expect(table(page).getByRole('columnheader')).toHaveText(columns);
    for (let generation = 2; generation <= 5; generation++) {
      await press(page, 'Suivant');
      await measured(page, generation);
    }
    const rows = table(page).locator('tbody tr');
    await expect(rows).toHaveCount(5);
    await expect(rows.locator('th')).toHaveText(['1', '2', '3', '4', '5']);
    await expect(rows.locator('td:nth-of-type(1)')).toHaveText(['3', '12', '48', '192', '768']);
    await expect(rows.nth(4)).toHaveAttribute('aria-current', 'true');
    await expect(table(page).locator('[aria-current]')).toHaveCount(1);

    // Generation 2: a third more of both, by the formula and on the list alike.
    const second = await rows.nth(1).locator('td').allTextContents();
    for (const column of [4, 5, 8, 9]) {
      expect(second[column - 1]).toBe('×\u00a01,333333');
    }
    // The perimeter without bound, the area levelling off below 8/5: by generation, the measured
    // perimeter a third more each time, the measured area gaining less each time.
    const perimeters = (await rows.locator('td:nth-of-type(5)').allTextContents()).map(ratio);
    const areas = (await rows.locator('td:nth-of-type(9)').allTextContents()).map(ratio);
    for (let g = 1; g < 5; g++) {
      expect(perimeters[g] / perimeters[g - 1]).toBeCloseTo(4 / 3, 5);
      expect(areas[g]).toBeLessThan(1.6);
      expect(areas[g] - areas[g - 1]).toBeGreaterThan(0);
      if (g > 1) {
        expect(areas[g] - areas[g - 1]).toBeLessThan(areas[g - 1] - areas[g - 2]);
      }
    }
    // Each row says everything of itself.
    await expect(rows.nth(1)).toHaveAttribute('title', /^Génération 2 : 12 côtés ; périmètre .* qui tend vers 8\/5\.$/);

    // The plot, with the table as its alternative.
    const plot = measuresPanel(page).getByRole('img', { name: /^Périmètre et aire par génération/ });
    await expect(plot).toBeVisible();
    await expect(plot.locator('.perimeter circle')).toHaveCount(5);
    await expect(plot.locator('.area circle')).toHaveCount(5);
    await expect(plot).toContainText('Périmètre : sans borne');
    await expect(plot).toContainText('Aire : bornée');
  });

  test('goes back with Précédent at once, from what it measured before', async ({ page }) => {
    await openView(page, 'Mesures');
    for (let generation = 2; generation <= 6; generation++) {
      await press(page, 'Suivant');
      await measured(page, generation);
    }
    // Everything the panel says from now on.
    await page.evaluate(() => {
      const panel = document.getElementById('measures-panel');
      window.measuresSaid = [];
      new MutationObserver(() => {
        window.measuresSaid.push(`${panel.dataset.measuring}:${panel.querySelector('.view-status').textContent}`);
      }).observe(panel, { attributes: true, childList: true, subtree: true, characterData: true });
    });
    await press(page, 'Précédent');
    await measured(page, 5);
    await press(page, 'Précédent');
    await measured(page, 4);
    const said = await page.evaluate(() => window.measuresSaid);
    expect(said.length).toBeGreaterThan(0);
    expect(said.filter((text) => text !== 'false:')).toEqual([]);
    await expect(table(page).locator('tbody tr')).toHaveCount(6);
    await expect(table(page).locator('tbody tr').nth(3)).toHaveAttribute('aria-current', 'true');
  });

  test('says which generation it measures while it does', async ({ page }) => {
    await press(page, 'Suivant', 10);
    await openView(page, 'Mesures');
    // Generation 11 on one thread of the engine's: long enough to be seen, or already done.
    await expect(measuresPanel(page).locator('.view-status')).toHaveText(/^(Mesure de la génération 11…)?$/);
    await measured(page, 11);
    await expect(measuresPanel(page).locator('.view-status')).toHaveText('');
    await expect(table(page).locator('tbody tr')).toHaveCount(1);
    await expect(table(page).locator('tbody tr td').first()).toHaveText('3\u00a0145\u00a0728');
  });
});

test.describe('the panel Loupe', () => {
  test('follows the steps, zoomed with + and −, the buttons and the wheel, panned with the arrows and a drag', async ({
    page,
  }) => {
    await openView(page, 'Loupe');
    await drawn(page, 1);
    await expectLoupeTexts(page, '×2', 'côtés plus longs que ceux du triangle');
    await press(page, 'Suivant', 4);
    await drawn(page, 5);
    await expectLoupeTexts(page, '×2', 'côtés proches de la génération 4');

    await loupeImage(page).focus();
    await page.keyboard.press('+');
    await drawn(page);
    await expectLoupeTexts(page, '×3', 'côtés de la génération 4');
    await loupePanel(page).getByRole('button', { name: 'Réduire' }).click();
    await page.keyboard.press('-');
    await drawn(page);
    await expectLoupeTexts(page, '×1', 'côtés de la génération 5');
    // At 1 the view is the square: the wheel over the triangle's left corner, which every
    // generation keeps at (50, 369), magnifies about it, along 2, 3, 4, 8 and 9 = 3², at which
    // the sides are those of generation 3.
    const box = await loupeImage(page).boundingBox();
    await page.mouse.move(box.x + 50.5, box.y + 369.5);
    for (let i = 0; i < 4; i++) {
      await page.mouse.wheel(0, -100);
    }
    await drawn(page);
    await expectLoupeTexts(page, '×8', 'côtés proches de la génération 3');
    await loupePanel(page).getByRole('button', { name: 'Grossir' }).click();
    await drawn(page);
    await expectLoupeTexts(page, '×9', 'côtés de la génération 3');

    const atFirst = await loupePixels(page);
    const red = (shot) => {
      let count = 0;
      for (let i = 0; i < shot.bytes.length; i += 4) {
        count += shot.bytes.readUInt32BE(i) === 0xff0000ff ? 1 : 0;
      }
      return count;
    };
    expect(red(atFirst)).toBeGreaterThan(200);
    await loupeImage(page).focus();
    await page.keyboard.press('ArrowRight');
    await drawn(page);
    expect((await loupePixels(page)).bytes.equals(atFirst.bytes)).toBe(false);
    await page.keyboard.press('ArrowLeft');
    await drawn(page);
    expect((await loupePixels(page)).bytes.equals(atFirst.bytes)).toBe(true);

    // A drag by 40 and 30 pixels moves the picture by as much: what stood at a point stands
    // there moved.
    await page.mouse.move(box.x + 200, box.y + 200);
    await page.mouse.down();
    await page.mouse.move(box.x + 240, box.y + 230, { steps: 4 });
    await page.mouse.up();
    await drawn(page);
    const dragged = await loupePixels(page);
    const at = (shot, x, y) => shot.bytes.readUInt32LE(4 * (y * shot.width + x));
    let moved = 0;
    let looked = 0;
    for (let y = 0; y < 505 - 30; y += 2) {
      for (let x = 0; x < 505 - 40; x += 2) {
        moved += at(dragged, x + 40, y + 30) === at(atFirst, x, y) ? 1 : 0;
        looked += 1;
      }
    }
    expect(moved).toBe(looked);
    expect(dragged.bytes.equals(atFirst.bytes)).toBe(false);

    await press(page, 'Précédent');
    await drawn(page, 4);
    await expectLoupeTexts(page, '×9', 'côtés de la génération 2');
  });

  test('draws in the square\'s colours, following a new one', async ({ page }) => {
    await press(page, 'Suivant', 2);
    await openView(page, 'Loupe');
    await drawn(page, 3);
    const colours = async () => {
      const shot = await loupePixels(page);
      const seen = new Set();
      for (let i = 0; i < shot.bytes.length; i += 4) {
        seen.add(shot.bytes.readUInt32BE(i) >>> 8);
      }
      return [...seen].map((c) => `#${c.toString(16).padStart(6, '0')}`).sort();
    };
    // At ×2 the view lies within the square: its curve on its inside.
    expect(await colours()).toEqual(['#ff0000', '#ffffff']);
    await chooseColour(page, 'Couleur de fond', '#123456');
    await drawn(page, 3);
    expect(await colours()).toEqual(['#123456', '#ff0000']);
  });

  for (const scale of [1, 2]) {
    test.describe(`at ${scale} device pixel${scale > 1 ? 's' : ''} per CSS pixel`, () => {
      test.use({ deviceScaleFactor: scale });

      test('at ×1 shows the square\'s own pixels, the labels aside', async ({ page }) => {
        await press(page, 'Suivant', 4);
        await openView(page, 'Loupe');
        await drawn(page, 5);
        await page.keyboard.press('-');
        await drawn(page);
        await expectLoupeTexts(page, '×1', 'côtés de la génération 5');
        const shot = await snapshot(page);
        const loupe = await loupePixels(page);
        expect([loupe.width, loupe.height]).toEqual([shot.width, shot.height]);
        expect(differingPixels(shot, loupe.bytes, scale)).toBe(0);
        expect(await loupeImage(page).evaluate((c) => c.getBoundingClientRect().width)).toBe(505);
      });
    });
  }
});

test.describe('the form with the views open', () => {
  test('stays as it is: its layout, its menu bar and its pictures', async ({ page }) => {
    const client = page.locator('.client');
    const at = async (locator) => {
      const origin = await client.boundingBox();
      const box = await locator.boundingBox();
      return [box.x - origin.x, box.y - origin.y, box.width, box.height];
    };
    await openView(page, 'Mesures');
    await openView(page, 'Loupe');
    await expect(page.getByRole('menubar').getByRole('menuitem')).toHaveText(['Options']);
    expect(await at(page.locator('.paint-box'))).toEqual([16, 8, 505, 505]);
    expect(await at(page.getByRole('button', { name: 'Suivant' }))).toEqual([16, 528, 75, 25]);
    expect(await at(page.getByRole('button', { name: 'Précédent' }))).toEqual([232, 528, 75, 25]);
    expect(await at(page.getByRole('button', { name: 'Quitter' }))).toEqual([448, 528, 75, 25]);
    // Beside the form.
    const form = await page.locator('.form').boundingBox();
    const views = await page.locator('#views').boundingBox();
    expect(views.x).toBeGreaterThanOrEqual(form.x + form.width);

    const [sans4, sans3] = await referencePictures(['Sans:4:1', 'Sans:3:1']);
    await press(page, 'Suivant', 3);
    await measured(page, 4);
    await drawn(page, 4);
    expect(differingPixels(await snapshot(page), sans4)).toBe(0);
    await press(page, 'Précédent');
    await measured(page, 3);
    expect(differingPixels(await snapshot(page), sans3)).toBe(0);
    await expect(page.getByRole('img', { name: 'Flocon de von Koch' })).toHaveAccessibleDescription(
      'Génération 3, 48 côtés',
    );
  });

  test('without threads too', async ({ page }) => {
    await openNivex(page, '?single-thread');
    await openView(page, 'Mesures');
    await openView(page, 'Loupe');
    await press(page, 'Suivant', 3);
    await measured(page, 4);
    await drawn(page, 4);
    await expect(table(page).locator('tbody tr')).toHaveCount(4);
    await expectLoupeTexts(page, '×2', 'côtés proches de la génération 3');
    const [sans4] = await referencePictures(['Sans:4:1']);
    expect(differingPixels(await snapshot(page), sans4)).toBe(0);
  });
});
