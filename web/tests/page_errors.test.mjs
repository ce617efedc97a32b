// SPDX-License-Identifier: GPL-3.0-or-later
import { test, expect } from '../harness/test.mjs';
import { watchPageErrors } from '../harness/page_errors.mjs';

test.use({ siteRoot: 'web/tests/fixtures' });

// What each faulty page reports, as the harness words it.
const faultyPages = [
  ['throws.html', /^page error: Error: Erreur volontaire/],
  ['rejects.html', /^page error: Error: Rejet volontaire/],
  ['console_error.html', /^console error: Message volontaire/],
  ['missing_resource.html', /^console error: Failed to load resource: .*404/],
  ['throws_later.html', /^page error: Error: Erreur différée/],
  ['worker_console_error.html', /^console error: Message du worker/],
  ['worker_throws.html', /^page error: Error: Erreur du worker/],
  ['service_worker_console_error.html', /^console error: Message du service worker/],
];

test('a page without faults passes', async ({ page }) => {
  await page.goto('quiet.html');
  await expect(page.getByText('Rien à signaler.')).toBeVisible();
});

test.describe('the watcher', () => {
  for (const [file, report] of faultyPages) {
    test(`reports ${file}`, async ({ browser, baseURL }) => {
      const context = await browser.newContext({ baseURL });
      const watch = watchPageErrors(context);
      const page = await context.newPage();
      await page.goto(file);
      await expect.poll(() => watch.errors.length).toBe(1);
      expect(watch.errors[0]).toMatch(report);
      await context.close();
    });
  }

  test('leaves out the reports a test allowed, and only those', async ({ browser, baseURL }) => {
    const context = await browser.newContext({ baseURL });
    const watch = watchPageErrors(context);
    watch.allow(/Erreur volontaire/);
    const page = await context.newPage();
    await page.goto('throws.html');
    await page.evaluate(() => console.error('Autre message'));
    await expect.poll(() => watch.errors).toEqual(['console error: Autre message']);
    await context.close();
  });
});

// Each of these tests must fail, through the harness alone: one that passes is reported.
test.describe('a test that meets a faulty page fails', () => {
  for (const [file] of faultyPages) {
    test(file, async ({ page }) => {
      test.fail();
      await page.goto(file);
      await page.waitForTimeout(200);
    });
  }
});
