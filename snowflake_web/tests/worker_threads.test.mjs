// SPDX-License-Identifier: GPL-3.0-or-later
// The worker refines on every thread the browser gives where the page is cross-origin isolated,
// on one elsewhere, with the same results; a step cancelled on any of them is taken back whole.
import { test, expect } from '../../web/harness/test.mjs';
import { choose, differingPixels, expectMemoryBack, openNivex, press, referencePictures, snapshot } from './nivex_fixture.mjs';

const threadsOf = (page) => page.evaluate(() => Number(document.documentElement.dataset.threads));

async function pictureAt(page, query, generation) {
  await openNivex(page, query);
  await choose(page, 'Avec étape précédente');
  await press(page, 'Suivant', generation - 1);
  return snapshot(page);
}

// The engine's most threads (snowflake_web/CMakeLists.txt): a browser may not start many more
// workers at once.
const mostThreads = 8;

test('the isolated page refines on as many threads as the browser gives, up to the engine\'s most', async ({ page }) => {
  await openNivex(page);
  expect(await page.evaluate(() => crossOriginIsolated)).toBe(true);
  const processors = await page.evaluate(() => navigator.hardwareConcurrency);
  expect(await threadsOf(page)).toBe(Math.min(processors, mostThreads));
});

test('?threads= is kept to what the browser offers', async ({ page }) => {
  const processors = Math.min(await page.evaluate(() => navigator.hardwareConcurrency), mostThreads);
  for (const [query, threads] of [
    ['?threads=100000', processors],
    ['?threads=-1', 1],
    ['?threads=0', 1],
    ['?threads=2.6', Math.min(3, processors)],
    ['?threads=beaucoup', processors],
    ['?threads=', processors],
  ]) {
    await openNivex(page, query);
    expect(await threadsOf(page), query).toBe(threads);
    await press(page, 'Suivant');
    await expect(page.locator('#square-description'), query).toHaveText('Génération 2, 12 côtés');
  }
});

test('all threads, one thread and no threads draw the same bytes', async ({ page }) => {
  const all = await pictureAt(page, '', 9);
  for (const query of ['?threads=1', '?single-thread']) {
    const other = await pictureAt(page, query, 9);
    expect(other.generation, query).toBe(9);
    expect(other.bytes.equals(all.bytes), query).toBe(true);
  }
});

test.describe('a page that is not cross-origin isolated', () => {
  test.beforeEach(async ({ context }) => {
    // The same site without the two headers that isolate it.
    await context.route('**/*', async (route) => {
      const response = await route.fetch();
      const headers = response.headers();
      delete headers['cross-origin-opener-policy'];
      delete headers['cross-origin-embedder-policy'];
      await route.fulfill({ response, headers });
    });
  });

  test('works on one thread, with the same pictures', async ({ page }) => {
    const [avec6] = await referencePictures(['Avec:6:1']);
    await openNivex(page);
    expect(await page.evaluate(() => crossOriginIsolated)).toBe(false);
    expect(await threadsOf(page)).toBe(1);
    await choose(page, 'Avec étape précédente');
    await press(page, 'Suivant', 5);
    expect(differingPixels(await snapshot(page), avec6)).toBe(0);
  });
});

// Cancelled part of the way through its refinement (a fifth of its work) or through its
// drawing (the rest), on every thread, a step leaves model, picture and memory as they were.
for (const [phase, share] of [
  ['refinement', 0.1],
  ['drawing', 0.6],
]) {
  test(`a step cancelled during its ${phase} on every thread is taken back whole`, async ({ page }) => {
    const before = await pictureAt(page, '', 10);
    await page.evaluate((s) => window.nivexSeams.cancelAt(s), share);
    await press(page, 'Suivant');
    const after = await snapshot(page);
    expect(after.generation).toBe(10);
    expect(after.bytes.equals(before.bytes)).toBe(true);
    expectMemoryBack(before, after);
    await page.evaluate(() => window.nivexSeams.cancelAt(0));
    await press(page, 'Suivant');
    expect((await snapshot(page)).generation).toBe(11);
  });
}
