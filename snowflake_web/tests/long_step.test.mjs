// SPDX-License-Identifier: GPL-3.0-or-later
// Long steps, as the window's step runner takes them: off the page's thread, with the progress
// dialog and its Annuler, which leaves model, picture and memory as they were; refused before
// anything changes when they cannot fit.
import { test, expect } from '../../web/harness/test.mjs';
import { choose, expectMemoryBack, openNivex, press, settled, snapshot } from './nivex_fixture.mjs';

const dialog = (page) => page.getByRole('dialog', { name: 'Flocons de von Koch' });

// Generation 11 in mode Avec, where a step on one thread lasts about a second.
async function openAtGeneration11(page, query) {
  await openNivex(page, query);
  await choose(page, 'Avec étape précédente');
  await press(page, 'Suivant', 10);
}

async function expectUnchanged(page, before) {
  const after = await snapshot(page);
  expect(after.generation).toBe(before.generation);
  expect(after.sides).toBe(before.sides);
  expect(after.bytes.equals(before.bytes)).toBe(true);
  return after;
}

test.describe('a long step', () => {
  test('shows the dialog, whose bar moves with the work, and ends at the next generation', async ({ page }) => {
    await openAtGeneration11(page, '?threads=1&dialog-delay=0');
    await page.getByRole('button', { name: 'Suivant' }).click();
    await expect(dialog(page)).toBeVisible();
    await expect(dialog(page)).toHaveAccessibleDescription('Génération 12 en cours…');
    await expect(dialog(page).getByRole('button')).toHaveText(['Annuler']);
    await expect(dialog(page).getByRole('button', { name: 'Annuler' })).toBeFocused();
    const bar = dialog(page).getByRole('progressbar');
    await expect.poll(() => bar.evaluate((b) => b.value)).toBeGreaterThan(0);
    const early = await bar.evaluate((b) => b.value);
    await expect.poll(() => bar.evaluate((b) => b.value)).toBeGreaterThan(early);
    await settled(page);
    await expect(dialog(page)).toHaveCount(0);
    await expect(page.getByRole('img', { name: 'Flocon de von Koch' })).toHaveAccessibleDescription(
      'Génération 12, 12582912 côtés',
    );
  });

  test('drops the input that comes while it runs, from its first instant', async ({ page }) => {
    await openAtGeneration11(page, '?threads=1');
    await page.evaluate(() => {
      for (const id of ['suivant', 'precedent', 'suivant', 'quitter']) {
        document.getElementById(id).click();
      }
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', code: 'KeyO', altKey: true, bubbles: true }));
    });
    await expect(page.getByRole('menu')).toBeHidden();
    await settled(page);
    expect((await snapshot(page)).generation).toBe(12);
    await expect(page.getByRole('status')).toBeHidden();
  });

  for (const [how, cancel] of [
    ['Annuler', (page) => dialog(page).getByRole('button', { name: 'Annuler' }).click()],
    ['Escape', (page) => page.keyboard.press('Escape')],
  ]) {
    test(`is taken back by ${how}, with model, picture and memory as they were`, async ({ page }) => {
      await openAtGeneration11(page, '?threads=1&dialog-delay=0');
      const before = await snapshot(page);
      await page.getByRole('button', { name: 'Suivant' }).click();
      await expect(dialog(page)).toBeVisible();
      await cancel(page);
      await settled(page);
      await expect(dialog(page)).toHaveCount(0);
      const after = await expectUnchanged(page, before);
      expectMemoryBack(before, after);
      // Asked again, the step goes through.
      await press(page, 'Suivant');
      expect((await snapshot(page)).generation).toBe(12);
    });
  }

  test('without threads, is taken back by a new worker that builds the square again', async ({ page }) => {
    await openAtGeneration11(page, '?single-thread&dialog-delay=0');
    expect(await page.evaluate(() => document.documentElement.dataset.threads)).toBe('1');
    const before = await snapshot(page);
    await page.getByRole('button', { name: 'Suivant' }).click();
    await expect(dialog(page)).toBeVisible();
    await dialog(page).getByRole('button', { name: 'Annuler' }).click();
    await settled(page);
    await expectUnchanged(page, before);
    await expect(page.locator('canvas')).toHaveCount(1);
    await expect(page.getByRole('img', { name: 'Flocon de von Koch' })).toHaveAccessibleDescription(
      'Génération 11, 3145728 côtés',
    );
    // The mode survives the new worker: the next generation comes over the earlier ones.
    await press(page, 'Suivant');
    const next = await snapshot(page);
    expect(next.generation).toBe(12);
  });
});

test('a short step shows no dialog', async ({ page }) => {
  await openNivex(page);
  await page.evaluate(() => {
    window.dialogsShown = 0;
    new MutationObserver((changes) => {
      for (const change of changes) {
        window.dialogsShown += [...change.addedNodes].filter((node) => node.nodeName === 'DIALOG').length;
      }
    }).observe(document.body, { childList: true });
  });
  await press(page, 'Suivant', 4);
  expect((await snapshot(page)).generation).toBe(5);
  expect(await page.evaluate(() => window.dialogsShown)).toBe(0);
});

test.describe('a step that does not fit', () => {
  test('is refused with "Mémoire insuffisante", model and picture untouched', async ({ page }) => {
    // 300 MiB for the whole module: generation 10 fits, the step to 11 does not.
    await openNivex(page, `?memory-limit=${300 * 1024 * 1024}`);
    await press(page, 'Suivant', 9);
    const before = await snapshot(page);
    expect(before.generation).toBe(10);
    await page.getByRole('button', { name: 'Suivant' }).click();
    const box = page.getByRole('alertdialog', { name: 'Flocons de von Koch' });
    await expect(box).toHaveAccessibleDescription('Mémoire insuffisante');
    await expect(box.getByRole('button', { name: 'OK' })).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(box).toHaveCount(0);
    await settled(page);
    await expectUnchanged(page, before);
    await press(page, 'Précédent');
    expect((await snapshot(page)).generation).toBe(9);
  });
});

test.describe('the page\'s thread', () => {
  test('never blocks for 50 ms, whatever the worker does', async ({ page }) => {
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration))).observe({
        type: 'longtask',
        buffered: true,
      });
    });
    await openNivex(page);
    await press(page, 'Suivant', 11);
    await press(page, 'Précédent');
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant');
    await choose(page, 'Recommncer');
    expect(await page.evaluate(() => window.longTasks)).toEqual([]);
  });
});

test.describe('a worker that fails', () => {
  test('is replaced by one at the same generation, and the failure shown', async ({ page }) => {
    await openNivex(page);
    await press(page, 'Suivant', 3);
    await page.evaluate(() => window.nivexSeams.fail('Erreur du calcul'));
    const box = page.getByRole('alertdialog', { name: 'Flocons de von Koch' });
    await expect(box).toHaveAccessibleDescription('Erreur du calcul');
    await page.keyboard.press('Enter');
    const shot = await snapshot(page);
    expect(shot.generation).toBe(4);
    expect(shot.labels.map((label) => label.text)).toEqual(['Génération : 4     ', 'Nombre de côtés : 192     ']);
    await press(page, 'Suivant');
    expect((await snapshot(page)).generation).toBe(5);
  });
});
