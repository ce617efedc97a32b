// SPDX-License-Identifier: GPL-3.0-or-later
// The square's pixels, generation by generation, against the Qt-free canvas that the desktop
// window draws with: byte for byte, the labels aside.
import { test, expect } from '../../web/harness/test.mjs';
import { choose, differingPixels, openNivex, press, referencePictures, settled, snapshot } from './nivex_fixture.mjs';

const generations = [1, 2, 3, 4, 5, 6, 7];

for (const mode of ['Sans', 'Avec']) {
  test(`generations 1 to 7 in mode ${mode} are the canvas's own pixels`, async ({ page }) => {
    const references = await referencePictures(generations.map((g) => `${mode}:${g}:1`));
    await openNivex(page);
    if (mode === 'Avec') {
      await choose(page, 'Avec étape précédente');
    }
    for (const generation of generations) {
      if (generation > 1) {
        await press(page, 'Suivant');
      }
      const shot = await snapshot(page);
      expect(shot.generation).toBe(generation);
      expect([shot.width, shot.height]).toEqual([505, 505]);
      expect(differingPixels(shot, references[generation - 1]), `generation ${generation}`).toBe(0);
    }
  });
}

test.describe('on a screen of two device pixels per CSS pixel', () => {
  test.use({ deviceScaleFactor: 2 });

  test('the square is drawn at the screen\'s resolution, as the window draws it there', async ({ page }) => {
    const [sans4, avec5] = await referencePictures(['Sans:4:2', 'Avec:5:2']);
    await openNivex(page);
    await press(page, 'Suivant', 3);
    const shot = await snapshot(page);
    expect([shot.width, shot.height]).toEqual([1010, 1010]);
    expect(differingPixels(shot, sans4, 2)).toBe(0);
    // The canvas shows one of its pixels per device pixel.
    expect(await page.locator('#square').evaluate((c) => c.getBoundingClientRect().width)).toBe(505);

    await choose(page, 'Recommncer');
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant', 4);
    expect(differingPixels(await snapshot(page), avec5, 2)).toBe(0);
  });
});

test('a new device pixel ratio draws the square again at the new resolution', async ({ page }) => {
  const [sans3] = await referencePictures(['Sans:3:2']);
  await openNivex(page);
  await choose(page, 'Avec étape précédente');
  await press(page, 'Suivant', 2);
  // As when the window moves to a screen that scales: the picture starts again from the current
  // generation alone, what mode Avec kept gone.
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setDeviceMetricsOverride', {
    width: 1280,
    height: 720,
    deviceScaleFactor: 2,
    mobile: false,
  });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await expect.poll(async () => (await snapshot(page)).width).toBe(1010);
  await settled(page);
  expect(differingPixels(await snapshot(page), sans3, 2)).toBe(0);
});
