// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests' `test`: each worker serves a site folder on a free port of its own, pages
// open against it, and a page error or a console error fails the test that saw it.
import { test as base, expect } from '@playwright/test';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSiteServer } from '../site_server.mjs';
import { watchPageErrors } from './page_errors.mjs';

export const sourceRoot = fileURLToPath(new URL('../..', import.meta.url));

export const test = base.extend({
  // The folder served, relative to the source root: the built site unless SITE_DIR says
  // otherwise; a test file may serve a folder of fixtures instead with test.use().
  siteRoot: [process.env.SITE_DIR ?? 'build/wasm/site', { option: true, scope: 'worker' }],

  site: [
    async ({ siteRoot }, use) => {
      const root = path.resolve(sourceRoot, siteRoot);
      if (!existsSync(root)) {
        throw new Error(`No site folder at ${siteRoot}: scripts/build-site builds it`);
      }
      const site = await startSiteServer({ root, port: 0 });
      await use(site);
      await site.close();
    },
    { scope: 'worker' },
  ],

  baseURL: async ({ site }, use) => {
    await use(site.url);
  },

  pageErrors: [
    async ({ context }, use) => {
      const watch = watchPageErrors(context);
      await use(watch);
      expect(watch.errors, 'errors reported by the page').toEqual([]);
    },
    { auto: true },
  ],
});

export { expect };
