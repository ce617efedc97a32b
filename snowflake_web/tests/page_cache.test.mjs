// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page in the browser's back-forward cache ends its worker, whose threads the browser
// would keep there (Firefox starts no more workers for a site once a few hundred are about), and
// brought back builds the square again, as a repaint draws it; a running command is taken back,
// as Annuler takes it. The tests' Chromium keeps no page in that cache, and so the page is told of it as
// the browser would tell it.
import { test, expect } from '../../web/harness/test.mjs';
import {
  choose,
  colourAt,
  differingPixels,
  openNivex,
  press,
  referencePictures,
  settled,
  snapshot,
} from './nivex_fixture.mjs';

async function transition(page, type) {
  await page.evaluate((name) => window.dispatchEvent(new PageTransitionEvent(name, { persisted: true })), type);
}

// Brought back from the cache: once a second worker has built the square again.
async function bringBack(page) {
  await transition(page, 'pageshow');
  await expect.poll(() => page.evaluate(() => window.nivexSeams.workers)).toBe(2);
  await settled(page);
}

for (const [engine, query] of [
  ['on threads', ''],
  ['without threads', '?single-thread'],
]) {
  test(`${engine}, the page kept and brought back shows its square as it was`, async ({ page }) => {
    await openNivex(page, query);
    await press(page, 'Suivant', 3);
    const before = await snapshot(page);
    await transition(page, 'pagehide');
    await bringBack(page);
    const after = await snapshot(page);
    expect(after.generation).toBe(4);
    expect(after.bytes.equals(before.bytes)).toBe(true);
    await expect(page.locator('canvas')).toHaveCount(1);
    await press(page, 'Suivant');
    await expect(page.locator('#square-description')).toHaveText('Génération 5, 768 côtés');
  });
}

// Drawn again as a repaint draws it: mode Avec's earlier generations go, the mode stays.
test('in mode Avec, the square comes back as a repaint draws it, in mode Avec still', async ({ page }) => {
  await openNivex(page);
  await choose(page, 'Avec étape précédente');
  await press(page, 'Suivant', 2);
  await transition(page, 'pagehide');
  await bringBack(page);
  // The triangle's base, kept beneath generation 3 by mode Avec, is gone with the repaint...
  expect(colourAt(await snapshot(page), 252, 369)).toBe('#ffffff');
  // ... while generation 3 stays beneath the next one.
  await press(page, 'Suivant');
  const [sans4] = await referencePictures(['Sans:4:1']);
  expect(differingPixels(await snapshot(page), sans4)).toBeGreaterThan(0);
});

test('a command running as the page is kept is taken back', async ({ page }) => {
  await openNivex(page, '?dialog-delay=0');
  await press(page, 'Suivant', 2);
  const before = await snapshot(page);
  await page.evaluate(() => window.nivexSeams.hold(0));
  await page.getByRole('button', { name: 'Suivant' }).click();
  await page.waitForFunction(() => window.nivexSeams.held);
  await transition(page, 'pagehide');
  await settled(page);
  await expect(page.getByRole('dialog')).toHaveCount(0);
  await bringBack(page);
  const after = await snapshot(page);
  expect(after.generation).toBe(3);
  expect(after.bytes.equals(before.bytes)).toBe(true);
  await expect(page.getByRole('alertdialog')).toHaveCount(0);
});
