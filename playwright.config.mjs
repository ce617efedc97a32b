// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests: the site's own under web/tests/, each page's under its folder's tests/.
import { defineConfig } from '@playwright/test';
import { chromiumLaunchOptions } from './web/harness/chromium.mjs';

export default defineConfig({
  testDir: '.',
  testMatch: ['web/tests/**/*.test.mjs', '*_web/tests/**/*.test.mjs'],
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
