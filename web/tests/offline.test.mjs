// SPDX-License-Identifier: GPL-3.0-or-later
// The site offline and updated: one service worker for the whole site keeps each build of it
// whole, under a version of its own; a new build replaces the one before whole, and the caches
// of the builds before are deleted.
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { test, expect, sourceRoot } from '../harness/test.mjs';
import { startSiteServer } from '../site_server.mjs';
import { watchPageErrors } from '../harness/page_errors.mjs';

const run = promisify(execFile);
const builtSite = path.resolve(sourceRoot, process.env.SITE_DIR ?? 'build/wasm/site');

async function workerOf(folder) {
  const code = await readFile(path.join(folder, 'service_worker.js'), 'utf8');
  const version = code.match(/const siteVersion = '([0-9a-f]+)';/)[1];
  const addresses = [...code.match(/const siteAddresses = \[([^\]]*)\]/)[1].matchAll(/'([^']+)'/g)].map(
    ([, address]) => address,
  );
  return { version, addresses };
}

async function filesUnder(folder, prefix = '') {
  const files = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const name = `${prefix}${entry.name}`;
    files.push(...(entry.isDirectory() ? await filesUnder(path.join(folder, entry.name), `${name}/`) : [name]));
  }
  return files;
}

async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('the worker keeps every file of the site, as its build lists them', async () => {
  const { version, addresses } = await workerOf(builtSite);
  expect(version).toMatch(/^[0-9a-f]{16}$/);
  const files = (await filesUnder(builtSite)).filter((file) => file !== 'service_worker.js');
  expect(addresses.filter((address) => !address.endsWith('/')).sort()).toEqual(files.sort());
  expect(addresses).toEqual(expect.arrayContaining(['./', 'invermat/', 'nivex/']));
});

// What the site's build runs last, on a folder laid out by an earlier build.
function assemble(folder, ...options) {
  return run('cmake', [
    `-DSITE_DIR=${folder}`,
    `-DFILE_LIST=${path.resolve(builtSite, '../site_files.txt')}`,
    `-DWORKER=${path.join(sourceRoot, 'web/service_worker.js')}`,
    ...options,
    '-P',
    path.join(sourceRoot, 'web/assemble_site.cmake'),
  ]);
}

test('the build takes away the files that an earlier build laid out and this one no longer lists', async () => {
  const folder = await mkdtemp(path.join(tmpdir(), 'site-pruned-'));
  try {
    await cp(builtSite, folder, { recursive: true });
    const listed = (await filesUnder(folder)).sort();
    await mkdir(path.join(folder, 'nivex/former/deeper'), { recursive: true });
    for (const file of ['former_page.html', 'nivex/former_module.js', 'nivex/former/deeper/former.wasm']) {
      await writeFile(path.join(folder, file), 'une autre version\n');
    }
    // A copy that adds files of its own, as the tests' copies do, keeps them.
    await assemble(folder);
    expect((await filesUnder(folder)).length).toBe(listed.length + 3);
    await assemble(folder, '-DPRUNE=ON');
    expect((await filesUnder(folder)).sort()).toEqual(listed);
    expect((await readdir(path.join(folder, 'nivex'))).includes('former')).toBe(false);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

test('the landing page and the programs open offline, a folder without its slash too', async ({ page, context }) => {
  await page.goto('');
  await controlled(page);
  await context.setOffline(true);
  await page.reload();
  await expect(page.getByRole('heading', { level: 1, name: 'Invermat et Nivex' })).toBeVisible();
  await page.getByRole('link', { name: 'Invermat', exact: true }).click();
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
  await page.goto('invermat');
  expect(new URL(page.url()).pathname).toBe('/invermat/');
  await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
  await page.goto('nivex?single-thread');
  expect(new URL(page.url()).pathname + new URL(page.url()).search).toBe('/nivex/?single-thread');
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  expect(await page.evaluate(() => crossOriginIsolated)).toBe(true);
  await context.setOffline(false);
});

test.describe('a new build of the site', () => {
  let folder;
  let site;

  test.beforeAll(async () => {
    folder = await mkdtemp(path.join(tmpdir(), 'site-update-'));
    await cp(builtSite, folder, { recursive: true });
    // The worker of Invermat's own that the site had before it had one for the whole site.
    await writeFile(path.join(folder, 'invermat/former_worker.js'), "self.addEventListener('fetch', () => {});\n");
    site = await startSiteServer({ root: folder, port: 0 });
  });

  test.afterAll(async () => {
    await site?.close();
    await rm(folder, { recursive: true, force: true });
  });

  test("unregisters a program's own worker from before the site's", async ({ browser }) => {
    const context = await browser.newContext({ baseURL: site.url });
    const { errors } = watchPageErrors(context);
    const page = await context.newPage();
    await page.goto('invermat/');
    await page.evaluate(async () => {
      for (const registration of await navigator.serviceWorker.getRegistrations()) {
        await registration.unregister();
      }
      await navigator.serviceWorker.register('former_worker.js', { scope: './' });
    });
    await page.reload();
    await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
    await expect
      .poll(() =>
        page.evaluate(async () =>
          (await navigator.serviceWorker.getRegistrations()).map((registration) => new URL(registration.scope).pathname),
        ),
      )
      .toEqual(['/']);
    expect(errors).toEqual([]);
    await context.close();
  });

  test('replaces the one before whole, and its cache is deleted', async ({ browser }) => {
    const context = await browser.newContext({ baseURL: site.url });
    const { errors } = watchPageErrors(context);
    const page = await context.newPage();
    const before = await workerOf(folder);
    await page.goto('invermat/');
    await controlled(page);
    expect(await page.evaluate(() => caches.keys())).toEqual([`invermat-nivex-${before.version}`]);
    // What a visitor of the site before it had one worker still holds: a program's own cache.
    await page.evaluate(() => caches.open('invermat-page'));

    // A new build, of which two files changed: the landing page's text and a module of Invermat's.
    const landing = path.join(folder, 'index.html');
    await writeFile(landing, (await readFile(landing, 'utf8')).replace('Invermat et Nivex</h1>', 'Invermat et Nivex, nouvelle version</h1>'));
    const quit = path.join(folder, 'invermat/quit_page.js');
    await writeFile(quit, `${await readFile(quit, 'utf8')}\nwindow.newBuild = true;\n`);
    await assemble(folder);
    const after = await workerOf(folder);
    expect(after.version).not.toBe(before.version);

    // The next visit finds the new worker, which keeps the new build whole before it takes over.
    await page.reload();
    await expect(page.locator('#Form1')).toHaveAttribute('aria-busy', 'false');
    await expect
      .poll(() => page.evaluate(() => caches.keys()))
      .toEqual([`invermat-nivex-${after.version}`]);
    await page.reload();
    expect(await page.evaluate(() => window.newBuild)).toBe(true);
    // And offline too, the new build's files.
    await context.setOffline(true);
    await page.goto('');
    await expect(page.getByRole('heading', { level: 1 })).toHaveText('Invermat et Nivex, nouvelle version');
    expect(errors).toEqual([]);
    await context.close();
  });
});
