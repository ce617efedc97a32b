// SPDX-License-Identifier: GPL-3.0-or-later
// Long steps, as the window's step runner takes them: off the page's thread, with the progress
// dialog and its Annuler, which leaves model, picture and memory as they were; refused before
// anything changes when they cannot fit.
import { test, expect } from '../../web/harness/test.mjs';
import { choose, expectMemoryBack, openNivex, press, settled, snapshot } from './nivex_fixture.mjs';

const dialog = (page) => page.getByRole('dialog', { name: 'Flocons de von Koch' });

// Generation 11 in mode Avec, where a step is long enough for its dialog.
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
    // Held as its drawing begins: the bar shows the refinement done, and not the drawing.
    await page.evaluate(() => window.nivexSeams.hold(1));
    await page.getByRole('button', { name: 'Suivant' }).click();
    await page.waitForFunction(() => window.nivexSeams.held);
    await expect(dialog(page)).toBeVisible();
    await expect(dialog(page)).toHaveAccessibleDescription('Génération 12 en cours…');
    await expect(dialog(page).getByRole('button')).toHaveText(['Annuler']);
    await expect(dialog(page).getByRole('button', { name: 'Annuler' })).toBeFocused();
    const bar = dialog(page).getByRole('progressbar');
    await expect.poll(() => bar.evaluate((b) => b.value)).toBeGreaterThan(0);
    expect(await bar.evaluate((b) => b.value)).toBeLessThan(await bar.evaluate((b) => b.max));
    await page.evaluate(() => window.nivexSeams.release());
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

  // Annuler wins whenever it comes while the dialog shows: with the command held while its
  // work runs (at the start of a phase), once its work has ended and before the worker commits
  // it, or once the worker has committed it and before the page hears of it. Each moment is
  // held until the test lets it go, whatever the machine's speed.
  const engines = [
    ['on 1 thread', '?threads=1', [0, 1, 'ended', 'told']],
    ['on 4 threads', '?threads=4', [0, 1, 'ended', 'told']],
    // Without threads the work holds the worker's only thread, and cannot wait in a phase.
    ['without threads', '?single-thread', ['ended', 'told']],
  ];
  const moments = {
    0: 'while it refines',
    1: 'while it draws',
    ended: 'once its work has ended',
    told: 'once the worker has committed it',
  };
  for (const [engine, query, holds] of engines) {
    for (const where of holds) {
      test(`${engine}, is taken back by Annuler ${moments[where]}, with model, picture and memory as they were`, async ({
        page,
      }) => {
        await openAtGeneration11(page, `${query}&dialog-delay=0`);
        const before = await snapshot(page);
        await page.evaluate((w) => window.nivexSeams.hold(w), where);
        await page.getByRole('button', { name: 'Suivant' }).click();
        await page.waitForFunction(() => window.nivexSeams.held);
        await dialog(page).getByRole('button', { name: 'Annuler' }).click();
        await expect(dialog(page).getByRole('button', { name: 'Annuler' })).toBeDisabled();
        await page.evaluate(() => window.nivexSeams.release());
        await settled(page);
        await expect(dialog(page)).toHaveCount(0);
        const after = await expectUnchanged(page, before);
        if (query !== '?single-thread') {
          expectMemoryBack(before, after);
        }
        await expect(page.locator('canvas')).toHaveCount(1);
        await expect(page.getByRole('img', { name: 'Flocon de von Koch' })).toHaveAccessibleDescription(
          'Génération 11, 3145728 côtés',
        );
        // Asked again, the step goes through, in the mode chosen before.
        await press(page, 'Suivant');
        expect((await snapshot(page)).generation).toBe(12);
      });
    }
  }

  test('is taken back by Escape', async ({ page }) => {
    await openAtGeneration11(page, '?threads=1&dialog-delay=0');
    const before = await snapshot(page);
    await page.evaluate(() => window.nivexSeams.hold(0));
    await page.getByRole('button', { name: 'Suivant' }).click();
    await page.waitForFunction(() => window.nivexSeams.held);
    await expect(dialog(page).getByRole('button', { name: 'Annuler' })).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(dialog(page).getByRole('button', { name: 'Annuler' })).toBeDisabled();
    await page.evaluate(() => window.nivexSeams.release());
    await settled(page);
    await expect(dialog(page)).toHaveCount(0);
    expectMemoryBack(before, await expectUnchanged(page, before));
  });

  test('held once its work has ended, without Annuler, goes through', async ({ page }) => {
    await openAtGeneration11(page, '?threads=4&dialog-delay=0');
    for (const where of ['ended', 'told']) {
      const generation = (await snapshot(page)).generation;
      await page.evaluate((w) => window.nivexSeams.hold(w), where);
      await page.getByRole('button', { name: where === 'ended' ? 'Suivant' : 'Précédent' }).click();
      await page.waitForFunction(() => window.nivexSeams.held);
      await expect(dialog(page)).toBeVisible();
      await page.evaluate(() => window.nivexSeams.release());
      await settled(page);
      expect((await snapshot(page)).generation).toBe(where === 'ended' ? generation + 1 : generation - 1);
    }
  });
});

// After Précédent the model holds what the generation it shows uses, a quarter more at most than
// when that generation was reached forward: what the step kept for taking itself back goes
// within the step.
test('Précédent gives back what the generation it leaves does not use', async ({ page }) => {
  await openNivex(page, '?threads=4');
  const atStart = (await snapshot(page)).memory;
  await press(page, 'Suivant', 10);
  const atEleven = (await snapshot(page)).memory;
  await press(page, 'Suivant');
  await press(page, 'Précédent');
  const after = await snapshot(page);
  expect(after.generation).toBe(11);
  expect(atEleven - after.memory, 'bytes held beyond generation 11 reached forward').toBeLessThan(
    (atStart - atEleven) / 4,
  );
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
  test('never waits for the worker\'s work', async ({ page }) => {
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration))).observe({
        type: 'longtask',
      });
    });
    // On one thread, where a step from generation 11 lasts long.
    await openNivex(page, '?threads=1');
    await page.evaluate(() => {
      window.longTasks = [];
    });
    await press(page, 'Suivant', 10);
    // The step from generation 11, click to picture, as the test sees it.
    const started = Date.now();
    await press(page, 'Suivant');
    const step = Date.now() - started;
    await press(page, 'Précédent');
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant');
    await choose(page, 'Recommncer');
    // A thread that waited for the work would hold one task as long as the step. Its longest
    // task is far shorter (bench/nivex_page_bench.mjs gives it); half the step holds on a
    // loaded machine too, where both stretch.
    const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
    expect(longest).toBeLessThan(step / 2);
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
