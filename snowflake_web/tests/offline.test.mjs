// SPDX-License-Identifier: GPL-3.0-or-later
// After one visit, the page opens and works with the network cut, isolated and on its threads.
import { test, expect } from '../../web/harness/test.mjs';
import { differingPixels, openNivex, press, referencePictures, snapshot } from './nivex_fixture.mjs';

test('opens offline after one visit, with both engines kept', async ({ page, context }) => {
  await openNivex(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  // The site's worker keeps the whole site, both engines among it.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  expect(await page.evaluate(() => crossOriginIsolated)).toBe(true);
  await press(page, 'Suivant', 3);
  const [sans4] = await referencePictures(['Sans:4:1']);
  expect(differingPixels(await snapshot(page), sans4)).toBe(0);
  // The engine without threads is kept too.
  await page.goto('nivex/?single-thread');
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  expect(await page.evaluate(() => document.documentElement.dataset.threads)).toBe('1');
});

test('names itself in French in its manifest, with the program\'s icon', async ({ page, request }) => {
  await openNivex(page);
  const href = await page.locator('link[rel="manifest"]').getAttribute('href');
  const manifest = await (await request.get(`nivex/${href}`)).json();
  expect(manifest).toMatchObject({ short_name: 'Nivex', lang: 'fr', start_url: './', display: 'standalone' });
  expect((await request.get(`nivex/${manifest.icons[0].src}`)).ok()).toBe(true);
});
