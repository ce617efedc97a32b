// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever keeps Nivex's page from starting, it says so in its message box, in French, and only
// Quitter is left; the buttons say that they wait until the engine has started; the engine with
// threads that cannot be loaded gives way to the one without; a worker that cannot start is not
// replaced, nor one that fails again and again.
import { test, expect } from '../../web/harness/test.mjs';
import { openNivex, press, useSeams } from './nivex_fixture.mjs';

// Without the site's service worker, which would answer from its cache the requests that each
// test refuses, once it has installed itself meanwhile.
test.use({ serviceWorkers: 'block' });

const box = (page) => page.getByRole('alertdialog');
const button = (page, name) => page.getByRole('button', { name, exact: true });

// Opens the page as a user would, without waiting for it to start.
async function goToNivex(page, query = '') {
  await useSeams(page.context());
  await page.goto(`nivex/${query}`);
}

// Once the page has ended every worker it started, nothing is left that could start another:
// no worker's message, nor its failure, reaches the page any more.
async function expectNoWorkerLeft(page, workers) {
  await expect.poll(() => page.evaluate(() => window.nivexSeams.ended)).toBe(workers);
  expect(await page.evaluate(() => window.nivexSeams.workers)).toBe(workers);
}

// The page has not started, and says `text`; once the box is closed, only Quitter is left, with
// the focus, and no other worker comes.
async function expectStartFailure(page, text) {
  await expect(box(page)).toBeVisible({ timeout: 15_000 });
  await expect(box(page)).toHaveAccessibleDescription(text);
  await box(page).getByRole('button', { name: 'OK' }).click();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'failed');
  await expect(page.locator('.form')).toHaveAttribute('aria-busy', 'false');
  await expect(button(page, 'Suivant')).toBeDisabled();
  await expect(button(page, 'Précédent')).toBeDisabled();
  await expect(button(page, 'Quitter')).toBeEnabled();
  await expect(button(page, 'Quitter')).toBeFocused();
  await expect(page.getByRole('menuitem', { name: 'Options' })).toHaveAttribute('aria-disabled', 'true');
  await expect(page.locator('#affichage')).toHaveAttribute('aria-disabled', 'true');
  await page.getByRole('menuitem', { name: 'Options' }).click({ force: true });
  await page.locator('#affichage').click({ force: true });
  await expect(page.getByRole('menu')).toHaveCount(0);
  await expectNoWorkerLeft(page, await page.evaluate(() => window.nivexSeams.workers));
  await expect(page.locator('canvas')).toHaveCount(1);
  await expect(box(page)).toBeHidden();
  // Quitter still does what it does.
  await button(page, 'Quitter').click();
  await expect(page.getByRole('status')).toHaveText(/fermez son onglet/);
}

const blocked = 'Nivex ne peut pas démarrer : le fichier nivex_engine.wasm n’a pas pu être chargé ; le réseau ou un filtre l’a peut-être bloqué.';

