// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex in the system's Chromium, headless: snowflake_step_timing's figures in a page, and the
// whole of Suivant from generation 12 to 13 in Nivex's page, from the click to the picture
// shown, on every thread the browser gives; and the longest task of the page's thread meanwhile
// (the tests only check that it stays far below a step's length). Needs the site and the wasm tree's timing program:
//   scripts/build-site
//   cmake --preset wasm -DBUILD_BENCHMARKS=ON && cmake --build --preset wasm --target snowflake_step_timing
//   node bench/nivex_page_bench.mjs
import { chromium } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumLaunchOptions } from '../web/harness/chromium.mjs';
import { startSiteServer } from '../web/site_server.mjs';

const tree = fileURLToPath(new URL('../build/wasm', import.meta.url));
const rounds = 3;

const site = await startSiteServer({ root: tree, port: 0 });
const browser = await chromium.launch(chromiumLaunchOptions());
try {
  const page = await browser.newPage();
  // Tasks of 50 ms and more, which the browser reports.
  await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration))).observe({
      type: 'longtask',
    });
  });
  await page.goto(`${site.url}bench/snowflake_step_timing.html`);
  await page.waitForFunction(() => document.body.dataset.done === 'true', null, { timeout: 600_000 });
  process.stdout.write(`In Chromium (${path.basename(tree)} tree):\n${await page.locator('#output').textContent()}`);

  await page.goto(`${site.url}site/nivex/`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.evaluate(() => {
    window.longTasks = [];
  });
  const threads = await page.evaluate(() => document.documentElement.dataset.threads);
  const suivant = page.getByRole('button', { name: 'Suivant' });
  const idle = () => document.querySelector('.form').getAttribute('aria-busy') === 'false';
  const press = async (button) => {
    await button.click();
    await page.waitForFunction(idle, null, { timeout: 600_000 });
  };
  // From the click to the form no longer busy, the picture shown, measured in the page; and the
  // generation that the square then shows.
  const timedSuivant = () =>
    page.evaluate(
      () =>
        new Promise((resolve) => {
          const form = document.querySelector('.form');
          const started = performance.now();
          new MutationObserver((changes, observer) => {
            if (form.getAttribute('aria-busy') === 'false') {
              observer.disconnect();
              resolve({
                milliseconds: performance.now() - started,
                description: document.getElementById('square-description').textContent,
              });
            }
          }).observe(form, { attributes: true, attributeFilter: ['aria-busy'] });
          document.getElementById('suivant').click();
        }),
    );
  const times = [];
  for (let round = 0; round < rounds; round++) {
    await page.getByRole('menuitem', { name: 'Options' }).click();
    await page.getByRole('menuitem', { name: 'Recommncer' }).click();
    await page.waitForFunction(idle);
    for (let generation = 1; generation < 12; generation++) {
      await press(suivant);
    }
    const run = await timedSuivant();
    if (!run.description.startsWith('Génération 13,')) {
      throw new Error(`Suivant 12->13 ended at ${run.description}`);
    }
    times.push(run.milliseconds);
  }
  // The first round is the one a visitor meets: the module's memory grows to the generation's
  // size then, and the engine's code is compiled again for speed.
  console.log(
    `Suivant 12->13 in the page on ${threads} threads, click to picture: ${times[0].toFixed(0)} ms the first ` +
      `time, ${Math.min(...times.slice(1)).toFixed(0)} ms at best after (${rounds} rounds)`,
  );
  const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks)));
  console.log(
    `Longest task of the page's thread meanwhile: ${longest ? `${longest.toFixed(0)} ms` : 'none of 50 ms or more'}`,
  );
} finally {
  await browser.close();
  await site.close();
}
