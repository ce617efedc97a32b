// SPDX-License-Identifier: GPL-3.0-or-later
import { execFile } from 'node:child_process';
import path from 'node:path';
import { sourceRoot, test, expect } from '../harness/test.mjs';
import { watchPageErrors } from '../harness/page_errors.mjs';
import { faultyPages } from './fixtures/faulty_pages.mjs';

test.use({ siteRoot: 'web/tests/fixtures' });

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

// The tests of faulty_pages.cases.mjs must each fail, through the harness alone: they run on
// their own, and this one reads their report, so that a passing run shows no failure.
function entriesOf(suite) {
  return [...(suite.specs ?? []), ...(suite.suites ?? []).flatMap(entriesOf)];
}

test('a test that meets a faulty page fails', async ({}, testInfo) => {
  const cli = path.join(sourceRoot, 'node_modules/@playwright/test/cli.js');
  const config = path.join(sourceRoot, 'web/tests/fixtures/faulty_pages.config.mjs');
  const run = await new Promise((resolve) => {
    execFile(
      process.execPath,
      [cli, 'test', '--config', config],
      {
        cwd: sourceRoot,
        env: { ...process.env, FAULTY_PAGES_OUTPUT: testInfo.outputPath('faulty-pages') },
        maxBuffer: 64 << 20,
      },
      (error, stdout, stderr) => resolve({ code: error ? error.code : 0, stdout, stderr }),
    );
  });
  expect(run.code, run.stderr).toBe(1);
  const results = new Map(entriesOf(JSON.parse(run.stdout)).map((entry) => [entry.title, entry.tests[0].results]));
  for (const [file, report] of faultyPages) {
    const [result] = results.get(file) ?? [{ status: 'not run', errors: [] }];
    expect(result.status, file).toBe('failed');
    // eslint-disable-next-line no-control-regex
    const message = result.errors.map((error) => error.message ?? '').join('\n').replace(/\x1b\[[0-9;]*m/g, '');
    expect(message, file).toContain('errors reported by the page');
    expect(message, file).toMatch(new RegExp(report.source.replace(/^\^/, '')));
  }
});