test.describe('a start that fails', () => {
  test('with both engines\' WebAssembly blocked, says which file', async ({ page, pageErrors }) => {
    pageErrors.allow(/net::ERR_FAILED|Failed to load resource/);
    await page.route(/nivex_engine(_threads)?\.wasm$/, (route) => route.abort());
    await goToNivex(page);
    await expectStartFailure(page, blocked);
    expect(await page.evaluate(() => window.nivexSeams.workers)).toBe(1);
  });

  test('with the WebAssembly refused by the server, says so', async ({ page, pageErrors }) => {
    pageErrors.allow(/status of 403|Failed to load resource/);
    await page.route(/nivex_engine(_threads)?\.wasm$/, (route) => route.fulfill({ status: 403, body: 'Interdit' }));
    await goToNivex(page);
    await expectStartFailure(page, 'Nivex ne peut pas démarrer : le serveur n’a pas donné le fichier nivex_engine.wasm (erreur 403).');
  });

  test('with a filter\'s page in place of the WebAssembly, says so', async ({ page }) => {
    await page.route(/nivex_engine(_threads)?\.wasm$/, (route) =>
      route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><p>Site bloqué</p>' }),
    );
    await goToNivex(page);
    await expectStartFailure(
      page,
      'Nivex ne peut pas démarrer : le fichier nivex_engine.wasm reçu n’est pas le sien ; un filtre l’a peut-être remplacé.',
    );
  });

  test('with its worker\'s script blocked, says which file', async ({ page, pageErrors }) => {
    pageErrors.allow(/net::ERR_FAILED|Failed to load resource/);
    await page.route(/snowflake_worker\.js$/, (route) => route.abort());
    await goToNivex(page);
    await expectStartFailure(
      page,
      'Nivex ne peut pas démarrer : le fichier snowflake_worker.js n’a pas pu être chargé ; le réseau ou un filtre l’a peut-être bloqué.',
    );
  });

  test('under a policy that forbids WebAssembly, says so', async ({ page, pageErrors }) => {
    pageErrors.allow(/Content Security Policy|wasm-unsafe-eval|unsafe-eval/);
    await useSeams(page.context());
    // The worker's own policy is the one its WebAssembly meets: its script's.
    await page.route(/\/nivex\/snowflake_worker\.js$/, async (route) => {
      const response = await route.fetch();
      await route.fulfill({
        response,
        headers: { ...response.headers(), 'content-security-policy': "default-src 'self'; script-src 'self'" },
      });
    });
    await goToNivex(page);
    await expectStartFailure(page, 'Nivex ne peut pas démarrer : la politique de sécurité de la page interdit le WebAssembly.');
  });

  test('with a memory limit too low for the triangle, says so in the core\'s words', async ({ page }) => {
    await goToNivex(page, '?memory-limit=20000000');
    await expectStartFailure(page, 'Mémoire insuffisante');
  });

  test('on one thread too', async ({ page }) => {
    await goToNivex(page, '?single-thread&memory-limit=20000000');
    await expectStartFailure(page, 'Mémoire insuffisante');
  });
});

test('the engine with threads that cannot be loaded gives way to the one without', async ({ page, pageErrors }) => {
  pageErrors.allow(/net::ERR_FAILED|Failed to load resource/);
  await page.route(/nivex_engine_threads\.wasm$/, (route) => route.abort());
  await openNivex(page);
  expect(await page.evaluate(() => crossOriginIsolated)).toBe(true);
  await expect(page.locator('html')).toHaveAttribute('data-threads', '1');
  await press(page, 'Suivant');
  await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
  await expect(box(page)).toBeHidden();
});

// The engine with threads whose start never ends: its WebAssembly held by the network, or the
// worker's thread blocked for good, as Firefox now and then blocks it as it starts the engine's
// threads, where no timer of the worker's can fire. The page ends that worker, and starts one
// without threads.
for (const [what, route] of [
  ['its WebAssembly held', [/nivex_engine_threads\.wasm$/, 'hold']],
  [
    'its worker blocked',
    [
      /nivex_engine_threads\.mjs$/,
      (request) =>
        request.fulfill({
          contentType: 'text/javascript',
          body: 'Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0);\nexport default null;\n',
        }),
    ],
  ],
]) {
  test(`the engine with threads that has not started in 10 seconds gives way to the one without: ${what}`, async ({
    page,
  }) => {
    test.setTimeout(60_000);
    let release;
    const never = new Promise((resolve) => {
      release = resolve;
    });
    const [address, answer] = route;
    await page.route(address, async (request) => {
      if (answer === 'hold') {
        await never;
        await request.abort().catch(() => {});
      } else {
        await answer(request);
      }
    });
    await openNivex(page);
    await expect(page.locator('html')).toHaveAttribute('data-threads', '1');
    expect(await page.evaluate(() => [window.nivexSeams.workers, window.nivexSeams.ended])).toEqual([2, 1]);
    await expect(page.locator('canvas')).toHaveCount(1);
    await press(page, 'Suivant');
    await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
    release();
  });
}

