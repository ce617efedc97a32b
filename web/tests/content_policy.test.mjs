// SPDX-License-Identifier: GPL-3.0-or-later
// The site under its strict content security policy, sent by the server and carried by each page
// in a <meta> for hosts that send none: every page and both of Nivex's engines work, and nothing
// is refused on the way.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test, expect, sourceRoot } from '../harness/test.mjs';
import { contentSecurityPolicy } from '../site_server.mjs';

// What a <meta> may say: all of the header's policy but frame-ancestors.
const metaPolicy = contentSecurityPolicy
  .split('; ')
  .filter((directive) => !directive.startsWith('frame-ancestors'))
  .join('; ');

const pages = ['web/site/index.html', 'matrix_web/index.html', 'snowflake_web/index.html'];

test('each page carries the server\'s policy, before any script', async () => {
  for (const file of pages) {
    const html = await readFile(path.join(sourceRoot, file), 'utf8');
    const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
    expect(meta?.[1], file).toBe(metaPolicy);
    expect(meta.index, file).toBeLessThan(html.search(/<script|<link/));
  }
});

// Refusals reported to the page, by the page itself, its workers aside, which report theirs as
// console errors (caught by the harness).
async function watchRefusals(page) {
  await page.addInitScript(() => {
    window.policyRefusals = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      window.policyRefusals.push(`${event.violatedDirective} ${event.blockedURI}`),
    );
  });
}

for (const [name, address, ready] of [
  ['the landing page', '', () => document.readyState === 'complete'],
  ['Invermat', 'invermat/', () => document.querySelector('#Form1')?.getAttribute('aria-busy') === 'false'],
  ['Nivex on its threads', 'nivex/', () => document.documentElement.dataset.ready === 'true'],
  ['Nivex on one thread', 'nivex/?single-thread', () => document.documentElement.dataset.ready === 'true'],
]) {
  test(`${name} works under the policy`, async ({ page }) => {
    await watchRefusals(page);
    const answer = await page.goto(address);
    expect(answer.headers()['content-security-policy']).toBe(contentSecurityPolicy);
    await page.waitForFunction(ready);
    if (address.startsWith('nivex/')) {
      await page.getByRole('button', { name: 'Suivant', exact: true }).click();
      await expect(page.locator('.form')).toHaveAttribute('aria-busy', 'false');
      await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
      expect(await page.evaluate(() => document.documentElement.dataset.threads !== '1')).toBe(
        !address.includes('single-thread'),
      );
    }
    expect(await page.evaluate(() => window.policyRefusals)).toEqual([]);
  });
}
