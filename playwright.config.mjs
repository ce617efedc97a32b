// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests: the site's own under web/tests/, each page's under its folder's tests/.
// Only the tree's own: a pattern that Playwright is given relative matches anywhere below, in a
// copy of the sources under build/ too, and so these are anchored at the tree's root.
import { defineConfig } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumLaunchOptions } from './web/harness/chromium.mjs';

const root = path.dirname(fileURLToPath(import.meta.url));
const underRoot = (pattern) => new RegExp(`^${root.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}/${pattern}$`);

export default defineConfig({
  testDir: '.',
  testMatch: [underRoot('web/tests/(.+/)?[^/]+\\.test\\.mjs'), underRoot('[^/]+_web/tests/(.+/)?[^/]+\\.test\\.mjs')],
  testIgnore: [underRoot('(build|node_modules)/.*')],
  outputDir: 'build/playwright',
  forbidOnly: true,
  retries: 0,
  workers: Number(process.env.BROWSER_TEST_WORKERS ?? 2),
  reporter: process.env.CI ? [['line']] : [['list']],
  use: {
    browserName: 'chromium',
    launchOptions: chromiumLaunchOptions(),
    locale: 'fr-FR',
    serviceWorkers: 'allow',
    trace: 'off',
    screenshot: 'off',
  },
});