test('still starting after a long while, the page says that it waits, until its engine has come', async ({ page }) => {
  test.setTimeout(60_000);
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route(/\/snowflake_worker\.js$/, async (route) => {
    await held;
    await route.fallback();
  });
  await goToNivex(page);
  const note = page.getByRole('status');
  await expect(note).toHaveText(
    'Nivex démarre encore : son moteur de calcul met du temps à venir. Si rien ne change, rechargez la page.',
    { timeout: 30_000 },
  );
  await expect(button(page, 'Suivant')).toBeDisabled();
  release();
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await expect(note).toBeHidden();
  await press(page, 'Suivant');
  await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
});

test('until the engine has started, the buttons and the menu say that they wait', async ({ page }) => {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await useSeams(page.context());
  await page.route(/nivex_engine(_threads)?\.wasm$/, async (route) => {
    await held;
    await route.fallback();
  });
  await page.goto('nivex/');
  await expect(page.locator('.form')).toHaveAttribute('aria-busy', 'true');
  for (const name of ['Suivant', 'Quitter', 'Précédent']) {
    await expect(button(page, name)).toBeDisabled();
  }
  for (const title of ['#options', '#affichage']) {
    await expect(page.locator(title)).toHaveAttribute('aria-disabled', 'true');
  }
  await page.keyboard.press('Alt+o');
  await page.keyboard.press('Alt+a');
  await expect(page.getByRole('menu')).toHaveCount(0);
  release();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  for (const name of ['Suivant', 'Quitter', 'Précédent']) {
    await expect(button(page, name)).toBeEnabled();
  }
  for (const title of ['#options', '#affichage']) {
    await expect(page.locator(title)).toHaveAttribute('aria-disabled', 'false');
  }
  // The focus that the page gives Suivant, once it can take it.
  await expect(button(page, 'Suivant')).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
});

test.describe('a worker that fails once started', () => {
  test('whose replacement cannot start, is not replaced again, and the page says why', async ({ page, pageErrors }) => {
    pageErrors.allow(/net::ERR_FAILED|Failed to load resource/);
    await openNivex(page);
    await press(page, 'Suivant');
    await page.route(/nivex_engine(_threads)?\.wasm$/, (route) => route.abort());
    await page.evaluate(() => window.nivexSeams.fail('Erreur du calcul'));
    await expect(box(page)).toHaveAccessibleDescription('Erreur du calcul');
    await box(page).getByRole('button', { name: 'OK' }).click();
    // The replacement tries both engines first, and the page then asks for their files again.
    await expect(box(page)).toHaveAccessibleDescription(blocked, { timeout: 15_000 });
    await box(page).getByRole('button', { name: 'OK' }).click();
    await expect(button(page, 'Suivant')).toBeDisabled();
    await expect(button(page, 'Quitter')).toBeFocused();
    expect(await page.evaluate(() => window.nivexSeams.workers)).toBe(2);
    // The square as it was last shown.
    await expect(page.locator('canvas')).toHaveCount(1);
    await expect(page.locator('#square-description')).toHaveText('Génération 2, 12 côtés');
    await expectNoWorkerLeft(page, 2);
  });

  test('again and again, is replaced twice, then the page gives it up', async ({ page }) => {
    await openNivex(page);
    await page.evaluate(() => {
      window.nivexSeams.failWhenReady('Erreur du calcul');
      window.nivexSeams.fail('Erreur du calcul');
    });
    await expect(box(page)).toHaveAccessibleDescription('Erreur du calcul');
    await box(page).getByRole('button', { name: 'OK' }).click();
    await expect(button(page, 'Suivant')).toBeDisabled();
    await expect(box(page)).toBeHidden();
    await expectNoWorkerLeft(page, 3);
    await expect(page.locator('canvas')).toHaveCount(1);
  });
});

test('every address parameter is kept to what the browser offers', async ({ page }) => {
  for (const query of [
    '?memory-limit=-5',
    '?memory-limit=1e30',
    '?memory-limit=beaucoup',
    '?dialog-delay=-1',
    '?dialog-delay=1e30',
    '?dialog-delay=jamais',
    '?threads=1e30&memory-limit=&dialog-delay=',
  ]) {
    await openNivex(page, query);
    await press(page, 'Suivant');
    await expect(page.locator('#square-description'), query).toHaveText('Génération 2, 12 côtés');
    await expect(box(page), query).toBeHidden();
  }
});
